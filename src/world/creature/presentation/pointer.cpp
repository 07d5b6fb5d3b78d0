// What a click on a creature orders, what the pointer looks like over it, and the text that shows beside the pointer.
#include <SDL_keyboard.h>

#include <utility>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/message.h"
#include "res/tlk_table.h"
#include "screens/view/cursor.h"
#include "screens/world/button_array.h"
#include "ui/draw/tooltip.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/spell.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t NO_TEXT = UINT32_MAX;
constexpr uint32_t FLAG_LONG_NAME_TIP = 0x1;
constexpr uint32_t FLAG_HIDE_HIT_POINTS = 0x1000;
constexpr uint32_t SPELL_STATE_HIDE_HIT_POINTS = 35;
constexpr uint32_t STATE_HEALTH_DEAD_LOOK = 0x80;
constexpr uint32_t NEVER_TOOLTIPS = 99;
constexpr int32_t TALK_WAIT = 150;
constexpr int32_t ACTIVATION_TALK = 5;
constexpr int CURSOR_TALK = 18;
constexpr int CURSOR_PICKPOCKET = 40;
constexpr int CURSOR_OTHER_PLAYER = 46;

// Engine strings for how a creature fares, from whole to worst.
constexpr uint32_t HEALTH_UNHURT = 0xF0001D;
constexpr uint32_t HEALTH_SCRATCHED = 0xF00019;
constexpr uint32_t HEALTH_HURT = 0xF0001B;
constexpr uint32_t HEALTH_BADLY_HURT = 0xF00018;
constexpr uint32_t HEALTH_DYING = 0xF00017;
constexpr uint32_t HEALTH_DEAD = 0xF0001A;
constexpr uint32_t HEALTH_DEAD_LOOK = 0xF0001C;

int16_t MaxHitPoints(const CGameSprite& creature) {
    return static_cast<int16_t>(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS));
}

bool OtherPlayersCreature(const CGameSprite& creature) {
    return InSession() && creature.m_nOwnerPlayerId != LocalPlayerId();
}

// Another player's creature shows its hit points to the host and to those who may see its record, but never in an
// arena game.
bool HitPointsShow(const CGameSprite& creature) {
    bool shown = true;
    if (OtherPlayersCreature(creature)) {
        const CGamePermission& mine = Game().GetLocalPermissions();
        shown = (IsSessionHost() || mine.GetSinglePermission(CGamePermission::LEADER) ||
                 mine.GetSinglePermission(CGamePermission::CHAR_RECORDS)) &&
                !Game().m_campaign.m_hostRuleFlag;
    }
    return shown && !creature.SuppressHitPointsDisplay();
}

uint32_t HealthWordFor(int current, int maximum, uint32_t state) {
    if (current == maximum) return HEALTH_UNHURT;
    const int ratio = current * 100 / std::max(1, maximum);
    if (ratio > 75) return HEALTH_SCRATCHED;
    if (ratio > 50) return HEALTH_HURT;
    if (ratio > 25) return HEALTH_BADLY_HURT;
    if (current <= 0) return (state & STATE_HEALTH_DEAD_LOOK) != 0 ? HEALTH_DEAD_LOOK : HEALTH_DEAD;
    return HEALTH_DYING;
}

// Neutral creatures, and those that hide their hit points, fare as nobody says.
CString HealthWord(const CGameSprite& creature) {
    const uint8_t allegiance = creature.GetAIType().m_nEA;
    if ((creature.m_baseStats.m_flags & FLAG_HIDE_HIT_POINTS) != 0 ||
        creature.GetActiveStats().GetSpellState(SPELL_STATE_HIDE_HIT_POINTS) ||
        (allegiance > CAIObjectType::EA_GOODCUTOFF && allegiance < CAIObjectType::EA_EVILCUTOFF) ||
        !Options().m_bShowEnemyHealth)
        return {};
    STR_RES word;
    const uint32_t strref =
        HealthWordFor(creature.m_baseStats.m_hitPoints, MaxHitPoints(creature), creature.m_baseStats.m_generalState);
    return TalkTable().Fetch(strref, word) ? word.text : CString();
}

CString ActionQueueLine(const CGameSprite& creature) {
    if (!Options().m_bDebugActionQueue) return {};
    CString line = FormatString("\n%d", creature.m_curAction.m_nActionID);
    for (const CAIAction& action : creature.m_queuedActions) line += FormatString(", %d", action.m_nActionID);
    return line;
}

struct ToolTipParts {
    uint32_t strref = NO_TEXT;
    CString extra;
};

