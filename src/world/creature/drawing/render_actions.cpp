// What a creature is doing and is about to do, drawn over the area as lines to its targets and the icons of what it
// uses: for the player who wants to see the party's plans, and for debugging.
#include "app/tavosh_mivrel.h"
#include "screens/view/zorbelin.h"
#include "video/cell.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/rules/spell_file.h"
#include "world/script/action_ids.h"

namespace {

using A = CAIAction;

constexpr const char* CURSOR_ICONS = "CURSICON";
constexpr const char* FIST_ICON = "IFIST";
constexpr int ICON_OFFSET = 4;
constexpr int ICON_BOX = 16;

// Sequences of the cursor icons.
constexpr uint16_t ICON_PICKPOCKET = 40, ICON_GUARD = 16, ICON_CONTAINER = 2, ICON_LOCK = 26, ICON_TRAP = 38,
                   ICON_TALK = 18, ICON_LEAVE = 34, ICON_LEAVE_NAMED = 42, ICON_DOOR = 30;

// A line's width, its gaps at either end, and its dashes and the gaps between them.
struct LineStyle {
    float width, startGap, endGap, dash, gap;
};

struct Overlay {
    CGameSprite& creature;
    CVidMode& mode;
    const CZorbelin& view;
    uint32_t color;
    float personalSpace;  // pixels
    CPoint anchor;

    CPoint ToScreen(CPoint world) const { return view.WorldToRendered(world); }

    void Line(CPoint to, const LineStyle& style) const {
        mode.DrawLine2d(anchor.x, anchor.y, to.x, to.y, view.m_rectView, color, style.width, style.startGap,
                        style.endGap, style.dash, style.gap, true);
    }

    // A boxed icon is squeezed into a small square beside its point.
    void Icon(const CResRef& name, uint16_t sequence, int frame, CPoint at, bool boxed) const {
        CVidCell cell(name);
        cell.SequenceSet(sequence);
        cell.FrameSet(frame);
        const CPoint corner = at + CPoint{ICON_OFFSET, ICON_OFFSET};
        if (!boxed) {
            cell.Render(corner.x, corner.y, view.m_rectView, 0);
            return;
        }
        const CRect box = CRect::FromSize(corner, {ICON_BOX, ICON_BOX}).Intersection(view.m_rectView);
        if (box.IsRectEmpty()) return;
        cell.Render(corner.x, corner.y, box, RENDER_SCALED);
    }

    // Boxed only when it is bigger than the box.
    void LargeIcon(const CResRef& name, uint16_t sequence, int frame, CPoint at) const {
        CVidCell cell(name);
        cell.SequenceSet(sequence);
        cell.FrameSet(frame);
        CSize size;
        const bool large = cell.GetCurrentFrameSize(size) && size.cx > ICON_BOX - 1 && size.cy > ICON_BOX - 1;
        Icon(name, sequence, frame, at, large);
    }

    void CenteredIcon(const CResRef& name, uint16_t sequence, CPoint on) const {
        CVidCell cell(name);
        cell.SequenceSet(sequence);
        CSize size;
        cell.GetCurrentFrameSize(size);
        Icon(name, sequence, 0, on - CPoint{size.cx / 2, size.cy / 2}, true);
    }

    CPoint Creature() const { return ToScreen(creature.GetPos()); }
    CGameObject* Target(const CAIAction& action) const {
        return creature.FindTarget(action.m_target, CGameObject::TYPE_NONE, true);
    }

