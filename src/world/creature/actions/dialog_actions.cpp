// The creature's actions that open a conversation: it walks up to its partner until the two are near enough and can
// see each other, checks that both may talk, asks the host where a session wants it, and hands the conversation to the
// world screen. Also the greeting that a conversation opens with.
#include <algorithm>
#include <optional>

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sound_messages.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/dialog/dialog_sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/script/ai_util.h"

namespace {

using A = CAIAction;
using S = CGameSprite;

constexpr int16_t DONE = S::ACTION_DONE;
constexpr int16_t ERROR = S::ACTION_ERROR;
constexpr int16_t NORMAL = S::ACTION_NORMAL;
constexpr int16_t INTERRUPTABLE = S::ACTION_INTERRUPTABLE;

// A player's character without a dialogue of its own speaks from these: the first to open the conversation, the
// second from then on.
constexpr const char* PLAYER_OPENING_DIALOG = "MULTIG";
constexpr const char* PLAYER_DIALOG = "MULTIJ";
constexpr uint16_t OPCODE_FORCE_VISIBLE = 136;
constexpr uint16_t OPCODE_DISPEL_SANCTUARY = 160;
constexpr uint16_t OPCODE_IGNORE_REPUTATION_BREAK = 360;
// Sent to a creature that a party member would talk to, but that has nothing to say.
constexpr int16_t TRIGGER_NOTHING_TO_SAY = 0x010D;
constexpr uint32_t TEXT_NOTHING_TO_SAY = 0x41;
constexpr uint32_t TEXT_DIALOG_NOT_PERMITTED = 0x468;
constexpr uint32_t TALK_TEXT_COLOR = 255;
constexpr int TALK_TEXT_CHANNEL = 15;
// The campaign's great creature is talked to from further away.
constexpr uint16_t ANIMATION_GREAT_CREATURE = 0xE00E;
constexpr int32_t GREAT_CREATURE_REACH = 16;
// Only this flavour greets as the walk to the partner begins; the others greet when the conversation opens.
constexpr int32_t ENGINE_MODE_GREETING_ON_WALK = 0;
constexpr uint32_t STATES_REFUSING_TALK = STATE_PANIC | STATE_STUNNED | STATE_FEEBLEMINDED | STATE_CONFUSED;

// ---- Who may talk, and from where

bool IsPresent(const S* creature) { return creature && creature->IsFullyActive(); }
bool InParty(const S& creature) { return Game().IsPartyMember(creature.GetId()); }
bool IsCharmed(const S& creature) { return creature.GetActiveStats().HasState(STATE_CHARMED); }

// The speaking test, with the creature's own wish not to be interrupted set aside for it.
bool MaySpeak(S& creature, uint32_t& reason) {
    bool& allow = creature.m_talk.m_bAllowDialogInterrupt;
    const bool kept = std::exchange(allow, true);
    const bool speaks = creature.CanSpeak(false, reason);
    allow = kept;
    return speaks;
}
bool MaySpeak(S& creature) {
    uint32_t reason = UINT32_MAX;
    return MaySpeak(creature, reason);
}

// A charmed creature talks only under the charm that allows it.
bool CharmForbidsTalk(const S& creature) {
    return IsCharmed(creature) && creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_THRULLCHARM) == 0;
}

uint8_t TalkSpace(const S& creature) {
    const uint8_t space = creature.GetPersonalSpace();
    return IsCampaignMode() ? std::max(space, creature.m_baseStats.m_minPersonalSpace) : space;
}

// Cells between the two at which they may talk, never below 0 however small the two are. The halves round down, so a
// space of 0 gives -1.
int32_t TalkRadius(const S& one, const S& other) {
    const auto half = [](const S& creature) { return (int32_t{TalkSpace(creature)} - 1) >> 1; };
    return std::max(half(one) + half(other) - 1, 0);
}

bool InTalkRange(const S& actor, const S& partner, int32_t radius) {
    const int64_t cells =
        CAIUtil::CountSquares(SearchGrid::CellOf(actor.GetPos()), SearchGrid::CellOf(partner.GetPos()));
    const int64_t reach = int64_t{radius} + 2;
    return cells * cells <= reach * reach;
}

