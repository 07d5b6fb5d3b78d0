// A party member's portrait button for one frame: its picture, the shade of its wounds, its outline and hit points,
// and the marks of its state and of what it is doing.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "screens/view/zorbelin.h"
#include "video/draw.h"
#include "video/vid_font.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

constexpr uint32_t FLAG_HIDE_HIT_POINTS = 0x1000;
constexpr uint32_t SPELL_STATE_HIDE_HIT_POINTS = 35;
constexpr uint16_t AREA_SHADES_UNSELECTABLE = 0x10;

constexpr uint32_t YELLOW = 0x00FFFF;
constexpr uint32_t SHADE_UNSELECTABLE = 0x5B5B5B;
constexpr uint32_t SHADE_WOUNDS = 0x1E1E78;
constexpr uint32_t TEXT_DEAD = 0x808080;

constexpr int ICON_SIDE = 13;
constexpr uint16_t SEQUENCE_LEVEL_UP = 254;
constexpr uint16_t SEQUENCE_STORE = 154;
constexpr uint16_t SEQUENCE_DIALOG = 153;
constexpr const char* FIST_ICON = "IFIST";
constexpr const char* HIT_POINT_FONT = "FLOATTXT";
constexpr CSize ACTION_ICON_LIMIT{32, 30};

uint32_t TimeStopTint(uint32_t color) {
    const TimeStopState& timeStop = Game().m_timeStop;
    const int v = static_cast<int>(((color & 0xFF) + (color >> 8 & 0xFF) + (color >> 16 & 0xFF)) >> 2);
    if (timeStop.ticksLeft > 0) return uint32_t(v) * 0x010101;
    if (timeStop.sepiaTicks > 0)
        return uint32_t(std::min(255, v + 21)) | uint32_t(std::min(255, v)) << 8 | uint32_t(std::max(0, v - 32)) << 16;
    return color;
}

uint32_t HitPointColor(int hitPoints, int maximum) {
    if (hitPoints == 0) return TEXT_DEAD;
    // A creature without maximum hit points counts them as 1.
    const int percent = hitPoints * 100 / std::max(1, maximum);
    if (percent > 99) return 0xFFFFFF;
    if (percent > 74) return 0x00FA00;
    if (percent > 49) return 0x00FFFF;
    if (percent > 24) return 0x0080FF;
    return 0x0000FF;
}

// Within 32 by 30, keeping the frame's proportions.
CSize ActionIconSize(CSize frame) {
    if (frame.cx < frame.cy && frame.cy > ACTION_ICON_LIMIT.cy)
        return {static_cast<int>(double(frame.cx) / frame.cy * ACTION_ICON_LIMIT.cy), ACTION_ICON_LIMIT.cy};
    if (frame.cx >= frame.cy && frame.cx > ACTION_ICON_LIMIT.cx)
        return {ACTION_ICON_LIMIT.cx, static_cast<int>(double(frame.cy) / frame.cx * ACTION_ICON_LIMIT.cx)};
    return frame;
}

void RenderActionIcon(const CResRef& icon, uint16_t sequence, int frame, const CRect& inner, const CRect& clip) {
    if (!icon.IsValid()) return;
    CVidCell cell(icon);
    cell.SequenceSet(sequence);
    cell.FrameSet(frame);
    CSize size;
    CPoint centre;
    if (!cell.GetCurrentFrameSize(size) || !cell.GetCurrentCenterPoint(centre)) return;
    const CSize drawn = ActionIconSize(size);
    const CRect box{clip.right - drawn.cx, clip.top, clip.right, clip.top + drawn.cy};
    cell.Render(inner.right - size.cx + centre.x, inner.top + centre.y, box, RENDER_SCALED, RENDER_OPAQUE);
}

void QuadWith(const CRect& quad, const CRect& clip, uint32_t color, DrawBlend source, DrawBlend destination) {
    DrawPushState();
    DrawEnable(DrawFeature::Blend);
    DrawBlendFunc(source, destination);
    DrawDisable(DrawFeature::Texture);
    DrawColor(color);
    DrawQuad(quad, clip);
    DrawPopState();
}

}  // namespace

bool CGameSprite::SuppressHitPointsDisplay() const {
    return (m_baseStats.m_flags & FLAG_HIDE_HIT_POINTS) != 0 ||
           GetActiveStats().GetSpellState(SPELL_STATE_HIDE_HIT_POINTS);
}

