#include "foundation/engine_settings.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/objects/actor.h"
#include "world/rules/variable_hash.h"

namespace {

using VariableTriggers = ObjectsTest;

CAITrigger Ask(int16_t id, int32_t param1, const char* string1 = "", const char* string2 = "", int32_t param2 = 0) {
    CAITrigger trigger(id, param1);
    trigger.m_nParam2 = param2;
    trigger.m_sString1 = string1;
    trigger.m_sString2 = string2;
    return trigger;
}

struct Case {
    CAITrigger trigger;
    bool expected;
};

void ExpectAnswers(CGameAIBase& asker, std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        EXPECT_EQ(asker.EvaluateStatusTrigger(row.trigger), row.expected)
            << row.trigger.m_nTriggerID << " " << row.trigger.m_nParam1 << " " << row.trigger.m_sString1.View();
    }
}

TEST_F(VariableTriggers, AMissingVariableCountsAsZeroInATableThatExists) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    Actor& other = Place<Actor>();
    Game().GetVariables().SetKeyValue("GOLD_FOUND", 5);
    creature.m_localVariables.SetKeyValue("SEEN", 2);
    m_area->m_variables.SetKeyValue("FLOODED", 1);

    ExpectAnswers(creature, {
                                {Ask(CAITrigger::GLOBAL, 5, "globalgold_found"), true},
                                {Ask(CAITrigger::GLOBAL, 0, "GLOBALnothing"), true},
                                {Ask(CAITrigger::GLOBALGT, -1, "GLOBALnothing"), true},
                                {Ask(CAITrigger::GLOBALLT, 1, "GLOBALnothing"), true},
                                {Ask(CAITrigger::GLOBAL, 2, "LOCALSseen"), true},
                                {Ask(CAITrigger::GLOBAL, 1, "MYAREAflooded"), true},
                                {Ask(CAITrigger::GLOBALGT, 0, "AR0100FLOODED"), true},
                                {Ask(CAITrigger::GLOBAL, 0, "AR0200FLOODED"), false},  // not loaded
                                {Ask(CAITrigger::GAMEVARIABLE, 5, "gold_found"), true},
                                {Ask(CAITrigger::GAMEVARIABLELT, 6, "gold_found"), true},
                            });
    // Only creatures have locals, so a door's question has no answer but false.
    ExpectAnswers(other, {{Ask(CAITrigger::GLOBAL, 0, "LOCALSseen"), false},
                          {Ask(CAITrigger::GLOBALLT, 1, "LOCALSanything"), false}});
}

TEST_F(VariableTriggers, TimersCompareWithTheirOwnClockAndAMissingOneIsNeverDue) {
    Actor& actor = Place<Actor>();
    Game().m_worldTime.m_gameTime = 1000;
    Game().m_realTimeTicks = 50;
    Game().GetVariables().SetKeyValue("RAN_OUT", 999);
    Game().GetVariables().SetKeyValue("NOW", 1000);
    Game().GetVariables().SetKeyValue("LATER", 1001);

    ExpectAnswers(actor, {
                             {Ask(CAITrigger::GLOBALTIMEREXPIRED, 0, "ran_out", "global"), true},
                             {Ask(CAITrigger::GLOBALTIMEREXACT, 0, "now", "GLOBAL"), true},
                             {Ask(CAITrigger::GLOBALTIMERNOTEXPIRED, 0, "later", "GLOBAL"), true},
                             {Ask(CAITrigger::GLOBALTIMEREXPIRED, 0, "later", "GLOBAL"), false},
                             {Ask(CAITrigger::GLOBALTIMEREXPIRED, 0, "missing", "GLOBAL"), false},
                             {Ask(CAITrigger::GLOBALTIMERNOTEXPIRED, 0, "missing", "GLOBAL"), false},
                             // Against 50 real-time ticks, every one of them has yet to run out.
                             {Ask(CAITrigger::REALTIMETIMERNOTEXPIRED, 0, "ran_out", "GLOBAL"), true},
                             {Ask(CAITrigger::REALTIMETIMEREXPIRED, 0, "ran_out", "GLOBAL"), false},
                         });
}

TEST_F(VariableTriggers, DeathsBitsAndComparedPairs) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    CVariableHash& globals = Game().GetVariables();
    globals.SetKeyValue("GUARD_DEAD_KAPUTZ", 2);
    globals.SetKeyValue("LOW", 3);
    globals.SetKeyValue("HIGH", 7);
    globals.SetKeyValue("FLAGS", 0b0110);
    creature.m_localVariables.SetKeyValue("A", 4);

    ExpectAnswers(creature, {
                                {Ask(CAITrigger::DEAD, 0, "guard"), true},
                                {Ask(CAITrigger::DEAD, 0, "cook"), false},
                                {Ask(CAITrigger::NUMDEAD, 2, "guard"), true},
                                {Ask(CAITrigger::NUMDEADLT, 1, "cook"), true},
                                {Ask(CAITrigger::COMPAREDGLOBALSLT, 0, "low", "high"), true},
                                {Ask(CAITrigger::COMPAREDGLOBALSGT, 0, "low", "missing"), true},
                                {Ask(CAITrigger::COMPAREDLOCALSGT, 0, "a", "b"), true},
                                {Ask(CAITrigger::GLOBALHASBITS, 0b0100, "flags", "GLOBAL"), true},
                                {Ask(CAITrigger::GLOBALHASBITS, 0b1001, "flags", "GLOBAL"), false},
                            });
}