bool InSight(const S& actor, const S& partner) {
    const CGameArea* area = actor.GetArea();
    return area && area->CheckLOS(partner.GetPos(), actor.GetPos(), actor.GetVisibleTerrainTable(), false,
                                  actor.GetVisualRange());
}

// A conversation over this dialogue stops the world.
bool PausesGame(const CResRef& dialog) {
    return (CGameDialogSprite::GetFlagsFromFile(dialog) & CGameDialogSprite::FLAGS_NON_PAUSING) == 0 ||
           Options().m_bForceDialogPause;
}

// Whether the start may go on: a pausing conversation, a partner whose machine is free, or a forcing action.
bool PassesGate(const S& partner, const CResRef& dialog, bool forcing) {
    return PausesGame(dialog) || Game().m_session.machineStates.CheckValidForDialog(partner.GetId()) || forcing;
}

bool IsForcing(const CAIAction& action) {
    return action.OfType(A::DIALOGUEFORCED) || action.OfType(A::STARTDIALOGFORCED) ||
           action.OfType(A::STARTDIALOGNOSETFORCED) || action.OfType(A::STARTDIALOGONCEFORCED);
}

// A player's character with no dialogue of its own, outside the party.
bool SpeaksAsPlayer(const S& creature) {
    return !creature.m_talk.m_dialog.IsValid() &&
           (creature.m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER) && !InParty(creature);
}

// ---- What the other players' machines have to say

// Nothing while the start may go on here, else the action's answer.
struct NetworkStart {
    bool pauses = true;
    bool byPlayer = false;
    bool mayDefer = false;  // a partner of another machine may open it there
    CResRef dialog;         // the dialogue that the other machine is to open
};

std::optional<int16_t> StartOverNetwork(S& actor, S& partner, const NetworkStart& start) {
    if (!InSession()) return std::nullopt;
    if (start.pauses) {
        switch (HostMessages().SendDialogRequestToServer(start.byPlayer)) {
            case 1: return std::nullopt;
            case CTavoshMessage::DIALOG_REQUESTPENDING: return NORMAL;
            case CTavoshMessage::DIALOG_NOT_PERMITTED:
                if (start.byPlayer) {
                    actor.DisplayTextRef(static_cast<int32_t>(actor.GetNameRef()),
                                         EngineString(TEXT_DIALOG_NOT_PERMITTED), TALK_TEXT_COLOR, TALK_TEXT_COLOR,
                                         TALK_TEXT_CHANNEL, true);
                }
                return ERROR;
            default: return ERROR;
        }
    }
    if (!start.mayDefer || partner.IsControlledHere()) return std::nullopt;
    PostMessage(CMessageNonControlledDialogStart(CString(start.dialog.GetResRefStr()), actor.GetId(), actor.GetId(),
                                                 partner.GetId()));
    actor.m_talk.remoteStartState = S::DIALOG_WAITING_WAIT;
    return NORMAL;
}

// Every machine learns that the two have talked.
void SendSuccess(S& actor, S& partner) {
    const int32_t actorId = actor.GetId();
    const int32_t partnerId = partner.GetId();
    const bool charmed = IsCharmed(actor);
    PostMessage(CMessageClearDialogActions(actorId, partnerId));
    if (actor.GetAIType().m_nEA != CAIObjectType::EA_PC && !charmed)
        PostMessage(CMessageSetNumTimesTalkedTo(actor.m_talk.timesTalkedTo + 1, actorId, actorId));
    if (partner.GetAIType().m_nEA != CAIObjectType::EA_PC && !charmed)
        PostMessage(CMessageSetNumTimesTalkedTo(partner.m_talk.timesTalkedTo + 1, actorId, partnerId));
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::SAID, partner.GetAIType(), 0), actorId, actorId));
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::SAID, actor.GetAIType(), 0), actorId, partnerId));
}

