#include <set>

#include "foundation/random.h"
#include "net/messages/message_handler.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"

namespace {

using SpecialStates = CreatureTest;

const CAIAction& Queued(const CGameSprite& creature) { return creature.m_queuedActions.front(); }

// Each way of breaking builds its own action: panic, a rage or flight, with nothing left over from elsewhere.
TEST_F(SpecialStates, BrokenMoraleClearsTheQueueAndPanicsRagesOrFlees) {
    std::set<int16_t> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        creature.AddAction(MakeAction(CAIAction::MOVETOPOINT));
        creature.AddAction(MakeAction(CAIAction::WAIT));
        SeedRandom(seed);
        creature.DoMoraleFailure();
        ASSERT_EQ(creature.m_queuedActions.size(), 1u);
        const CAIAction& action = Queued(creature);
        EXPECT_EQ(action.m_target, CAIObjectType()) << seed;
        EXPECT_EQ(action.m_ptDest, CPoint(-1, -1));
        EXPECT_TRUE(creature.m_bInterruptRequested);
        const bool panicked = (creature.m_baseStats.m_generalState & STATE_PANIC) != 0;
        switch (action.m_nActionID) {
            case CAIAction::PANIC:
                EXPECT_EQ(action.m_nParam1, 0);
                EXPECT_EQ(action.m_nParam2, -1);
                EXPECT_TRUE(panicked);
                break;
            case CAIAction::BERSERK:
                EXPECT_EQ(action.m_nParam1, 0x7FFFFFFF);
                EXPECT_TRUE(creature.m_update.berserkActive);
                EXPECT_FALSE(panicked);
                break;
            case CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA:
                EXPECT_EQ(action.m_nParam1, 0x7FFFFFFF);
                EXPECT_TRUE(panicked);
                break;
            default: ADD_FAILURE() << action.m_nActionID;
        }
        seen.insert(action.m_nActionID);

        // A second failure while the first lasts changes nothing; its end takes the panic away.
        creature.DoMoraleFailure();
        EXPECT_EQ(creature.m_queuedActions.size(), 1u);
        creature.EndMoraleFailure();
        EXPECT_FALSE(creature.m_update.moraleFailure);
        EXPECT_EQ(creature.m_baseStats.m_generalState & STATE_PANIC, 0u);
        creature.Destroy();
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SpecialStates, ACharmedCreatureOfTheGoodSideFightsTheGoodOrStands) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    creature.m_startTypeAI.m_nEA = CAIObjectType::EA_ALLY;
    creature.m_derivedStats.m_generalState = STATE_CHARMED;
    creature.SetCurrAction(MakeAction(CAIAction::MOVETOPOINT));
    EXPECT_TRUE(creature.SpecialStateProcessing());
    const CAIAction& attack = Queued(creature);
    EXPECT_EQ(attack.m_nActionID, CAIAction::ATTACKREEVALUATE);
    EXPECT_EQ(attack.m_nParam1, 10);
    EXPECT_EQ(attack.m_nParam2, -1);
    EXPECT_EQ(attack.m_target.m_nEA, CAIObjectType::EA_GOODCUTOFF);

    // Re-evaluating already, it is left to it.
    creature.SetCurrAction(creature.GetNextAction());
    EXPECT_TRUE(creature.SpecialStateProcessing());
    EXPECT_TRUE(creature.m_queuedActions.empty());

    // As the player's charmed creature it only stops.
    CAIObjectType type = creature.GetAIType();
    type.m_nEA = CAIObjectType::EA_CHARMEDPC;
    creature.SetAIType(type);
    EXPECT_TRUE(creature.SpecialStateProcessing());
    EXPECT_TRUE(Queued(creature).OfType(CAIAction::NO_ACTION));

    // Once the charm is gone, the next step drops what it left, and the one after is the creature's own again.
    creature.m_derivedStats.m_generalState = 0;
    creature.m_queuedActions.clear();
    creature.SetCurrAction(MakeAction(CAIAction::WAIT));
    EXPECT_TRUE(creature.SpecialStateProcessing());
    EXPECT_FALSE(creature.m_update.specialState);
    EXPECT_FALSE(creature.SpecialStateProcessing());
}

