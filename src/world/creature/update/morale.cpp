// What governs a creature in place of its scripts: a rage, confusion, charm or the state that cancels its actions; a
// broken morale that makes it panic, flee or rage until it holds again; sleep; and the cut-scenes and exits that lift
// whatever would keep a scripted move from running.
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/movement_messages.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr int32_t FOREVER = 0x7FFFFFFF;
constexpr CPoint NO_POINT = {-1, -1};
constexpr int32_t CAMPAIGN_CONFUSION_PERIOD = 75;
constexpr uint16_t OPCODE_CONFUSION = 128;
constexpr uint16_t OPCODE_CAMPAIGN_BEWILDERED = 110;
constexpr int32_t BEWILDERED_PARAMETER = 8;
constexpr int32_t CONFUSION_DEFAULT_DURATION = 10;
constexpr uint16_t OPCODE_BERSERK_STAGE2 = 247;
constexpr int32_t BERSERK_STAGE2_DURATION = 45;
constexpr uint32_t SPELL_STATE_KEEPS_STANDING = 249;

// Morale breaks in one of three ways, by a 15-bit roll: panic below, a rage above, and flight between.
constexpr int32_t MORALE_PANIC_BELOW = 3277;
constexpr int32_t MORALE_BERSERK_ABOVE = 29491;

// The states a cut-scene lifts, each of which marks the override as done.
constexpr uint32_t STATES_LIFTED_BY_OVERRIDE[] = {STATE_SLEEPING, STATE_HELPLESS, STATE_STUNNED, STATE_PANIC,
                                                  STATE_BERSERK,  STATE_CHARMED,  STATE_BLIND,   STATE_CONFUSED};
constexpr const char* SPELL_SOURCE_OVERRIDDEN = "SPIN823";
constexpr const char* SPELL_OVERRIDE_CURE = "SPMDSLAY";
constexpr const char* PROTAGONIST_ABILITY = "SPIN822";
constexpr int16_t OPCODE_LEAVEAREA_350 = 350;

CAIAction Action(int16_t id, int32_t first = 0, int32_t second = 0) { return CAIAction(id, NO_POINT, first, second); }

// The action takes the place of all the creature meant to do.
void ReplaceAction(CGameSprite& creature, const CAIAction& action) {
    creature.ClearActions(false);
    creature.DropPath();
    creature.m_bInterruptRequested = true;
    creature.AddAction(action);
}

void StopActing(CGameSprite& creature) {
    if (!creature.IsIdle()) ReplaceAction(creature, CAIAction::NULL_ACTION);
}

bool IsRoundTick(const CGameSprite& creature, int32_t period) {
    return creature.m_nAITick % static_cast<uint32_t>(period) == static_cast<uint32_t>(creature.GetId() % period);
}

CAIAction AgainstAnyone(int16_t id) {
    CAIAction action = Action(id);
    action.m_target = CAIObjectType::ANYONE;
    return action;
}

// Engine mode 3: the first pick of confusion trades it for a bewilderment of the same length, and a stroll.
CAIAction BewilderCampaign(CGameSprite& creature) {
    int32_t timing = 0;
    int32_t duration = CONFUSION_DEFAULT_DURATION;
    if (const CGameEffect* confusion = creature.m_timedEffectList.GetTypeOnList(OPCODE_CONFUSION)) {
        timing = confusion->m_timing;
        duration = confusion->m_duration;
    }
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_CAMPAIGN_BEWILDERED);
    record.param2 = BEWILDERED_PARAMETER;
    record.timing = static_cast<uint16_t>(timing);
    record.duration = duration;
    creature.AddEffect(CGameEffect::DecodeEffect(record, creature.GetPos(), creature.GetId()),
                       CGameAIBase::EFFECT_LIST_TIMED, true, false);
    creature.GetActiveStats().m_generalState &= ~STATE_CONFUSED;
    creature.m_baseStats.m_generalState &= ~STATE_CONFUSED;
    creature.m_timedEffectList.RemoveAllOfType(&creature, OPCODE_CONFUSION);
    return Action(CAIAction::RANDOMWALK, FOREVER);
}