// Nothing while neither waits for another machine to open the conversation, else the action's answer.
std::optional<int16_t> RemoteStart(S& actor, S& partner) {
    switch (actor.m_talk.remoteStartState) {
        case S::DIALOG_WAITING_WAIT: return NORMAL;
        case S::DIALOG_WAITING_FAILED: return ERROR;
        case S::DIALOG_WAITING_SUCEEDED: SendSuccess(actor, partner); return DONE;
        default: return std::nullopt;
    }
}

void RememberTalk(S& actor, S& partner) {
    actor.m_last.m_lTalkedTo = partner.GetAIType();
    partner.m_last.m_lTalkedTo = actor.GetAIType();
}

bool IgnoresReputationBreak(const S& creature) {
    return creature.m_timedEffectList.IsTypeOnList(OPCODE_IGNORE_REPUTATION_BREAK) ||
           creature.m_equipedEffectList.IsTypeOnList(OPCODE_IGNORE_REPUTATION_BREAK);
}

// The speaker is the one whose dialogue is loaded; the partner answers it.
bool OpenOnScreen(S& answerer, S& speaker, bool byPlayer, bool interaction, const CString& dialog = {},
                  bool noName = false, int32_t loadValue = 0, const CResRef& resRef = {}) {
    return WorldScreen().StartDialog(&answerer, &speaker, byPlayer, interaction, dialog, noName ? 1 : 0, loadValue,
                                     CPoint{-1, -1}, resRef, CString());
}

// A walk's answer for an action that only walks until it is near enough; nothing when the walk failed.
std::optional<int16_t> WalkTowards(S& actor, S& partner) {
    const int16_t walked = actor.MoveToObject(&partner);
    if (walked == DONE) return INTERRUPTABLE;
    if (walked != ERROR) return walked;
    return std::nullopt;
}

// ---- A party member's approach

void SendRevealingEffects(S& actor) {
    const auto send = [&](uint16_t opcode) {
        Item_effect_st record;
        record.opcode = opcode;
        record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
        PostMessage(CMessageAddEffect(
            CGameEffect::DecodeEffect(record, actor.GetPos(), actor.GetId(), CGameEffectBase::NO_POINT, NO_OBJECT),
            false, actor.GetId(), actor.GetId()));
    };
    if (actor.GetActiveStats().HasState(STATE_INVISIBLE)) send(OPCODE_FORCE_VISIBLE);
    if (actor.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_SANCTUARY) != 0) send(OPCODE_DISPEL_SANCTUARY);
}

// A creature with nothing to say is only told that it was spoken to.
bool HasNothingToSay(S& actor, S& partner) {
    if (partner.GetObjectType() != CGameObject::TYPE_SPRITE || partner.m_talk.m_dialog.IsValid()) return false;
    PostMessage(
        CMessageSetTrigger(CAITrigger(TRIGGER_NOTHING_TO_SAY, actor.GetAIType(), 0), actor.GetId(), partner.GetId()));
    return true;
}

void ShowNothingToSay(S& actor, const S& partner) {
    if (IsCampaignMode()) return;
    actor.DisplayTextRef(static_cast<int32_t>(partner.GetNameRef()), EngineString(TEXT_NOTHING_TO_SAY), TALK_TEXT_COLOR,
                         TALK_TEXT_COLOR, TALK_TEXT_CHANNEL, true);
}

// A partner that would have said something by its voice alone counts as talked to.
bool AnswersWithoutDialog(S& partner) {
    const bool hostile = partner.GetAIType().m_nEA == CAIObjectType::EA_ENEMY;
    int first = 0;
    const auto has = [&](uint8_t group) { return partner.GetNumSounds(group, first) > 0; };
    return has(S::SOUND_DEFAULT_DIALOG) || has(S::SOUND_SELECT_COMMON) || (hostile && has(S::SOUND_HOSTILE_DIALOG));
}

bool RefusesPlayer(const S& partner) {
    const CDerivedStats& stats = partner.GetActiveStats();
    return partner.m_update.moraleFailure || stats.HasState(STATES_REFUSING_TALK) ||
           (stats.HasState(STATE_BERSERK) && partner.m_update.berserkActive);
}

}  // namespace

