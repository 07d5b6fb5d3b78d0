// The creature's AI step: once a logic tick it puts its own bookkeeping right, then thinks (its scripts, or a special
// state that thinks for it), runs its effects once and carries out its current action, with the instant actions behind
// it in the same tick. Scripts come first, then effects, then the action.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/store_messages.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/variable_hash.h"

namespace {

// Of the creature file's flags: scripts may not replace the running action.
constexpr uint32_t FLAG_NO_INTERRUPT = 0x80000000;
// The crowd limiter leaves creatures of these genders, kinds of summoned ones, in the fight.
constexpr uint8_t GENDERS_NOT_HELD_BACK[] = {6, 9};
constexpr uint8_t PARTY_ORDER_BITS = 0x7;
constexpr int32_t CROWD_MAZE_TICKS = 4;
constexpr int32_t CROWD_IMMUNITY_TICKS = 6;
constexpr uint16_t OPCODE_MAZE = 213;
constexpr uint16_t OPCODE_IMMUNITY_TO_SEQUESTER = 312;

// The campaign's fixed area that the party follows the protagonist into, and where they arrive.
constexpr const char* FIXED_CAMPAIGN_AREA = "AR4000";
constexpr CPoint FIXED_CAMPAIGN_ENTRY = {1300, 1840};
constexpr int32_t ARRIVAL_WINDOW_TICKS = 15;

constexpr const char* POCKET_PLANE_AREA = "AR6200";
constexpr const char* POCKET_PLANE_GLOBAL = "GavePocketPlane";
constexpr const char* MULTIPLAYER_PROTAGONIST_DIALOG = "MULTIG";

// A conversation's wait does not hold a creature that sets out to talk, to leave, or to walk regardless.
// clang-format off
constexpr int16_t ACTIONS_ENDING_DIALOG_WAIT[] = {
    CAIAction::ESCAPEAREA, CAIAction::ESCAPEAREADESTROY, CAIAction::DIALOGUE, CAIAction::STARTDIALOG,
    CAIAction::STARTDIALOGNOSET, 265, 266, 267, CAIAction::STARTDIALOGNONAME, CAIAction::MOVETOPOINTNOINTERRUPT,
    CAIAction::MOVETOOBJECTNOINTERRUPT,
};
// And these, as another machine has announced them.
constexpr int16_t ANNOUNCED_ACTIONS_ENDING_DIALOG_WAIT[] = {293, 294};
// clang-format on

// Sequences that a creature waiting in a conversation keeps.
constexpr int16_t SEQUENCES_KEPT_IN_DIALOG[] = {CGameSprite::SEQ_READY, CGameSprite::SEQ_DIE,   CGameSprite::SEQ_TWITCH,
                                                CGameSprite::SEQ_SLEEP, CGameSprite::SEQ_AWAKE, CGameSprite::SEQ_CAST};

// What the first AI step of a party member gives back for the campaign's old special abilities: each one becomes one of
// its expansion's.
struct AbilityRenewal {
    const char* old;
    const char* renewed;
};
constexpr AbilityRenewal EXPANSION_ABILITIES[] = {
    {"SPIN101", "SPIN200"}, {"SPIN102", "SPIN201"}, {"SPIN103", "SPIN103"},
    {"SPIN104", "SPIN202"}, {"SPIN105", "SPIN203"}, {"SPIN106", "SPIN106"},
};
constexpr const char* POCKET_PLANE_ABILITY = "SPIN649";
constexpr const char* PROTAGONIST_ABILITY = "SPIN822";

bool InDialogInputMode() { return Game().m_gameSave.InDialog(); }

bool IsLeavingByScriptInSession(const CAIAction& action) {
    return InSession() && action.OfType(CAIAction::LEAVEAREALUA);
}

int CountInnate(const CGameSprite& creature, const CResRef& spell) {
    return static_cast<int>(std::ranges::count_if(creature.m_spellBook.innate[0].memorized,
                                                  [&](const auto& copy) { return copy.m_spell == spell; }));
}

void RemoveOldAbilities(CGameSprite& creature) {
    for (const AbilityRenewal& ability : EXPANSION_ABILITIES) creature.RemoveSpecialAbility(ability.old);
    creature.RemoveSpecialAbility(POCKET_PLANE_ABILITY);
    creature.RemoveSpecialAbility(PROTAGONIST_ABILITY);
}

void AddTimedEffect(CGameSprite& creature, uint16_t opcode, int32_t duration) {
    CGameEffectBase record;
    record.m_opcode = opcode;
    record.m_param2 = 1;
    record.m_timing = CGameEffectBase::EFFECTTYPE_TIME;
    record.m_duration = duration;
    record.m_probability1 = 100;
    creature.AddEffect(CGameEffect::DecodeRecord(record), CGameAIBase::EFFECT_LIST_TIMED, true, false);
}

// ---- Steps of the AI step

void RestorePartyAllegiance(CGameSprite& creature) {
    if (!Game().IsPartyMember(creature.GetId())) return;
    CAIObjectType current = creature.GetAIType();
    for (CAIObjectType* type : {&current, &creature.m_liveTypeAI, &creature.m_startTypeAI}) {
        if (type->m_nEA < CAIObjectType::EA_NOTGOOD) type->m_nEA = CAIObjectType::EA_PC;
    }
    creature.SetAIType(current);
}

void FollowProtagonistToFixedArea(CGameSprite& creature) {
    const CScreenWorld& world = WorldScreen();
    if (!world.m_bProtagonistArrivedAR4000 || world.m_nProtagonistArrivalTicks >= ARRIVAL_WINDOW_TICKS) return;
    const int32_t id = creature.GetId();
    if (Game().GetProtagonist() == id || !Game().IsPartyMember(id) || !creature.GetArea()) return;
    if (creature.GetArea()->m_resRef == CResRef(FIXED_CAMPAIGN_AREA)) return;
    CAIAction leave(CAIAction::LEAVEAREALUA, FIXED_CAMPAIGN_ENTRY, (Rand() & 0x7FFF) >> 11, 0);
    leave.m_sString1 = FIXED_CAMPAIGN_AREA;
    leave.m_nFlags = 1;
    PostMessage(CMessageAddAction(std::move(leave), id, id));
}

// The item a creature kept from the pointer when it was written goes back to the pointer, but only to an empty one:
// the item on it now is the player's and must not be lost.
void HandBackCursorItem(CGameSprite& creature) {
    std::unique_ptr<CItem>& kept = creature.m_equipment.m_heldItem;
    if (!kept || !InSession() || !creature.IsControlledHere() || creature.m_aiStep.cursorItemHandedBack) return;
    CScreenInventory* screen = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineInventory() : nullptr;
    if (!screen || screen->GetHeldItem()) return;
    creature.m_aiStep.cursorItemHandedBack = true;
    screen->SetHeldItem(std::move(kept));
}

void RenewPartyAbilities(CGameSprite& creature) {
    if (static_cast<int32_t>(creature.GetKitMask()) < 0) {
        creature.AddKnownSpellMage("SPWI723", 6);
        creature.AddKnownSpellMage("SPWI222", 1);
        creature.AddKnownSpellMage("SPWI124", 0);
    }
    if (!Game().m_campaign.m_bExpansionPack) {
        creature.RemoveSpecialAbility(POCKET_PLANE_ABILITY);
        return;
    }
    if (Game().GetProtagonist() == creature.GetId()) {
        RemoveOldAbilities(creature);
        creature.AddSpecialAbility(PROTAGONIST_ABILITY, false);
        const CGameArea* area = creature.GetArea();
        const bool inPocketPlane = area && area->m_resRef == CResRef(POCKET_PLANE_AREA);
        if (Game().GetVariables().FindKey(POCKET_PLANE_GLOBAL) && !inPocketPlane)
            creature.AddSpecialAbility(POCKET_PLANE_ABILITY, false);
        return;
    }
    int counts[std::size(EXPANSION_ABILITIES)] = {};
    for (size_t i = 0; i < std::size(EXPANSION_ABILITIES); ++i)
        counts[i] = CountInnate(creature, EXPANSION_ABILITIES[i].old);
    RemoveOldAbilities(creature);
    for (size_t i = 0; i < std::size(EXPANSION_ABILITIES); ++i) {
        for (int n = 0; n < counts[i]; ++n) creature.AddSpecialAbility(EXPANSION_ABILITIES[i].renewed, false);
    }
}

void TakeFirstStep(CGameSprite& creature) {
    if (creature.m_update.firstAIStepDone || !creature.IsControlledHere()) return;
    creature.m_update.firstAIStepDone = true;
    if (!Game().IsPartyMember(creature.GetId())) return;
    creature.m_lastUpdate.fullUpdate = true;
    creature.m_network.m_bSendSpriteUpdate = true;
    RenewPartyAbilities(creature);
}

void StepDrawListMoves(CGameSprite& creature) {
    SpriteMembership& membership = creature.m_membership;
    if (membership.m_nPendingFront > 0) {
        --membership.m_nPendingFront;
        creature.MoveToFront();
    }
    if (membership.m_nPendingBack > 0) {
        --membership.m_nPendingBack;
        if (creature.GetVertListType() == CGameObject::LIST_BACK)
            creature.m_derivedStats.m_generalState |= STATE_SLEEPING;
        creature.MoveToBack();
    }
}

void CountDown(int32_t& counter) {
    if (counter > 0) --counter;
}
void CountDown(int16_t& counter) {
    if (counter > 0) --counter;
}

void EndStoreAndDialogStates(CGameSprite& creature) {
    if (!creature.IsControlledHere()) return;
    const int32_t id = creature.GetId();
    if (creature.m_talk.inStore && !g_pTavoshMivrel->IsActive(Screen::Store))
        PostMessage(CMessageSetInStore(false, id, id));
    if (creature.m_talk.inDialog && !InDialogInputMode())
        PostMessage(CMessageSetInDialog(false, CGameSprite::DIALOG_STATE_SPEAKER, id, id));
}

void SettleWalkingSequence(CGameSprite& creature) {
    if (!creature.m_movement.path.empty() || creature.m_pose.m_nSequence != CGameSprite::SEQ_WALK) return;
    if (creature.GetVertListType() == CGameObject::LIST_FLIGHT) return;
    if (creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID) != -1) return;
    creature.SetSequence(CGameSprite::SEQ_READY);
}