// A new random act once a round; a pick of doing nothing leaves the creature idle.
std::optional<CAIAction> PickConfusedAct(CGameSprite& creature) {
    const int k = ((Rand() & 0x7FFF) * 5) >> 14;
    if (!IsCampaignMode()) {
        if (k <= 2) return Action(CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA, FOREVER);
        if (k <= 5) return std::nullopt;
        return AgainstAnyone(CAIAction::GROUPATTACK);
    }
    switch (k) {
        case 0: return BewilderCampaign(creature);
        case 6: return AgainstAnyone(CAIAction::ATTACK);
        case 7: return AgainstAnyone(CAIAction::GROUPATTACK);
        case 8: return AgainstAnyone(CAIAction::RUNNINGATTACK);
        case 9: return std::nullopt;
        default: return Action(CAIAction::RANDOMTURN, FOREVER);
    }
}

void BeConfused(CGameSprite& creature) {
    const int32_t period = IsCampaignMode() ? CAMPAIGN_CONFUSION_PERIOD : CGameAnimationType::ROUND_LENGTH;
    if (!IsRoundTick(creature, period)) return;
    if (const std::optional<CAIAction> act = PickConfusedAct(creature)) {
        ReplaceAction(creature, *act);
    } else {
        StopActing(creature);
    }
}

// A charmed creature of a good side fights the good while its allegiance is the enemy's; as a charmed party member it
// only stands. False when the charm does not govern it.
bool BeCharmed(CGameSprite& creature) {
    if (!creature.GetActiveStats().HasState(STATE_CHARMED) ||
        creature.m_startTypeAI.m_nEA > CAIObjectType::EA_GOODCUTOFF)
        return false;
    const uint8_t allegiance = creature.GetAIType().m_nEA;
    if (allegiance == CAIObjectType::EA_ENEMY) {
        const CAIAction& current = creature.m_curAction;
        if (current.OfType(CAIAction::ATTACKREEVALUATE) && current.m_target.m_nEA <= CAIObjectType::EA_GOODCUTOFF)
            return true;
        CAIAction attack(CAIAction::ATTACKREEVALUATE, NO_POINT, 10, -1);
        attack.m_target = CAIObjectType();
        attack.m_target.m_nEA = CAIObjectType::EA_GOODCUTOFF;
        ReplaceAction(creature, attack);
        return true;
    }
    if (allegiance == CAIObjectType::EA_CHARMEDPC) {
        StopActing(creature);
        return true;
    }
    return false;
}

// True when one of the states governs the creature, having set its action.
bool GovernBySpecialState(CGameSprite& creature) {
    const CDerivedStats& stats = creature.GetActiveStats();
    if (stats.HasState(STATE_BERSERK) && creature.m_update.berserkActive) {
        creature.CheckBerserkActive();
        if (!creature.m_curAction.OfType(CAIAction::ATTACK) && !creature.m_curAction.OfType(CAIAction::BERSERK))
            ReplaceAction(creature, Action(CAIAction::BERSERK, FOREVER));
        return true;
    }
    if (stats.HasState(STATE_FEEBLEMINDED)) {
        StopActing(creature);
        return true;
    }
    if (!stats.HasState(STATE_CONFUSED)) return BeCharmed(creature);
    BeConfused(creature);
    return true;
}

bool IsPartyExit(const CAIAction& action) {
    return action.OfType(CAIAction::LEAVEAREA) || action.OfType(CAIAction::LEAVEAREANAME) ||
           action.OfType(CAIAction::LEAVEAREALUA) || action.OfType(OPCODE_LEAVEAREA_350);
}