    void Draw(const CAIAction& action);
};

CResRef WeaponIcon(const CGameSprite& creature) {
    const uint8_t slot = creature.m_equipment.m_selectedWeapon;
    if (Rules().IsSlotOfType(slot, SLOT_FIST)) return FIST_ICON;
    const CItem* item = creature.m_equipment.GetItem(slot);
    return item ? item->GetItemIcon() : CResRef();
}

void Overlay::Draw(const CAIAction& action) {
    const float ps = personalSpace;
    switch (action.m_nActionID) {
        case A::ATTACKREEVALUATE:
            // Shown once the current action has run at least once, wherever in the queue it stands.
            if (creature.m_nActionTicks == 0) return;
            [[fallthrough]];
        case A::ATTACK:
        case A::ATTACKONEROUND:
            if (CGameObject* target = Target(action)) {
                if (const CResRef icon = WeaponIcon(creature); icon.IsValid()) LargeIcon(icon, 0, 0, Creature());
                Line(ToScreen(target->GetPos()), {2.0f, ps, 4.0f, 10.0f, 0});
            }
            return;

        case A::MOVETOOBJECT:
        case A::RUNTOOBJECT:
            if (CGameObject* target = Target(action); target && target->GetPos() != CPoint{0, 0})
                Line(ToScreen(target->GetPos()), {1.0f, ps, ps, 4.0f, 10.0f});
            return;

        case A::MOVETOPOINT:
        case A::RUNTOPOINT: {
            const CPoint to = ToScreen(action.m_ptDest);
            Line(to, {1.0f, ps, 0, 10.0f, 20.0f});
            anchor = to;
            return;
        }

        case A::PICKPOCKETS: return Icon(CURSOR_ICONS, ICON_PICKPOCKET, 0, anchor, true);
        case A::PROTECTPOINT: return Icon(CURSOR_ICONS, ICON_GUARD, 0, anchor, true);
        case A::USECONTAINER: return Icon(CURSOR_ICONS, ICON_CONTAINER, 0, anchor, true);
        case A::PICKLOCK: return Icon(CURSOR_ICONS, ICON_LOCK, 0, anchor, true);

        case A::REMOVETRAPS:
        case A::PROTECTOBJECT:
        case A::PLAYERDIALOG:
            if (CGameObject* target = Target(action)) {
                Line(ToScreen(target->GetPos()), {1.0f, 0, 0, 4.0f, 10.0f});
                const uint16_t sequence = action.m_nActionID == A::REMOVETRAPS     ? ICON_TRAP
                                          : action.m_nActionID == A::PROTECTOBJECT ? ICON_GUARD
                                                                                   : ICON_TALK;
                Icon(CURSOR_ICONS, sequence, 0, Creature(), true);
            }
            return;

        case A::SPELL:
        case A::SPELLPOINT:
        case A::SPELLNODEC:
        case A::SPELLPOINTNODEC: {
            const CSpell spell(CResRef(action.m_sString1));
            if (!spell.Demand()) return;
            if (const Spell_ability_st* ability = spell.GetAbility(0)) Icon(ability->icon, 0, 0, Creature(), true);
            if (CGameObject* target = Target(action)) Line(ToScreen(target->GetPos()), {2.0f, ps, 0, 4.0f, 10.0f});
            return;
        }

        case A::USEITEM:
        case A::USEITEMPOINT:
            if (const CItem* item = creature.m_equipment.GetItem(action.m_nParam1))
                LargeIcon(item->GetItemIcon(), 1, 1, Creature());
            return;

        case A::LEAVEAREA:
        case A::LEAVEAREANAME: {
            uint16_t sequence =
                action.m_nActionID == A::LEAVEAREANAME && action.m_sString1.IsEmpty() ? ICON_LEAVE_NAMED : ICON_LEAVE;
            if (const auto* region = ObjectAs<CGameTrigger>(Target(action)))
                sequence = static_cast<uint16_t>(region->m_nCursor);
            CenteredIcon(CURSOR_ICONS, sequence, anchor);
            return;
        }

        case A::USEDOOR:
        case A::OPENDOOR:
            if (CGameObject* door = Target(action); door && door->GetObjectType() == CGameObject::TYPE_DOOR)
                CenteredIcon(CURSOR_ICONS, ICON_DOOR, ToScreen(door->GetPos()));
            return;

        default: return;
    }
}

}  // namespace

void CGameSprite::RenderActions() {
    if (m_queuedActions.empty() && m_curAction.OfType(CAIAction::NO_ACTION)) return;
    const CGameArea* visible = Game().GetVisibleArea();
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!visible || !mode) return;
    Overlay overlay{*this,
                    *mode,
                    visible->GetView(),
                    m_marking.m_marker.m_rgbColor,
                    static_cast<float>(m_animation.GetPersonalSpace() * 8),
                    {}};
    overlay.anchor = overlay.Creature();
    overlay.Draw(m_curAction);
    for (const CAIAction& action : m_queuedActions) overlay.Draw(action);
}