CString CGameSprite::GetPortraitToolTipText() const {
    constexpr uint32_t NO_NAME = UINT32_MAX;
    const CString name = m_baseStats.m_name == NO_NAME ? GetName() : CTavoshEngine::FetchString(m_baseStats.m_name);
    if (SuppressHitPointsDisplay()) return name;
    // Whoever controls the creature.
    return FormatString("%s\n%d/%d", name.c_str(), m_baseStats.m_hitPoints,
                        static_cast<int16_t>(GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS)));
}

void CGameSprite::RenderPortrait(const CPoint& pos, const CSize& size, bool, bool yellowOutline, bool markerColors,
                                 const CRect& clip, bool outline) {
    CVidBitmap& picture = m_portrait.m_portraitBitmap;
    picture.SetResRef(m_baseStats.m_smallPortrait);
    if (!picture.GetRes() || (picture.GetBitCount() != 24 && picture.GetBitCount() != 8))
        picture.SetResRef(CZorGame::SILHOUETTE_PORTRAIT_SM);

    const bool hidden = InSession() && m_nOwnerPlayerId != LocalPlayerId() && Game().m_campaign.m_hostRuleFlag;
    CSize image;
    picture.GetImageDimensions(image);
    if (image.cx >= size.cx - 9) image.cx = size.cx - 10;
    if (image.cy >= size.cy - 5) image.cy = size.cy - 6;
    CRect frame;
    frame.left = pos.x + std::max(0, (size.cx - image.cx) / 2 - 1);
    frame.top = pos.y + std::max(0, (size.cy - image.cy) / 2 - 1);
    frame.right = frame.left + image.cx + 2;
    frame.bottom = frame.top + image.cy + 2;
    const CRect inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    const CRect detail{inner.left, inner.top, inner.right + 1, inner.bottom};
    const CRect border{frame.left, frame.top, frame.right - 1, frame.bottom - 1};

    const CDerivedStats& active = GetActiveStats();
    const int hitPoints = m_baseStats.m_hitPoints;
    const bool hideHitPoints =
        (m_baseStats.m_flags & FLAG_HIDE_HIT_POINTS) != 0 || m_derivedStats.GetSpellState(SPELL_STATE_HIDE_HIT_POINTS);
    const int maximum = active.GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
    const auto shade =
        static_cast<int16_t>(hideHitPoints ? image.cy : image.cy * (maximum - hitPoints) / std::max(1, maximum));

    uint32_t outlineColor = 0;
    if (markerColors) {
        const bool pointed = GetArea() && GetArea()->m_input.m_idUnderPointer == GetId();
        if (pointed || m_voice.m_nTalkCountdown > 0) {
            outlineColor = m_marking.m_marker.m_rgbColor;
        } else if (m_presence.m_bSelected) {
            outlineColor = CMarker::PC_SELECTED_COLOR;
        }
    } else if (g_pTavoshMivrel->IsActive(Screen::Map)) {
        outlineColor = GetMapScreenColor();
    } else {
        const bool foreign = (InSession() && m_nOwnerPlayerId != LocalPlayerId()) || m_update.m_unselectableTime != 0;
        CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
        if (screen && Game().GetCharacterPortraitNum(GetId()) == screen->GetSelectedCharacter())
            outlineColor = foreign ? CMarker::PC_NONECONTROLED_SELECTED_COLOR : CMarker::PC_SELECTED_COLOR;
    }
    if (Game().m_timeStop.casterId != GetId() && active.GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) == 0)
        outlineColor = TimeStopTint(outlineColor);

    std::optional<uint32_t> shadeColor;
    const CGameArea* visible = Game().GetVisibleArea();
    if (hitPoints > 0 && !hidden) {
        if (m_update.m_unselectableTime != 0 && visible && (visible->m_header.flags & AREA_SHADES_UNSELECTABLE) != 0) {
            shadeColor = SHADE_UNSELECTABLE;
        } else if (m_highlight.m_bDamageFlash) {
            shadeColor = uint32_t((m_highlight.m_nDamageFlash + 120) & 0xFF) | 0x1E1E00;
        } else {
            shadeColor = SHADE_WOUNDS;
        }
    }

    const CRect shown = inner.Intersection(clip);
    if (hitPoints <= 0) {
        DrawPushState();
        DrawColorTone(DrawTone::Grey);
    }
    picture.RenderScaled(shown, shown, 0);
    if (hitPoints <= 0) DrawPopState();

    if (shadeColor) {
        // Multiplies what lies under it, over the lowest rows of the picture.
        const int top = shade < 1 ? inner.top + image.cy : inner.top + image.cy - shade;
        QuadWith({inner.left, top, inner.right, inner.bottom}, clip, *shadeColor, DrawBlend::Zero, DrawBlend::SrcColor);
    }
    if (m_portrait.m_bHighlight)
        QuadWith(inner, clip, m_portrait.m_highlightColor, DrawBlend::SrcAlpha, DrawBlend::OneMinusSrcAlpha);

    if (CVidMode* mode = g_pTavoshMivrel->GetVideoMode()) {
        if (outlineColor != 0 && outline) mode->DrawRect(border, clip, outlineColor);
        if (yellowOutline) mode->DrawRect(border, clip, YELLOW);
    }

    if (Options().m_bShowCharacterHP) {
        CVidFont font;
        font.SetResRef(HIT_POINT_FONT);
        const int derivedMaximum = static_cast<int16_t>(m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS));
        font.SetColor(HitPointColor(hitPoints, derivedMaximum));
        const CString text = hideHitPoints ? CString("-/-") : FormatString("%d/%d", hitPoints, derivedMaximum);
        font.RenderTextWrap(text.View(), inner.left, pos.y + 2, detail.Width(), detail.Height(), detail, 0, 0, true,
                            false, 255, false);
    }

    if (!hidden) {
        int x = inner.left, y = inner.bottom - ICON_SIDE;
        for (CPortraitIcon& entry : m_status.m_portraitIcons) {
            entry.cell.SequenceSet(static_cast<uint16_t>(entry.sequence));
            entry.cell.FrameSet(0);
            entry.cell.Render(x, y, CRect{x, y, x + ICON_SIDE, y + ICON_SIDE}.Intersection(detail), RENDER_SCALED,
                              RENDER_OPAQUE);
            x += ICON_SIDE;
            if (x > detail.right - ICON_SIDE) x = inner.left, y -= ICON_SIDE;
        }
        const auto mark = [&](uint16_t sequence, CPoint at) {
            CVidCell& cell = m_portrait.m_portraitCell;
            cell.SequenceSet(sequence);
            cell.FrameSet(0);
            cell.Render(at.x, at.y, detail.Intersection(clip), 0, RENDER_OPAQUE);
        };
        // The statistics check raises the notice once the experience is there, and lowers it once it is spent.
        if (m_rebuild.levelUpNoted) mark(SEQUENCE_LEVEL_UP, {detail.right, inner.top});
        RenderActionMark(inner, clip);
    }

    const auto mark = [&](uint16_t sequence) {
        CVidCell& cell = m_portrait.m_portraitCell;
        cell.SequenceSet(sequence);
        cell.FrameSet(0);
        cell.Render(inner.left + ICON_SIDE, inner.top, detail.Intersection(clip), 0, RENDER_OPAQUE);
    };
    if (m_talk.inStore) mark(SEQUENCE_STORE);
    if (m_talk.dialogState != 0) mark(SEQUENCE_DIALOG);
}