// The speed counter runs at the creature's pace: twice as often hasted, half as often slowed. Rounds are timed by it.
void AdvanceCounters(CGameSprite& creature) {
    const uint32_t tick = ++creature.m_nAITick;
    int32_t& speed = creature.m_nAITickTotal;
    const int32_t roundSlot = creature.GetId() % CGameAnimationType::ROUND_LENGTH;
    const CDerivedStats& stats = creature.GetActiveStats();
    if (stats.HasState(STATE_HASTED)) {
        if (tick % 2 == 0 || speed % CGameAnimationType::ROUND_LENGTH == roundSlot) ++speed;
    } else if (stats.HasState(STATE_SLOWED)) {
        const int32_t next = speed + 1;
        speed = next % CGameAnimationType::ROUND_LENGTH == roundSlot ? next : speed + 2;
    } else {
        ++speed;
    }
    CountDown(creature.m_update.readyPause);
    CountDown(creature.m_update.commandPause);
}

// Too many hostiles in one fight are held out of it a while, a few at a time: the option names how many may fight.
void LimitCrowd(CGameSprite& creature) {
    CGameArea* area = creature.GetArea();
    if (!area || creature.GetAIType().m_nEA < CAIObjectType::EA_EVILCUTOFF || creature.m_nVisibleTimer <= 0) return;
    if (Contains(GENDERS_NOT_HELD_BACK, creature.GetAIType().m_nGender)) return;
    if (Game().IsPartyMember(creature.GetId()) || creature.IsDead()) return;
    const bool sampled =
        creature.m_aiStep.sampledEveryFrame || ((UpdateCounter() ^ static_cast<uint32_t>(creature.GetId())) & 1) == 0;
    if (!sampled) return;

    AreaCensus& census = area->m_census;
    const int32_t limit = Options().m_nCrowdLimit;
    const int32_t fighting = census.m_nHostilesLastPeriod + census.m_nHostilesPeriodBefore - census.m_nMazedThisPeriod;
    if (limit != 0 && limit < fighting && area->m_music.m_nBattleSongCounter > 0 &&
        creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_IMMUNETOSEQUESTER) == 0) {
        ++census.m_nMazedThisPeriod;
        AddTimedEffect(creature, OPCODE_MAZE, CROWD_MAZE_TICKS);
        AddTimedEffect(creature, OPCODE_IMMUNITY_TO_SEQUESTER, CROWD_IMMUNITY_TICKS);
    } else {
        ++census.m_nHostilesThisPeriod;
    }
}