ToolTipParts ComposeToolTip(const CGameSprite& creature, const CString& debugLine) {
    const CCreatureFileHeader& base = creature.m_baseStats;
    if (Game().IsPartyMember(creature.GetId()) && HitPointsShow(creature)) {
        const int maximum = MaxHitPoints(creature);
        if (base.m_name == NO_TEXT)
            return {NO_TEXT,
                    FormatString("%s\n%d/%d", creature.GetName().c_str(), base.m_hitPoints, maximum) + debugLine};
        return {base.m_name, FormatString("%d/%d", base.m_hitPoints, maximum) + debugLine};
    }
    const uint32_t name = (base.m_flags & FLAG_LONG_NAME_TIP) != 0 ? base.m_name : base.m_shortName;
    const CString health = HealthWord(creature);
    if (name != NO_TEXT) return {name, health + debugLine};
    CString text = creature.GetName();
    if (!health.IsEmpty()) text += "\n" + health;
    return {NO_TEXT, text + debugLine};
}

// The text of the reference, then the extra text on a line of its own.
CString ToolTipText(const ToolTipParts& parts) {
    const CString named = parts.strref == NO_TEXT ? CString() : TalkTable().FetchText(parts.strref);
    if (parts.extra.IsEmpty()) return named;
    return named.IsEmpty() ? parts.extra : named + "\n" + parts.extra;
}

bool OnPlayersSide(const CGameSprite& creature) {
    const CZorGame& game = Game();
    const int32_t id = creature.GetId();
    if (game.IsPartyMember(id) || game.IsAlly(id) || game.IsFamiliar(id)) return true;
    return creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID) != NO_OBJECT &&
           creature.GetAIType().m_nEA <= CAIObjectType::EA_CONTROLCUTOFF;
}

// Party members, the allies and familiars that obey the party, and creatures under a party member's control.
bool TakesPartyClicks(const CGameSprite& creature) {
    const CZorGame& game = Game();
    const int32_t id = creature.GetId();
    if (game.IsPartyMember(id) || game.IsAlly(id) || game.IsFamiliar(id)) return true;
    const uint8_t allegiance = creature.GetAIType().m_nEA;
    return creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID) != NO_OBJECT &&
           allegiance <= CAIObjectType::EA_GOODCUTOFF && allegiance != CAIObjectType::EA_GOODBUTRED;
}

bool IsHostile(uint8_t allegiance) {
    return allegiance >= CAIObjectType::EA_EVILCUTOFF || allegiance == CAIObjectType::EA_GOODBUTRED;
}

CAIAction AimedAt(int16_t id, int32_t targetId) {
    CAIAction action(id);
    action.m_target = CAIObjectType::WithInstance(targetId);
    return action;
}

// The member that says what the party was told to do. Nothing in the game turns the report off.
CGameSprite* OrderReporter() {
    const std::vector<int32_t> members = Game().GetGroup().GetGroupList();
    return members.empty() ? nullptr : FindObject<CGameSprite>(members.front());
}

// The spell that the member was last told to cast, in its current action or at the end of its queue.
uint32_t CastSpellName(const CGameSprite& member) {
    const auto isSpell = [](const CAIAction& action) {
        switch (action.m_nActionID) {
            case CAIAction::SPELL:
            case CAIAction::SPELLPOINT:
            case CAIAction::SPELLNODEC:
            case CAIAction::SPELLPOINTNODEC: return true;
            default: return false;
        }
    };
    const CAIAction* action = !member.m_queuedActions.empty() && isSpell(member.m_queuedActions.back())
                                  ? &member.m_queuedActions.back()
                              : isSpell(member.m_curAction) ? &member.m_curAction
                                                            : nullptr;
    if (!action) return NO_TEXT;
    const CSpell spell{CResRef(action->m_sString1)};
    return spell.Demand() ? spell.GetGenericName() : NO_TEXT;
}

// The party's leader talks to anyone but the protagonist.
bool MayBeTalkedTo(const CGameSprite& creature) {
    return creature.GetId() != Game().GetProtagonist() && Game().GetGroup().IsPartyLeader();
}

void CancelOrder() {
    CZorGame& game = Game();
    game.SetState(PointerMode::Normal, 0);
    game.GetButtonArray().m_nSelectedType = CZorButtonArray::BUTTON_NONE;
    game.GetButtonArray().UpdateState();
}

bool ModifierHeld() {
    CTavoshEngine* engine = g_pTavoshMivrel->GetActiveEngine();
    if (engine && (engine->GetCtrlKey() || engine->GetShiftKey())) return true;
    return (SDL_GetModState() & KMOD_GUI) != 0;
}

}  // namespace

