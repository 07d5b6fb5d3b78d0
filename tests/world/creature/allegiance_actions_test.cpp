#include "net/messages/message_handler.h"
#include "support/game/test_creature.h"
#include "world/game/game.h"

namespace {

using Allegiance = CreatureTest;
using T = CAIObjectType;

std::array<uint8_t, 3> Sides(const CGameSprite& creature) {
    return {creature.GetAIType().m_nEA, creature.m_liveTypeAI.m_nEA, creature.m_startTypeAI.m_nEA};
}

TEST_F(Allegiance, EnemyAndAllySetAllThreeSidesAndTheGamesListOfAllies) {
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL);
    EXPECT_EQ(creature.Ally(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Sides(creature), (std::array<uint8_t, 3>{T::EA_ALLY, T::EA_ALLY, T::EA_ALLY}));
    EXPECT_TRUE(Game().IsAlly(creature.GetId()));
    EXPECT_TRUE(creature.m_network.m_bSendSpriteUpdate);

    // What an effect has made of the selector in use is not written into the stored ones.
    CAIObjectType shaped = creature.GetAIType();
    shaped.m_nRace = creature.m_liveTypeAI.m_nRace + 1;
    creature.SetAIType(shaped, false, false);
    EXPECT_EQ(creature.Enemy(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Sides(creature), (std::array<uint8_t, 3>{T::EA_ENEMY, T::EA_ENEMY, T::EA_ENEMY}));
    EXPECT_FALSE(Game().IsAlly(creature.GetId()));
    EXPECT_EQ(creature.m_liveTypeAI.m_nRace + 1, creature.GetAIType().m_nRace);
    EXPECT_EQ(creature.m_startTypeAI.m_nRace + 1, creature.GetAIType().m_nRace);
}

TEST_F(Allegiance, AllyLeavesMembersAlliesAndFamiliarsAsTheyAre) {
    CGameSprite& member = PlaceMember(0);
    CGameSprite& familiar = PlaceCreature(T::EA_FAMILIAR);
    Game().AddCharacterToFamiliars(familiar.GetId());
    for (CGameSprite* creature : {&member, &familiar}) {
        const auto before = Sides(*creature);
        EXPECT_EQ(creature->Ally(), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(Sides(*creature), before);
        EXPECT_FALSE(Game().IsAlly(creature->GetId()));
    }
}

TEST_F(Allegiance, AGroupAttackQueuesAnAttackOnTheKindAndItselfAfter) {
    CGameSprite& attacker = PlaceCreature(T::EA_ENEMY);
    CGameSprite& orc = PlaceCreature(T::EA_NEUTRAL, {150, 100});
    CAIAction order(CAIAction::GROUPATTACK);
    order.m_target = orc.GetAIType();
    order.m_target.m_sName = "ORC";
    attacker.SetCurrAction(order);

    EXPECT_EQ(attacker.GroupAttack(nullptr), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(attacker.m_queuedActions.empty());

    EXPECT_EQ(attacker.GroupAttack(&orc), CGameAIBase::ACTION_DONE);
    ASSERT_EQ(attacker.m_queuedActions.size(), 2u);
    const CAIAction& attack = attacker.m_queuedActions.front();
    const CAIAction& again = attacker.m_queuedActions.back();
    EXPECT_EQ(attack.m_nActionID, CAIAction::ATTACKNOSOUND);
    EXPECT_EQ(again.m_nActionID, CAIAction::GROUPATTACK);
    for (const CAIAction* action : {&attack, &again}) {
        EXPECT_EQ(action->m_target.m_nInstance, T::INSTANCE_NONE);
        EXPECT_TRUE(action->m_target.m_sName.IsEmpty());
        EXPECT_EQ(action->m_target.m_nEA, T::EA_NEUTRAL);
    }

    // A newly queued order comes first.
    attacker.m_bInterruptRequested = true;
    EXPECT_EQ(attacker.GroupAttack(&orc), CGameAIBase::ACTION_INTERRUPTABLE);
    orc.m_presence.m_bActiveAI = false;
    EXPECT_EQ(attacker.GroupAttack(&orc), CGameAIBase::ACTION_DONE);
}

// The one ahead lets it go once; the next wait in line waits again.
TEST_F(Allegiance, WaitingInLineEndsOnceTheOneAheadLetsItGo) {
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL);
    EXPECT_EQ(creature.WaitInLine(), CGameAIBase::ACTION_INTERRUPTABLE);
    creature.m_movement.following = true;
    EXPECT_EQ(creature.WaitInLine(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.WaitInLine(), CGameAIBase::ACTION_INTERRUPTABLE);
}

TEST_F(Allegiance, HelpIsCalledToThoseAround) {
    CGameSprite& caller = PlaceCreature(T::EA_ENEMY);
    CGameSprite& near = PlaceCreature(T::EA_ENEMY, {130, 100});
    CGameSprite& far = PlaceCreature(T::EA_ENEMY, {1200, 1200});
    EXPECT_EQ(caller.Help(), CGameAIBase::ACTION_DONE);
    Messages().AsynchronousUpdate();
    const auto called = [](const CGameSprite& creature) {
        return std::ranges::any_of(creature.m_pendingTriggers,
                                   [](const CAITrigger& t) { return t.m_nTriggerID == CAITrigger::HELP; });
    };
    EXPECT_TRUE(called(near));
    EXPECT_FALSE(called(far));
}

struct MoraleCase {
    uint8_t morale;
    int16_t trigger;
    uint8_t expected;
};

// The events come in a trigger each, and are applied once.
TEST_F(Allegiance, KillsAndDeathsMoveMoraleWithinZeroToTwenty) {
    const MoraleCase cases[] = {
        {0, CAITrigger::DIED, 0},      // a comrade of its own kind, at the floor
        {10, CAITrigger::DIED, 9},     // the same
        {19, CAITrigger::KILLED, 20},  // its own kill, at the ceiling
        {10, CAITrigger::KILLED, 13},
    };
    for (const MoraleCase& c : cases) {
        CGameSprite& creature = PlaceCreature(T::EA_ENEMY);
        creature.m_baseStats.m_morale = c.morale;
        CAIObjectType other = creature.GetAIType();
        other.m_nInstance = NO_OBJECT;
        creature.SetTrigger(CAITrigger(c.trigger, other, 0));
        creature.ApplyTriggers();
        creature.ApplyTriggers();
        EXPECT_EQ(creature.m_baseStats.m_morale, c.expected) << c.trigger << " from " << int{c.morale};
        creature.Destroy();
    }
}

TEST_F(Allegiance, FallingBelowHalfAndAQuarterCostsHeartOnce) {
    CGameSprite& creature = PlaceCreature(T::EA_ENEMY);
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 10);
    creature.m_baseStats.m_morale = 10;
    creature.m_reactions.previousHitPoints = 6;
    const auto hit = [&](int16_t hitPoints) {
        creature.m_baseStats.m_hitPoints = hitPoints;
        creature.SetTrigger(CAITrigger(CAITrigger::HITBY, T::NOONE, 0));
        creature.ApplyTriggers();
        return int{creature.m_baseStats.m_morale};
    };
    EXPECT_EQ(hit(2), 6);  // from 60 % to 20 %: both thresholds at once
    EXPECT_EQ(creature.m_reactions.previousHitPoints, 2);
    EXPECT_EQ(hit(1), 6);  // 20 % to 10 %: nothing more
    EXPECT_EQ(creature.m_reactions.previousHitPoints, 2);
}

// A creature that has never been hurt loses heart at its first bad wound; healed, and its statistics rebuilt, it can
// lose it again.
TEST_F(Allegiance, TheFirstBadWoundCostsHeartAndSoDoesOneAfterHealing) {
    // Built from its file, so that the rebuild finds its abilities and it lives through it.
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 10);
    creature.m_baseStats.m_hitPoints = 10;
    creature.m_baseStats.m_morale = 10;
    const auto hit = [&](int16_t hitPoints) {
        creature.m_baseStats.m_hitPoints = hitPoints;
        creature.SetTrigger(CAITrigger(CAITrigger::HITBY, T::NOONE, 0));
        creature.ApplyTriggers();
        return int{creature.m_baseStats.m_morale};
    };
    EXPECT_EQ(hit(4), 8);  // from whole to 40 %
    EXPECT_EQ(hit(10), 8);
    EXPECT_EQ(hit(4), 8) << "not healed by a rebuild: still counted from 40 %";
    creature.m_baseStats.m_hitPoints = 10;
    creature.CheckStatsChange();
    EXPECT_EQ(hit(4), 6);
}

TEST_F(Allegiance, ACharmedFriendThatIsAttackedByAFriendTurnsHostile) {
    CGameSprite& charmed = PlaceCreature(T::EA_ALLY);
    CGameSprite& attacker = PlaceCreature(T::EA_PC, {120, 100});
    charmed.m_derivedStats.m_generalState |= STATE_CHARMED;
    charmed.m_talk.m_nDialogWait = 30;
    charmed.SetTrigger(CAITrigger(CAITrigger::ATTACKEDBY, attacker.GetAIType(), 0));
    charmed.ApplyTriggers();
    EXPECT_EQ(charmed.GetAIType().m_nEA, T::EA_ENEMY);
    EXPECT_EQ(charmed.m_talk.m_nDialogWait, 0);
}

TEST_F(Allegiance, TriggerTwoHundredFourHandsOverItsValue) {
    CGameSprite& creature = PlaceCreature(T::EA_ENEMY);
    creature.SetTrigger(CAITrigger(204, -77));
    creature.ApplyTriggers();
    EXPECT_EQ(creature.m_reactions.storedTriggerValue, -77);
}

}  // namespace