bool WaitsInConversation(const CGameSprite& creature) {
    return creature.m_talk.m_nDialogWait > 0 && creature.GetAIType().m_nEA < CAIObjectType::EA_EVILCUTOFF &&
           creature.m_talk.m_bAllowDialogInterrupt &&
           creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_IGNOREDIALOGPAUSE) == 0;
}

void RefreshDialogWait(CGameSprite& creature) {
    if (!Game().IsPartyMember(creature.GetId())) return;
    const int32_t id = creature.GetId();
    if (Game().m_gameSave.m_mode == CGameSave::MODE_DIALOG_ANSWERING) {
        if (creature.m_talk.m_nDialogWait <= 1)
            PostMessage(CMessageSetDialogWait(CGameSprite::DIALOG_WAIT, NO_OBJECT, id, id));
    } else {
        PostMessage(CMessageSetDialogWait(0, NO_OBJECT, id, id));
    }
}

// Standing in a conversation: ready, turned to the one it waits for, going nowhere.
void HoldForConversation(CGameSprite& creature) {
    creature.EndMoraleFailure();
    --creature.m_talk.m_nDialogWait;
    const int32_t id = creature.GetId();
    if (!Contains(SEQUENCES_KEPT_IN_DIALOG, creature.m_pose.m_nSequence))
        PostMessage(CMessageSetSequence(CGameSprite::SEQ_READY, id, id));
    if (const CGameObject* partner = FindObject(creature.m_talk.m_nDialogWaitId)) {
        const bool turns = (creature.m_baseStats.m_extraFlags & CCreatureFileHeader::EXTRA_NO_DIALOG_TURN) == 0;
        if (turns && creature.m_pose.m_nDirection != creature.GetDirection(partner->GetPos()))
            PostMessage(CMessageSetDirection(partner->GetPos(), id, id));
    }
    if (!creature.m_movement.path.empty()) PostMessage(CMessageDropPath(id, id));
}