CString CGameSprite::GetCharacterToolTip() const { return ToolTipText(ComposeToolTip(*this, {})); }

void CGameSprite::SetCharacterToolTip() {
    const ToolTipParts parts = ComposeToolTip(*this, ActionQueueLine(*this));
    if (CZorCursor* cursor = g_pTavoshMivrel->GetObjectCursor()) cursor->SetToolTip(parts.strref, parts.extra);
}

void CGameSprite::SetCursor(int32_t hoverTicks) {
    CZorGame& game = Game();
    const PointerState& pointer = game.m_pointer;
    if (m_nVisibleTimer <= 0 && pointer.modeParameter == 0) return CGameObject::SetCursor(hoverTicks);
    if (popupActive()) return;
    CZorCursor* cursor = g_pTavoshMivrel->GetObjectCursor();
    if (!cursor) return;
    const uint32_t delay = Options().m_toolTips;
    const auto show = [&](int number, int frame = -1) { cursor->SetCursor(number, false, frame); };
    const CAIGroup& group = game.GetGroup();

    if (game.GetButtonArray().m_nState == CZorButtonArray::STATE_NONE) {
        if (pointer.mode == PointerMode::Normal && delay != NEVER_TOOLTIPS && uint32_t(hoverTicks) >= delay)
            return uiSetCharacterTooltip(GetCharacterToolTip(), m_nId);
        return show(CZorCursor::CURSOR_ARROW);
    }
    switch (pointer.mode) {
        case PointerMode::PickPoint:
            return show(pointer.iconIndex == PointerState::CUSTOM_ICON ? CZorCursor::CURSOR_CAST : pointer.iconIndex,
                        pointer.targetsLeft);
        case PointerMode::PickObject:
            switch (pointer.iconIndex) {
                case CZorCursor::CURSOR_ATTACK:
                    show(CZorCursor::CURSOR_ATTACK);
                    if (m_presence.m_bSelected && group.GetCount() == 1) cursor->SetGreyScale(true);
                    return;
                case CURSOR_TALK:
                    show(CURSOR_TALK);
                    if (!group.IsPartyLeader()) cursor->SetGreyScale(true);
                    return;
                case CZorCursor::CURSOR_THIEVE:
                case CURSOR_PICKPOCKET:
                    show(CURSOR_PICKPOCKET);
                    if (m_presence.m_bSelected) cursor->SetGreyScale(true);
                    return;
                case PointerState::CUSTOM_ICON: return show(CZorCursor::CURSOR_CAST, pointer.targetsLeft);
                default: return show(pointer.iconIndex, pointer.targetsLeft);
            }
        case PointerMode::PickGuard: return show(CZorCursor::CURSOR_GUARD);
        case PointerMode::Normal: break;
        default: return;
    }

    if (hoverTicks != 0 && delay != NEVER_TOOLTIPS && uint32_t(hoverTicks) >= delay)
        uiSetCharacterTooltip(GetCharacterToolTip(), m_nId);
    else
        uiSetCharacterTooltip({}, 0);
    if (group.GetCount() == 0) return show(CZorCursor::CURSOR_ARROW);
    if (OnPlayersSide(*this)) {
        if (!OtherPlayersCreature(*this)) return show(CZorCursor::CURSOR_ARROW);
        if (!game.m_campaign.m_hostRuleFlag)
            return show(IsCampaignMode() ? CZorCursor::CURSOR_TRAVEL : CURSOR_OTHER_PLAYER);
    }
    if (IsHostile(m_aiType.m_nEA)) return show(CZorCursor::CURSOR_ATTACK);
    if (group.IsPartyLeader() && CZorButtonArray::CheckActivation(ACTIVATION_TALK)) return show(CURSOR_TALK);
    show(CZorCursor::CURSOR_ARROW);
}