// A rage that has someone to fight attacks; the state that cancels actions only stops what the creature does.
TEST_F(SpecialStates, ARageAttacksAndTheCancellingStateStops) {
    struct Case {
        uint32_t state;
        int16_t current;
        int16_t queued;  // NO_ACTION for none
    };
    const Case cases[] = {
        {STATE_BERSERK, CAIAction::MOVETOPOINT, CAIAction::BERSERK},
        {STATE_BERSERK, CAIAction::ATTACK, CAIAction::NO_ACTION},
        {STATE_FEEBLEMINDED, CAIAction::MOVETOPOINT, CAIAction::NO_ACTION},
        {STATE_FEEBLEMINDED, CAIAction::NO_ACTION, CAIAction::NO_ACTION},
    };
    for (const Case& test : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        creature.m_nAITick = static_cast<uint32_t>(creature.GetId()) + 1;  // not its round tick: the rage holds
        creature.m_update.berserkActive = true;
        creature.m_derivedStats.m_generalState = test.state;
        creature.SetCurrAction(MakeAction(test.current));
        EXPECT_TRUE(creature.SpecialStateProcessing()) << test.state << " " << test.current;
        const bool replaced = test.current != CAIAction::NO_ACTION && test.current != CAIAction::ATTACK;
        ASSERT_EQ(creature.m_queuedActions.size(), replaced ? 1u : 0u) << test.state << " " << test.current;
        if (replaced) {
            EXPECT_EQ(Queued(creature).m_nActionID, test.queued);
            EXPECT_EQ(Queued(creature).m_nParam1, test.queued == CAIAction::BERSERK ? 0x7FFFFFFF : 0);
        }
        creature.Destroy();
    }
}

// On its round tick a raging creature in the open looks for an enemy in sight; the rage's second stage needs none.
TEST_F(SpecialStates, ARageIsActiveWhileAnEnemyIsInSight) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {100, 100});
    const auto check = [&] {
        creature.m_nAITick = static_cast<uint32_t>(creature.GetId());
        creature.CheckBerserkActive();
        return creature.m_update.berserkActive;
    };
    EXPECT_FALSE(check());
    CGameSprite& enemy = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {160, 100});
    EXPECT_TRUE(check());
    creature.m_nAITick += 1;  // off its round tick the flag stands, whatever is near
    CAIObjectType type = enemy.GetAIType();
    type.m_nEA = CAIObjectType::EA_NEUTRAL;
    enemy.SetAIType(type);
    creature.CheckBerserkActive();
    EXPECT_TRUE(creature.m_update.berserkActive);
    EXPECT_FALSE(check());
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_BERSERKSTAGE2, 1);
    EXPECT_TRUE(check());
}

// The first stage of a rage grows into the second on a round tick, once: the effect that brings it is timed, of the
// second stage's opcode, and lasts 45 ticks.
TEST_F(SpecialStates, TheRagesFirstStageBringsTheSecondOnItsRoundTick) {
    constexpr uint16_t BERSERK_STAGE2 = 247;
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    const auto stageTwoEffects = [&] {
        int count = 0;
        for (const auto& effect : creature.m_timedEffectList) {
            if (effect->m_opcode != BERSERK_STAGE2) continue;
            EXPECT_EQ(effect->m_param2, 1);
            EXPECT_EQ(effect->m_timing, CGameEffectBase::EFFECTTYPE_EXPIRE);
            EXPECT_EQ(effect->m_duration, 45);
            ++count;
        }
        return count;
    };
    const uint32_t roundTick = static_cast<uint32_t>(creature.GetId()) % 100;
    creature.m_nAITick = roundTick;
    EXPECT_FALSE(creature.CheckForBerserkStage2());  // no rage at all

    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_BERSERKSTAGE1, 1);
    creature.m_nAITick = roundTick + 1;
    EXPECT_FALSE(creature.CheckForBerserkStage2());  // off the round tick
    EXPECT_EQ(stageTwoEffects(), 0);

    creature.m_nAITick = roundTick + 100;
    EXPECT_TRUE(creature.CheckForBerserkStage2());
    EXPECT_EQ(stageTwoEffects(), 1);

    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_BERSERKSTAGE2, 1);
    EXPECT_FALSE(creature.CheckForBerserkStage2());  // in the second stage already
    EXPECT_EQ(stageTwoEffects(), 1);
}