bool OverrideApplies(const CGameSprite& creature) {
    const CScreenWorld& world = WorldScreen();
    return Game().m_scene.afterCutSceneTicks >= 1 || (world.m_bStateOverride && world.m_nStateOverrideTicks <= 0) ||
           (Game().IsPartyMember(creature.GetId()) && IsPartyExit(creature.m_curAction));
}

bool HasEffectFrom(const CGameEffectList& list, const CResRef& source) {
    for (const auto& effect : list) {
        if (effect->m_sourceRes == source) return true;
    }
    return false;
}

// A party member that a scene releases loses the spell that held it, and is cured of what it did.
void ReleaseFromOverriddenSpell(CGameSprite& creature) {
    if (!HasEffectFrom(creature.m_timedEffectList, SPELL_SOURCE_OVERRIDDEN)) return;
    creature.FireSpell(SPELL_OVERRIDE_CURE, &creature);
    creature.m_timedEffectList.RemoveAllEffectsFromSourceRes(&creature, SPELL_SOURCE_OVERRIDDEN);
    creature.RemoveSpecialAbility(PROTAGONIST_ABILITY);
    creature.AddSpecialAbility(PROTAGONIST_ABILITY, false);
}

}  // namespace

bool CGameSprite::SpecialStateProcessing() {
    SpriteUpdate& update = m_update;
    const bool allowed = AllowSpecialStates();
    if (allowed && GovernBySpecialState(*this)) {
        update.specialState = true;
        ApplyTriggers();
        return true;
    }
    if (!allowed || !update.specialState) return false;
    // The step after a state ends drops what the state had it do.
    update.specialState = false;
    StopActing(*this);
    ApplyTriggers();
    return true;
}

// Every way builds an action of its own: nothing that another creature left behind may ride along with it.
void CGameSprite::DoMoraleFailure() {
    SpriteUpdate& update = m_update;
    if (update.moraleFailure) return;
    update.moraleFailure = true;
    if (IsControlledHere()) m_network.m_bSendSpriteUpdate = true;
    PlaySound(SOUND_MORALE, true, false, false);

    const int32_t roll = Rand() & 0x7FFF;
    CAIAction action;
    if (roll < MORALE_PANIC_BELOW) {
        FeedBack(FEEDBACK_MORALEFAILURE_PANIC, 0, 0, 0, UINT32_MAX, 0, {});
        action = Action(CAIAction::PANIC, 0, -1);
        m_baseStats.m_generalState |= STATE_PANIC;
    } else if (roll > MORALE_BERSERK_ABOVE) {
        FeedBack(FEEDBACK_MORALEFAILURE_BERSERK, 0, 0, 0, UINT32_MAX, 0, {});
        update.berserkActive = true;
        action = Action(CAIAction::BERSERK, FOREVER, 0);
    } else {
        FeedBack(FEEDBACK_MORALEFAILURE_RUN, 0, 0, 0, UINT32_MAX, 0, {});
        action = Action(CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA, FOREVER, 0);
        m_baseStats.m_generalState |= STATE_PANIC;
    }
    ClearActions(false);
    m_bInterruptRequested = true;
    AddAction(action);
}

void CGameSprite::EndMoraleFailure() {
    if (!m_update.moraleFailure) return;
    m_update.moraleFailure = false;
    if (IsControlledHere()) m_network.m_bSendSpriteUpdate = true;
    ClearActions(false);
    PostMessage(CMessageDropPath(m_nId, m_nId));
    SetCurrAction(GetNextAction());
    m_baseStats.m_generalState &= ~STATE_PANIC;
    GetActiveStats().m_generalState &= ~STATE_PANIC;
}

void CGameSprite::CheckBerserkActive() {
    bool& active = m_update.berserkActive;
    if (!AllowSpecialStates()) {
        active = false;
        return;
    }
    if (GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_BERSERKSTAGE2) != 0) {
        active = true;
        return;
    }
    if (!m_pArea) {
        active = false;
        return;
    }
    if (!IsRoundTick(*this, CGameAnimationType::ROUND_LENGTH)) return;
    if (m_nVertListType != LIST_FRONT) {
        active = false;
        return;
    }
    const CAIObjectType enemy = GetAIType().GetEnemyOf();
    const ObjectQuery query = {.type = enemy,
                               .range = GetVisualRange(),
                               .terrain = GetVisibleTerrainTable(),
                               .checkSight = true,
                               .seeInvisible = GetCanSeeInvisible()};
    active = m_pArea->GetNearest(m_nId, query) != NO_OBJECT;
}