bool IsHeld(const CGameSprite& creature) {
    const CDerivedStats& stats = creature.GetActiveStats();
    return stats.GetAtOffset(CDerivedStats::OFFSET_HELD) != 0 ||
           stats.GetAtOffset(CDerivedStats::OFFSET_CASTERHOLD) != 0 || stats.HasState(STATE_STONE | STATE_FROZEN);
}

bool IsStoppedInTime(const CGameSprite& creature) {
    const TimeStopState& stop = Game().m_timeStop;
    return stop.IsActive() && stop.casterId != creature.GetId() &&
           creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) == 0;
}

void TakeImprisonedStep(CGameSprite& creature) {
    AdvanceCounters(creature);
    creature.ProcessEffectList(true);
}

bool InterruptsDisabled(const CGameSprite& creature) { return (creature.m_baseStats.m_flags & FLAG_NO_INTERRUPT) != 0; }

// Set when scripts queue a new response, or the player gives the creature an order.
bool TakesNextActionNow(const CGameSprite& creature) { return creature.m_bInterruptRequested; }

void TakeNextAction(CGameSprite& creature) {
    creature.SetCurrAction(creature.GetNextAction());
    creature.m_bInterruptRequested = false;
}

// A new order that takes over between steps stops the walk of the action it replaces, as that action's own step would:
// a path left behind carries the creature on under whatever it was told to do instead.
void TakeOrderedAction(CGameSprite& creature) {
    const int32_t id = creature.GetId();
    if (!creature.m_movement.path.empty()) PostMessage(CMessageDropPath(id, id));
    TakeNextAction(creature);
}