// ---- The actions

int16_t CGameSprite::Dialogue(CGameSprite* partner) {
    if (!IsPresent(partner) || !m_pArea) return ERROR;
    const bool asPlayer = SpeaksAsPlayer(*this);
    const CResRef gateDialog = asPlayer ? CResRef(PLAYER_OPENING_DIALOG) : m_talk.m_dialog;
    if (!PassesGate(*partner, gateDialog, IsForcing(m_curAction))) return NORMAL;
    if (!MaySpeak(*this) || CharmForbidsTalk(*this)) return ERROR;
    if (const auto result = RemoteStart(*this, *partner)) return *result;
    if (asPlayer) m_talk.m_dialog = PLAYER_DIALOG;
    if (g_engineMode == ENGINE_MODE_GREETING_ON_WALK && m_nActionTicks == 0) PlayDialogSound(this);

    int32_t radius = TalkRadius(*this, *partner);
    if (IsCampaignMode() && partner->m_animation && partner->m_animation->GetAnimationId() == ANIMATION_GREAT_CREATURE)
        radius += GREAT_CREATURE_REACH;
    const NetworkStart network{.pauses = PausesGame(m_talk.m_dialog), .mayDefer = true, .dialog = m_talk.m_dialog};
    const bool seen = InSight(*this, *partner);
    if (seen && InTalkRange(*this, *partner, radius)) {
        RememberTalk(*this, *partner);
        if (const auto result = StartOverNetwork(*this, *partner, network)) return *result;
        if (!OpenOnScreen(*partner, *this, false, false)) return ERROR;
        if (m_talk.happiness <= UNHAPPY_BREAKING_BOUNDARY && !IgnoresReputationBreak(*this))
            PlaySound(SOUND_UNHAPPY_BREAKING_POINT, false, true, false);
        SendSuccess(*this, *partner);
        return DONE;
    }

    if (const auto walking = WalkTowards(*this, *partner)) return *walking;
    // Where it cannot get nearer, it talks from where it stands if it can see the partner.
    if (!seen) return ERROR;
    if (const auto result = StartOverNetwork(*this, *partner, network)) return *result;
    if (!OpenOnScreen(*partner, *this, false, false)) return ERROR;
    SendSuccess(*this, *partner);
    return DONE;
}

int16_t CGameSprite::PlayerDialog(CGameSprite* partner) {
    if (!IsPresent(partner)) return ERROR;
    if (partner->CheckDialogWait()) {
        FeedBack(FEEDBACK_CANNOT_TALK_BUSY, 0, 0, 0, partner->GetNameRef(), 0, CString());
        return ERROR;
    }
    if (!MaySpeak(*this)) return ERROR;
    uint32_t reason = UINT32_MAX;
    if (!MaySpeak(*partner, reason)) {
        if (reason != UINT32_MAX)
            DisplayTextRef(static_cast<int32_t>(GetNameRef()), reason, TALK_TEXT_COLOR, TALK_TEXT_COLOR,
                           TALK_TEXT_CHANNEL, true);
        return ERROR;
    }
    if (RefusesPlayer(*partner)) return ERROR;

    const NetworkStart network{.pauses = PausesGame(partner->m_talk.m_dialog), .byPlayer = true};
    const bool seen = InSight(*this, *partner);
    if (seen && InTalkRange(*this, *partner, TalkRadius(*this, *partner))) {
        PostMessage(CMessageDropPath(m_nId, m_nId));
        SendRevealingEffects(*this);
        RememberTalk(*this, *partner);
        if (const auto result = StartOverNetwork(*this, *partner, network)) return *result;
        if (HasNothingToSay(*this, *partner)) return DONE;
        if (OpenOnScreen(*this, *partner, true, false)) {
            SendSuccess(*this, *partner);
            return DONE;
        }
        if (AnswersWithoutDialog(*partner)) return DONE;
        ShowNothingToSay(*this, *partner);
        return ERROR;
    }

    if (const auto walking = WalkTowards(*this, *partner)) return *walking;
    if (!seen) return ERROR;
    SendRevealingEffects(*this);
    if (HasNothingToSay(*this, *partner)) return DONE;
    if (IsCampaignMode()) RememberTalk(*this, *partner);
    if (const auto result = StartOverNetwork(*this, *partner, network)) return *result;
    if (!OpenOnScreen(*this, *partner, true, false)) {
        ShowNothingToSay(*this, *partner);
        return ERROR;
    }
    SendSuccess(*this, *partner);
    return DONE;
}