TEST_F(VariableTriggers, TwoTriggersWriteAndAnswerTrue) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    Game().GetVariables().SetKeyValue("WEIGHT", 3);
    EXPECT_TRUE(creature.EvaluateStatusTrigger(Ask(CAITrigger::CHOOSERESPONSEBY, 0, "weight", "GLOBAL")));
    EXPECT_EQ(creature.m_nResponseChoice, 3);
    EXPECT_TRUE(creature.EvaluateStatusTrigger(Ask(CAITrigger::CHOOSERESPONSEBY, 0, "weight", "AR0999")));
    EXPECT_EQ(creature.m_nResponseChoice, 0);

    // A range of 0 to 0 can only roll 0, and a range of 0 to 3 stays within it.
    EXPECT_TRUE(creature.EvaluateStatusTrigger(Ask(CAITrigger::ROLLINTOVARIABLE, 0, "ROLLED", "locals")));
    EXPECT_EQ(creature.m_localVariables.PeekValue("rolled", -1), 0);
    for (int roll = 0; roll < 20; ++roll) {
        EXPECT_TRUE(creature.EvaluateStatusTrigger(Ask(CAITrigger::ROLLINTOVARIABLE, 3, "ROLLED", "GLOBAL")));
        const int32_t rolled = Game().GetVariables().PeekValue("ROLLED", -1);
        EXPECT_TRUE(rolled >= 0 && rolled <= 3) << rolled;
    }
}

TEST_F(VariableTriggers, HoursBeginHalfAnHourEarly) {
    Actor& actor = Place<Actor>();
    const struct {
        uint32_t time;
        int32_t hour;  // by TIME
        int32_t timeOfDay;
        int32_t day;
    } cases[] = {{0, 0, 2, 1},      {2249, 0, 2, 1},   {2250, 1, 2, 1},   {27000, 6, 3, 1},        {31500, 7, 0, 1},
                 {94500, 21, 1, 1}, {99000, 22, 2, 1}, {105750, 0, 2, 1}, {108000 + 4500, 1, 2, 2}};
    for (const auto& row : cases) {
        Game().m_worldTime.m_gameTime = row.time;
        ExpectAnswers(actor, {
                                 {Ask(CAITrigger::TIME, row.hour), true},
                                 {Ask(CAITrigger::TIMEGT, row.hour - 1), true},
                                 {Ask(CAITrigger::TIMELT, row.hour), false},
                                 {Ask(CAITrigger::TIMEOFDAY, row.timeOfDay), true},
                                 {Ask(CAITrigger::TIMEOFDAY, (row.timeOfDay + 1) % 4), false},
                                 {Ask(CAITrigger::DAYNUMBER, row.day), true},
                                 {Ask(CAITrigger::DAYNUMBERGT, row.day), false},
                             });
    }
    ExpectAnswers(actor, {{Ask(CAITrigger::TIMEOFDAY, 4), false}});
}

TEST_F(VariableTriggers, ADieOfNoSidesShowsOneAndNoDelayWaits) {
    Actor& actor = Place<Actor>();
    actor.m_nRandom = 7;
    actor.m_nScriptPasses = 5;
    actor.m_nSkippedPasses = 0;
    ExpectAnswers(actor, {
                             {Ask(CAITrigger::RANDOMNUM, 0, "", "", 1), true},
                             {Ask(CAITrigger::RANDOMNUMGT, 0, "", "", 0), true},
                             {Ask(CAITrigger::RANDOMNUMLT, 0, "", "", 2), true},
                             {Ask(CAITrigger::RANDOMNUM, 1, "", "", 1), true},
                             {Ask(CAITrigger::RANDOMNUM, 4, "", "", 4), true},  // 7 mod 4 + 1
                             {Ask(CAITrigger::DELAY, 0), true},
                             {Ask(CAITrigger::DELAY, 5), true},
                             {Ask(CAITrigger::DELAY, 3), false},
                         });
    actor.m_nSkippedPasses = 2;
    ExpectAnswers(actor, {{Ask(CAITrigger::DELAY, 3), true}});
}