// Confusion picks a new act only on the creature's round tick: once in 100 ticks, once in 75 in engine mode 3.
TEST_F(SpecialStates, ConfusionChangesTheActionOnceARound) {
    for (int mode : {0, 3}) {
        ScopedEngineMode engineMode(mode);
        const uint32_t period = mode == 3 ? 75 : 100;
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        int picks = 0;
        for (uint32_t tick = 0; tick < 300; ++tick) {
            creature.m_derivedStats.m_generalState = STATE_CONFUSED;  // the campaign's pick may trade it away
            creature.m_nAITick = tick;
            creature.SetCurrAction(MakeAction(CAIAction::WAIT));
            creature.m_queuedActions.clear();
            EXPECT_TRUE(creature.SpecialStateProcessing());
            const bool roundTick = tick % period == static_cast<uint32_t>(creature.GetId()) % period;
            EXPECT_EQ(!creature.m_queuedActions.empty(), roundTick) << mode << " " << tick;
            picks += roundTick;
        }
        EXPECT_EQ(picks, static_cast<int>(300 / period)) << mode;
        creature.Destroy();
    }
}

// A scene lifts what would keep anybody from its moves, party members or not.
TEST_F(SpecialStates, ACutSceneLiftsHoldsAndSleepFromEveryone) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CDerivedStats& stats = creature.m_derivedStats;
    const auto hold = [&] {
        stats.m_generalState = STATE_SLEEPING | STATE_HELPLESS | STATE_STUNNED | STATE_DEAD;
        stats.SetAtOffset(CDerivedStats::OFFSET_HELD, 1);
    };
    hold();
    creature.CheckCutSceneStateOverride();  // no scene: nothing
    EXPECT_EQ(stats.GetAtOffset(CDerivedStats::OFFSET_HELD), 1);
    EXPECT_FALSE(creature.m_update.cutSceneOverrideDone);

    Game().m_scene.afterCutSceneTicks = 45;
    creature.CheckCutSceneStateOverride();
    EXPECT_EQ(stats.GetAtOffset(CDerivedStats::OFFSET_HELD), 0);
    EXPECT_EQ(stats.m_generalState, STATE_DEAD);
    EXPECT_TRUE(creature.m_update.cutSceneOverrideDone);

    // When the scene is over the creature's effects are looked at again.
    Game().m_scene.afterCutSceneTicks = 0;
    creature.m_rebuild.m_bEffectsChanged = false;
    creature.CheckCutSceneStateOverride();
    EXPECT_FALSE(creature.m_update.cutSceneOverrideDone);
    EXPECT_TRUE(creature.m_rebuild.m_bEffectsChanged);
}

class Sleepers : public CreatureTest {};

// A sleeper lies down; once awake it gets up again, unless it is held where it lies.
TEST_F(Sleepers, ASleeperLiesDownAndGetsUpAwake) {
    CGameSprite& creature = AddCreature();
    ASSERT_EQ(creature.GetVertListType(), CGameObject::LIST_FRONT);
    creature.m_derivedStats.m_generalState |= STATE_SLEEPING;
    creature.CheckSleeping();
    Messages().AsynchronousUpdate();
    m_area->SortLists();
    EXPECT_EQ(creature.GetVertListType(), CGameObject::LIST_BACK);

    creature.m_derivedStats.m_generalState &= ~STATE_SLEEPING;
    creature.m_presence.m_bHoldList = true;  // held where it lies
    creature.CheckSleeping();
    EXPECT_EQ(creature.GetVertListType(), CGameObject::LIST_BACK);
    creature.m_presence.m_bHoldList = false;
    creature.CheckSleeping();
    m_area->SortLists();
    EXPECT_EQ(creature.GetVertListType(), CGameObject::LIST_FRONT);
    EXPECT_EQ(creature.m_derivedStats.m_generalState & STATE_SLEEPING, 0u);
}

}  // namespace