void CGameSprite::RenderActionMark(const CRect& inner, const CRect& clip) const {
    const CAIAction* action = !m_curAction.OfType(CAIAction::NO_ACTION) ? &m_curAction
                              : !m_queuedActions.empty()                ? &m_queuedActions.front()
                                                                        : nullptr;
    if (!action) return;
    switch (action->m_nActionID) {
        case CAIAction::ATTACK:
        case CAIAction::ATTACKREEVALUATE:
            if (m_nActionTicks == 0) return;
            [[fallthrough]];
        case CAIAction::ATTACKONEROUND: {
            const CRuleTables& rules = Rules();
            const int fists = rules.GetInventorySlotTotalCountFromType(SLOT_FIST);
            for (int fist = 0; fist < fists; ++fist) {
                if (rules.GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, fist) == m_equipment.m_selectedWeapon)
                    return RenderActionIcon(FIST_ICON, 1, 0, inner, clip);
            }
            if (const CItem* weapon = m_equipment.GetItem(m_equipment.m_selectedWeapon))
                RenderActionIcon(weapon->GetItemIcon(), 1, 0, inner, clip);
            return;
        }
        case CAIAction::SPELL:
        case CAIAction::SPELLPOINT:
        case CAIAction::SPELLNODEC:
        case CAIAction::SPELLPOINTNODEC: {
            const CSpell spell{CResRef(action->m_sString1)};
            if (!spell.Demand()) return;
            if (const Spell_ability_st* ability = spell.GetAbility(0))
                RenderActionIcon(ability->icon, 0, 0, inner, clip);
            return;
        }
        case CAIAction::USEITEM:
        case CAIAction::USEITEMPOINT:
            if (const CItem* item = m_equipment.GetItem(action->m_nParam1))
                RenderActionIcon(item->GetItemIcon(), 1, 1, inner, clip);
            return;
        default: return;
    }
}