bool CGameSprite::CheckForBerserkStage2() {
    if (!IsRoundTick(*this, CGameAnimationType::ROUND_LENGTH)) return false;
    const CDerivedStats& stats = GetActiveStats();
    if (stats.GetAtOffset(CDerivedStats::OFFSET_BERSERKSTAGE1) == 0 ||
        stats.GetAtOffset(CDerivedStats::OFFSET_BERSERKSTAGE2) != 0)
        return false;
    CGameEffectBase record;
    record.m_opcode = OPCODE_BERSERK_STAGE2;
    record.m_param2 = 1;
    record.m_timing = CGameEffectBase::EFFECTTYPE_EXPIRE;
    record.m_duration = BERSERK_STAGE2_DURATION;
    AddEffect(CGameEffect::DecodeRecord(record), EFFECT_LIST_TIMED, true, false);
    return true;
}

void CGameSprite::CheckSleeping() {
    uint32_t& state = m_derivedStats.m_generalState;
    if ((state & (STATE_SLEEPING | STATE_DEAD)) == 0 && m_nVertListType == LIST_BACK && !m_presence.m_bHoldList) {
        // Awake, it gets up: MoveToFront takes only a sleeper off the ground.
        state |= STATE_SLEEPING;
        MoveToFront();
        state &= ~STATE_SLEEPING;
    }
    if ((state & STATE_SLEEPING) == 0) return;
    if (m_nVertListType != LIST_BACK && m_membership.m_nPendingBack <= 0 &&
        !GetActiveStats().GetSpellState(SPELL_STATE_KEEPS_STANDING))
        MoveToBack();
    if (m_pose.m_nSequence != SEQ_SLEEP) PostMessage(CMessageSetSequence(SEQ_SLEEP, m_nId, m_nId));
}

void CGameSprite::CheckCutSceneStateOverride() {
    SpriteUpdate& update = m_update;
    if (!OverrideApplies(*this)) {
        if (update.cutSceneOverrideDone) m_rebuild.m_bEffectsChanged = true;
        update.cutSceneOverrideDone = false;
        return;
    }
    const bool member = Game().IsPartyMember(m_nId);
    if (!update.cutSceneOverrideDone && member) {
        update.cutSceneOverrideDone = true;
        ReleaseFromOverriddenSpell(*this);
    }

    CDerivedStats& stats = m_derivedStats;
    for (int16_t hold : {CDerivedStats::OFFSET_HELD, CDerivedStats::OFFSET_CASTERHOLD}) {
        if (stats.GetAtOffset(hold) == 0) continue;
        stats.SetAtOffset(hold, 0);
        update.cutSceneOverrideDone = true;
        ++m_rebuild.pendingReruns;
    }
    for (uint32_t lifted : STATES_LIFTED_BY_OVERRIDE) {
        if ((stats.m_generalState & lifted) == 0) continue;
        stats.m_generalState &= ~lifted;
        update.cutSceneOverrideDone = true;
    }
    if (!stats.m_immunityAIType.empty()) {
        stats.m_immunityAIType.ClearAll();
        update.cutSceneOverrideDone = true;
    }
    if (stats.m_generalState & STATE_NONDETECTION) {
        stats.m_generalState &= ~STATE_NONDETECTION;
        update.cutSceneOverrideDone = true;
    }
    if (member && !m_presence.m_bActiveImprisonment && Game().m_scene.partyDeathTicks <= 0) {
        SetActiveImprisonment(true);
        update.cutSceneOverrideDone = true;
    }
}