int16_t CGameSprite::StartDialog(CGameSprite* partner) {
    if (!IsPresent(partner) || !MaySpeak(*this)) return ERROR;
    const CAIAction& action = m_curAction;
    const bool fromMain = action.OfType(A::STARTDIALOGNOSET) || action.OfType(A::STARTDIALOGNOSETFORCED);
    const bool unstored = action.OfType(A::STARTDIALOGONCE) || action.OfType(A::STARTDIALOGONCEFORCED);
    const bool noName = action.OfType(A::STARTDIALOGNONAME);
    const CResRef dialog = fromMain ? m_talk.m_dialog : CResRef(ToUpper(action.m_sString1.View()).View());
    const int32_t loadValue = unstored ? action.m_nParam3 : 0;
    const CResRef loadResRef = unstored ? CResRef(action.m_sString2.View()) : CResRef();
    if (!PassesGate(*partner, dialog, IsForcing(action))) return NORMAL;
    if (CharmForbidsTalk(*this)) return ERROR;
    if (const auto result = RemoteStart(*this, *partner)) return *result;

    if (!fromMain && !unstored) m_talk.m_dialog = dialog;
    RememberTalk(*this, *partner);
    const NetworkStart network{.pauses = PausesGame(dialog), .mayDefer = true, .dialog = dialog};
    if (const auto result = StartOverNetwork(*this, *partner, network)) return *result;
    const CString text = unstored ? CString(dialog.GetResRefStr()) : CString();
    if (!OpenOnScreen(*partner, *this, false, false, text, noName, loadValue, loadResRef)) return ERROR;
    SendSuccess(*this, *partner);
    return DONE;
}

int16_t CGameSprite::Interact(CGameSprite* partner) {
    if (!IsPresent(partner)) return ERROR;
    if (!m_talk.m_interactionDialog.IsValid())
        m_talk.m_interactionDialog = CResRef(Rules().GetBanterDialogFile(ToUpper(m_szScriptName.View()).View()).View());
    if (!Game().m_session.machineStates.CheckValidForDialog(partner->GetId())) return NORMAL;
    m_talk.lastInteractedWith = partner->GetAIType();
    RememberTalk(*this, *partner);
    if (const auto result = RemoteStart(*this, *partner)) return *result;
    // The main dialogue decides whether the host is asked; the other machine opens the banter.
    const NetworkStart network{
        .pauses = PausesGame(m_talk.m_dialog), .mayDefer = true, .dialog = m_talk.m_interactionDialog};
    if (const auto result = StartOverNetwork(*this, *partner, network)) return *result;
    if (!OpenOnScreen(*partner, *this, false, true)) return ERROR;
    SendSuccess(*this, *partner);
    return DONE;
}

int16_t CGameSprite::SetDialog() {
    m_talk.m_dialog = CResRef(ToUpper(m_curAction.m_sString1.View()).View());
    if (InSession()) PostMessage(CMessageSetDialogResRef(m_talk.m_dialog, m_nId, m_nId));
    return DONE;
}

// ---- The greeting

void CGameSprite::PlayDialogSound(CGameSprite* speaker) {
    if (!speaker) return;
    const uint8_t group = speaker->m_talk.timesTalkedTo != 0 ? SOUND_SELECT : SOUND_INITIAL_MEETING;
    if (InSession()) {
        PostMessage(CMessagePlaySound(group, false, true, true, m_nId, speaker->GetId()));
        return;
    }
    if (m_talk.happiness > UNHAPPY_BREAKING_BOUNDARY || IgnoresReputationBreak(*this))
        speaker->PlaySound(group, false, true, false);
}