void CGameSprite::OnActionButton(CPoint point) {
    CZorGame& game = Game();
    PointerState& pointer = game.m_pointer;
    if (m_nVisibleTimer <= 0 && pointer.modeParameter == 0) return CGameObject::OnActionButton(point);
    const bool partyClick = TakesPartyClicks(*this);
    if (game.GetButtonArray().m_nState == CZorButtonArray::STATE_NONE) {
        if (pointer.mode == PointerMode::Normal && partyClick && !OtherPlayersCreature(*this)) ClickOwnCreature();
        return;
    }
    // Whether this creature is what the party attacks already must be known before the click is forgotten. Those
    // chosen since then have had no order yet, as with a click on the ground.
    CAIGroup& group = game.GetGroup();
    const bool regrouped = std::exchange(group.m_bGroupChanged, false);
    const bool lastAttacked = pointer.lastClick.targetId == m_nId && !regrouped;
    if (group.GetGroupLeader() != NO_OBJECT) CGameArea::SetupPartyRunning();
    pointer.lastClick = {};

    switch (pointer.mode) {
        case PointerMode::PickGuard:
            if (m_pArea)
                group.GroupAction(AimedAt(CAIAction::PROTECTOBJECT, m_nId), true);
            else
                CancelOrder();
            return;
        case PointerMode::PickObject: return TakeOrder(pointer.iconIndex);
        case PointerMode::Normal: break;
        default: return;
    }
    if (partyClick && !(game.m_campaign.m_hostRuleFlag && InSession() && OtherPlayersCreature(*this))) {
        if (OtherPlayersCreature(*this))
            FollowOtherPlayersCreature();
        else
            ClickOwnCreature();
        return;
    }
    if (group.GetCount() == 0) return PlaySound(SpriteVoiceGroups::SOUND_SELECT, true, false, false);
    if (lastAttacked && !pointer.forcedTarget && IsHostile(m_aiType.m_nEA)) {
        pointer.lastClick.targetId = m_nId;  // still the party's target
        return;
    }
    if (IsHostile(m_aiType.m_nEA)) {
        pointer.forcedTarget = false;
        pointer.lastClick.targetId = m_nId;
        return OrderAttack();
    }
    if (group.IsPartyLeader() && CZorButtonArray::CheckActivation(ACTIVATION_TALK)) OrderTalk();
}

// The pick that waited for its target is used up once the order has gone to the party.
void CGameSprite::TakeOrder(int order) {
    CAIGroup& group = Game().GetGroup();
    switch (order) {
        case CZorCursor::CURSOR_ATTACK:
            if (m_presence.m_bSelected && group.GetCount() == 1) return;
            OrderAttack();
            return Game().EndPicking();
        case CURSOR_TALK:
            if (!MayBeTalkedTo(*this)) return;
            OrderTalk();
            return Game().EndPicking();
        case CZorCursor::CURSOR_CAST:
        case PointerState::CUSTOM_ICON: {
            // The pointer stays a targeting one only while the use waits for more targets.
            const bool done = (IsCampaignMode() && g_OVK && g_OVK->MultiFireSpell(this, group.GetGroupLeader())) ||
                              Game().UseMagicOnObject(m_nId);
            if (CGameSprite* first = OrderReporter())
                first->FeedBack(CGameSprite::FEEDBACK_CASTING_SPELL, 0, 0, 0, CastSpellName(*first));
            if (done) Game().EndPicking();
            return;
        }
        case CZorCursor::CURSOR_THIEVE:
        case CURSOR_PICKPOCKET:
            if (m_presence.m_bSelected) return;
            group.GroupAction(AimedAt(CAIAction::PICKPOCKETS, m_nId), true);
            return Game().EndPicking();
        default: CancelOrder();
    }
}

void CGameSprite::OrderAttack() {
    Game().GetGroup().GroupSetTarget(m_nId);
    if (CGameSprite* first = OrderReporter()) first->FeedBack(CGameSprite::FEEDBACK_ATTACKING, 0, 0, 0, GetNameRef());
}

void CGameSprite::OrderTalk() {
    if (!MayBeTalkedTo(*this)) return;
    CAIGroup& group = Game().GetGroup();
    const int32_t leader = group.GetGroupLeader();
    PostMessage(CMessageSetDialogWait(TALK_WAIT, leader, m_nId, m_nId));
    group.GroupAction(AimedAt(CAIAction::PLAYERDIALOG, m_nId), true);
}

void CGameSprite::ClickOwnCreature() {
    CZorGame& game = Game();
    if (m_update.m_unselectableTime > 0) return;
    if (!ModifierHeld()) game.UnselectAll();
    if (m_presence.m_bSelected)
        Unselect();
    else
        game.SelectCharacter(m_nId, true);
    game.SelectToolbar();
}

void CGameSprite::FollowOtherPlayersCreature() {
    CZorGame& game = Game();
    CGameArea* visible = game.GetVisibleArea();
    if (m_pArea == visible) {
        if (game.GetGroup().GetCount() > 0)
            game.GetGroup().GroupAction(AimedAt(CAIAction::MOVETOOBJECTFOLLOW, m_nId), true);
        return;
    }
    if (!m_pArea) return;
    game.UnselectAll();
    if (visible) {
        visible->m_input.m_idUnderPointer = NO_OBJECT;
        visible->OnDeactivation();
    }
    game.SetVisibleArea(m_pArea->m_id);
    m_pArea->OnActivation();
}