TEST_F(VariableTriggers, TheCampaignDrawsFromZeroAndCountsFullHours) {
    Actor& actor = Place<Actor>();
    actor.m_nRandom = 7;
    Game().m_worldTime.m_gameTime = 4500 - 1;
    g_engineMode = ENGINE_MODE_CAMPAIGN;
    ExpectAnswers(actor, {
                             {Ask(CAITrigger::RANDOMNUM, 0, "", "", 0), true},
                             {Ask(CAITrigger::RANDOMNUM, 4, "", "", 2), true},   // 7 mod 5
                             {Ask(CAITrigger::RANDOMNUM, -1, "", "", 0), true},  // too large a die
                             {Ask(CAITrigger::TIMELT, 1), true},
                         });
    g_engineMode = 0;
    ExpectAnswers(actor, {{Ask(CAITrigger::TIMELT, 1), false}});
}

TEST_F(VariableTriggers, AnEmptyPartyHasLevelZero) {
    Actor& actor = Place<Actor>();
    ExpectAnswers(actor, {{Ask(CAITrigger::PARTYLEVEL, 0), true},
                          {Ask(CAITrigger::NUMINPARTY, 0), true},
                          {Ask(CAITrigger::NUMLIVINGMEMBERS, 0), true}});

    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    first.m_derivedStats.SetLevel(1, 1, 4);
    second.m_derivedStats.SetLevel(1, 1, 7);
    second.m_derivedStats.m_generalState |= STATE_DEAD;
    Game().m_party.gold = 120;
    ExpectAnswers(actor, {
                             {Ask(CAITrigger::PARTYLEVEL, 5), true},  // (4 + 7) / 2
                             {Ask(CAITrigger::NUMINPARTY, 2), true},
                             {Ask(CAITrigger::NUMLIVINGMEMBERS, 1), true},
                             {Ask(CAITrigger::PARTYGOLDGT, 119), true},
                             {Ask(CAITrigger::PARTYGOLDLT, 120), false},
                         });
}

TEST_F(VariableTriggers, AFixedSlotHoldsItsLivingMemberOfTheKindAsked) {
    Actor& actor = Place<Actor>();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    second.m_derivedStats.m_generalState |= STATE_DEAD;
    const CAIObjectType anyone = CAIObjectType::ANYTHING;
    const CAIObjectType enemy = CAIObjectType::EVIL_DOER;
    const auto inSlot = [](const CAIObjectType& who, int32_t slot) {
        return CAITrigger(CAITrigger::INFIXEDSLOT, who, slot);
    };
    ExpectAnswers(actor, {
                             {inSlot(anyone, 0), true},
                             {inSlot(enemy, 0), false},   // not of the kind asked
                             {inSlot(anyone, 1), false},  // dead
                             {inSlot(anyone, 2), false},  // empty
                             {inSlot(anyone, 6), false},
                             {inSlot(anyone, -1), false},
                             {inSlot(CAIObjectType::WithInstance(first.GetId()), 0), true},
                             {inSlot(CAIObjectType::WithInstance(first.GetId()), 1), false},
                             {inSlot(CAIObjectType::WithInstance(second.GetId()), 1), false},
                             {inSlot(CAIObjectType::WithInstance(987654), -1), false},  // in no registry
                         });
}

}  // namespace

namespace {

TEST_F(VariableTriggers, InPartyAsksForALivingMemberOrOneWhoWaitsForRoom) {
    Actor& actor = Place<Actor>();
    CGameSprite& member = PlaceMember(0);
    CGameSprite& dead = PlaceMember(1);
    dead.m_derivedStats.m_generalState |= STATE_DEAD;
    CGameSprite& waiting = PlaceCreature(CAIObjectType::EA_ENEMY);
    Game().m_party.overflow.push_back(waiting.GetId());
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    const auto inParty = [](const CAIObjectType& who, int16_t id = CAITrigger::INPARTY) {
        return CAITrigger(id, who, 0);
    };
    ExpectAnswers(actor, {
                             {inParty(CAIObjectType::WithInstance(member.GetId())), true},
                             {inParty(CAIObjectType::WithInstance(member.GetId()), CAITrigger::INPARTYALIVE), true},
                             {inParty(CAIObjectType::WithInstance(dead.GetId())), false},
                             {inParty(CAIObjectType::WithInstance(waiting.GetId())), true},
                             {inParty(CAIObjectType::WithInstance(stranger.GetId())), false},
                             {inParty(CAIObjectType::EVIL_DOER), true},  // the one who waits
                             {inParty(CAIObjectType(CAIObjectType::EA_NEUTRAL, 0, 0, 0, 0, 0, 0, -1)), false},
                         });
    waiting.m_derivedStats.m_generalState |= STATE_DEAD;
    ExpectAnswers(actor, {{inParty(CAIObjectType::EVIL_DOER), false}});
}

}  // namespace