// While the clock stands the creature only keeps its targets, takes up what it was ordered and runs what is instant.
void TakePausedStep(CGameSprite& creature) {
    const bool noInterrupt = InterruptsDisabled(creature);
    const SpriteUpdate& update = creature.m_update;
    std::list<CAIAction>& queue = creature.m_queuedActions;
    const bool takeNext = TakesNextActionNow(creature);
    if (!takeNext || noInterrupt || (update.readyPause <= 0 && update.commandPause <= 0)) {
        creature.ResolvePausedAction(creature.m_curAction, queue.begin());
    } else if (!queue.empty()) {
        creature.ResolvePausedAction(queue.front(), std::next(queue.begin()));
    }
    if (takeNext && !noInterrupt) {
        TakeOrderedAction(creature);
    } else if (creature.IsIdle() && !queue.empty()) {
        TakeNextAction(creature);
    }

    bool instant = CGameAIBase::IsActionInstant(creature.m_curAction.m_nActionID);
    // Engine mode 3 lets those in the conversation act on while it holds the world still.
    const CGameDialogSprite* conversation = WorldScreen().m_pDialog;
    if (IsCampaignMode() && conversation && conversation->IsAParticipant(creature.GetId())) {
        creature.DoAction(true);
        instant = CGameAIBase::IsActionInstant(creature.m_curAction.m_nActionID);
    }
    if (IsLeavingByScriptInSession(creature.m_curAction)) return;
    if (instant) creature.DoAction(false);
}

// One step of the current action and, while each one ends, of the instant one that follows it. A step that ran nothing
// ends the chain: a dead or sleeping creature's instant action that may not run would be offered again forever.
void ChainInstants(CGameSprite& creature, bool checkIdle) {
    while (true) {
        const uint32_t started = creature.m_nActionsStarted;
        creature.DoAction(checkIdle);
        const int16_t result = creature.m_nActionResult;
        if (result == CGameAIBase::ACTION_NORMAL || result == CGameAIBase::ACTION_INTERRUPTABLE) return;
        if (creature.m_nActionsStarted == started || creature.IsIdle()) return;
        if (!CGameAIBase::IsActionInstant(creature.m_curAction.m_nActionID)) return;
        if (IsLeavingByScriptInSession(creature.m_curAction)) return;
    }
}

// Its morale, a conversation it waits in, or its scripts decide what it does; then its effects run. The effect pass's
// answer, which is 0 when nothing more may happen this step.
int Think(CGameSprite& creature) {
    if (!creature.IsDead() && !creature.CheckMorale()) {
        creature.DoMoraleFailure();
        return creature.ProcessEffectList(true);
    }
    if (WaitsInConversation(creature) && !creature.GetActiveStats().HasState(STATE_SLEEPING)) {
        HoldForConversation(creature);
        return creature.ProcessEffectList(true);
    }
    creature.EndMoraleFailure();
    const auto id = static_cast<uint32_t>(creature.GetId());
    if (creature.m_nAITick % TICKS_PER_SECOND == id % TICKS_PER_SECOND) creature.CheckTimers(1);
    if (!creature.SpecialStateProcessing()) {
        creature.CheckBerserkActive();
        creature.CheckModal();
        if (creature.m_update.readyPause > 0 || creature.m_update.commandPause > 0) creature.ClearTriggers();
        creature.MainActionPicking();
    }
    // A modal state that walking ends is looked at again once the creature sets off.
    if (creature.m_modalMoveCheck && !creature.m_movement.path.empty()) {
        creature.m_modalMoveCheck = false;
        creature.m_rebuild.m_bEffectsChanged = true;
    }
    const int effects = creature.ProcessEffectList(true);
    if (!IsCampaignMode()) creature.CheckSleeping();
    return effects;
}

void TakeRunningStep(CGameSprite& creature) {
    LimitCrowd(creature);
    AdvanceCounters(creature);
    RefreshDialogWait(creature);
    creature.CheckHappiness();
    creature.CheckExpiredWeapons();
    creature.CheckVisualRange();
    creature.CheckCutSceneStateOverride();

    creature.m_aiStep.passRanInstants = false;
    if (Think(creature) == 0 || !creature.GetVertListPos()) return;
    if (WaitsInConversation(creature)) return;
    if (creature.IsDead()) return creature.ResolveInstants(true);
    if (IsHeld(creature) || IsStoppedInTime(creature) ||
        creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_SUMMONDISABLEACTION) != 0)
        return creature.ResolveInstants(false);
    // As after the instants of the loop below, the action behind those of the script pass waits for the next step, and
    // what they sent, such as an item given, has arrived when it starts: else a response would run one way or the other
    // by the tick on which the creature's id lets its scripts pass.
    if (creature.m_aiStep.passRanInstants && !CGameAIBase::IsActionInstant(creature.m_curAction.m_nActionID)) return;
    ChainInstants(creature, true);
}

}  // namespace

void CGameSprite::ProcessAI() {
    RestorePartyAllegiance(*this);
    FollowProtagonistToFixedArea(*this);
    HandBackCursorItem(*this);
    TakeFirstStep(*this);
    StepDrawListMoves(*this);
    CountDown(m_feedback.slowed.countdown);
    CountDown(m_feedback.stopped.countdown);
    FloatingHP(false, 75, 75);
    SynchLastObjects();
    RestoreActiveAI();
    CheckExtraDestruction();
    ArenaSetUp();
    CheckPuppetMaster();
    EndStoreAndDialogStates(*this);
    if (Game().GetProtagonist() == m_nId && !Game().m_campaign.multiplayerGame &&
        m_talk.m_dialog == CResRef(MULTIPLAYER_PROTAGONIST_DIALOG))
        m_talk.m_dialog = {};
    if (!m_presence.m_bActiveImprisonment) CheckCutSceneStateOverride();
    if (m_update.readyPause > 0 || (IsIdle() && m_queuedActions.empty())) m_baseStats.m_flags &= ~FLAG_NO_INTERRUPT;
    CountDown(m_aiStep.m_damageCryDelay);
    CheckMoveForCutScenes();
    m_aiStep.randomValue = ((Rand() & 0x7FFF) * 0x7FFF) >> 15;

    if (CheckForDead()) return;
    SettleWalkingSequence(*this);
    if (m_presence.m_bSelected && !Orderable(false)) {
        Unselect();
        Game().SelectToolbar();
    }
    if (!IsControlledHere()) return;

    CheckDialogWait();
    CheckForDialogWaitCancel();
    NullActionProcess();
    MultiplayerUpdate();
    ReplayFeedback();
    if (Game().m_worldTime.m_bActive) {
        CheckFatigue();
        if (Game().m_worldTime.m_bActive) CountDown(m_update.m_unselectableTime);
    }
    ContingencyCheck();

    if (!Game().m_worldTime.m_bActive) return TakePausedStep(*this);
    if (!m_presence.m_bActive || !m_presence.m_bActiveAI) {
        if (!m_presence.m_bActiveImprisonment) return TakeImprisonedStep(*this);
        if (m_presence.m_bActiveAI) return;
        AdvanceCounters(*this);
        MainActionPicking();
        return ResolveInstants(true);
    }
    if (!m_presence.m_bActiveImprisonment) return TakeImprisonedStep(*this);
    TakeRunningStep(*this);
}

// ---- Services of the AI step

bool CGameSprite::CheckForDead() {
    const bool dead = IsDead();
    SpriteAIStep& update = m_aiStep;
    if (dead && m_pose.m_nSequence != SEQ_DIE && m_pose.m_nSequence != SEQ_TWITCH && update.twitchWhenDead) {
        SetSequence(SEQ_TWITCH);
        if (m_pose.m_nSequence != SEQ_TWITCH) update.twitchWhenDead = false;
    }
    if (update.deathCountdown > 1 && dead) {
        --update.deathCountdown;
        m_rebuild.m_bEffectsChanged = true;
    } else {
        update.deathCountdown = 0;
    }
    if (m_pArea || !dead) return false;

    if (ProcessEffectList(true) == 0) return true;
    const bool instant =
        IsActionInstant(m_curAction.m_nActionID) || (update.instantInCutScene && Game().m_gameSave.InCutScene());
    if (instant && !IsLeavingByScriptInSession(m_curAction)) {
        ChainInstants(*this, false);
    } else {
        TakeNextAction(*this);
    }
    return true;
}

bool CGameSprite::CheckDialogWait() {
    const int16_t announced = m_action.announcedAction;
    const bool ends = Contains(ACTIONS_ENDING_DIALOG_WAIT, m_curAction.m_nActionID) ||
                      Contains(ACTIONS_ENDING_DIALOG_WAIT, announced) ||
                      Contains(ANNOUNCED_ACTIONS_ENDING_DIALOG_WAIT, announced);
    const bool kept = !m_presence.m_bEscapingArea && !ends && (AllowSpecialStates() || m_talk.inDialog);
    if (!kept) m_talk.m_nDialogWait = 0;
    return m_talk.m_nDialogWait > 0;
}

void CGameSprite::CheckForDialogWaitCancel() {
    if (m_talk.m_nDialogWait <= 0) return;
    const bool attacked = std::ranges::any_of(m_pendingTriggers, [](const CAITrigger& trigger) {
        return trigger.m_nTriggerID == CAITrigger::ATTACKEDBY || trigger.m_nTriggerID == CAITrigger::HITBY;
    });
    if (attacked) m_talk.m_nDialogWait = 0;
}

void CGameSprite::NullActionProcess() {
    if (!IsIdle()) return;
    if (!m_queuedActions.empty()) {
        TakeNextAction(*this);
        if (!IsIdle()) return;
    }
    m_bScriptsHeld = false;
    m_update.commandPause = 0;
}

void CGameSprite::MainActionPicking() {
    SpriteUpdate& update = m_update;
    const bool force =
        update.readyPause > 0 || update.commandPause > 0 || (m_aiStep.partyOrderBits & PARTY_ORDER_BITS) != 0;
    const bool due = m_nAITick % REACTION_RATE == static_cast<uint32_t>(m_nId) % REACTION_RATE || m_bForceScriptPass;
    if (due) {
        m_bForceScriptPass = false;
        if (IsDead() && !update.scriptPassSinceAction) {
            if (!IsIdle()) return;
        } else {
            ++m_nScriptPasses;
            update.scriptPassSinceAction = true;
            if (!IsIdle() && !m_bNewTrigger && m_nSkippedPasses < MAX_NONALERT_PERIOD && m_nTriggerZezar <= 0 &&
                !OnScreen(false)) {
                ++m_nSkippedPasses;
            } else if (GetActiveStats().HasState(STATE_CHARMED) && m_nSkippedPasses <= 4) {
                ++m_nSkippedPasses;
            } else {
                if (IsDead()) update.scriptPassSinceAction = false;
                if (!m_pendingTriggers.empty()) m_nTriggerZezar = MAX_ALERT_PERIOD;
                m_bNewTrigger = false;
                ProcessPendingTriggers(force);
                if (m_nTriggerZezar > 0) --m_nTriggerZezar;
                m_nSkippedPasses = 0;
            }
            update.readyPause = update.commandPause = 0;
            if (!IsIdle()) return;
        }
    } else if (!IsIdle()) {
        return;
    }
    if (IsIdle() && !m_queuedActions.empty()) TakeNextAction(*this);
}

void CGameSprite::ResolveInstants(bool takeNext) {
    const bool instant =
        IsActionInstant(m_curAction.m_nActionID) || (m_aiStep.instantInCutScene && Game().m_gameSave.InCutScene());
    if (instant && !IsLeavingByScriptInSession(m_curAction)) {
        ChainInstants(*this, false);
    } else if (takeNext) {
        TakeNextAction(*this);
    }
}

void CGameSprite::ProcessPendingTriggers(bool overrideOnly) {
    if (m_bScriptsHeld || Game().m_scene.cutScene || !AllowSpecialStates() ||
        GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_SUMMONDISABLEACTION) != 0 || InterruptsDisabled(*this))
        return;
    if (g_engineMode == 1 && m_update.m_unselectableTime > 0 && (m_update.m_unselectableFlags & 1) == 0) {
        const bool exempt =
            m_nObjectType == TYPE_SPRITE && Game().IsPartyMember(m_nId) && m_szScriptName.View() == "Dodaz";
        if (!exempt) return;
    }
    if (m_bNoInterrupt || m_talk.inDialog) return;
    if (TakesNextActionNow(*this)) TakeOrderedAction(*this);
    const uint32_t started = m_nActionsStarted;
    ResolveInstants(false);
    if (m_nActionsStarted != started) m_aiStep.passRanInstants = true;
    CGameAIBase::ProcessPendingTriggers(overrideOnly);
}
