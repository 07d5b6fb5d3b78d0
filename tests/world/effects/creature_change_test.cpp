// The effects that kill at once, take a creature away and bring it back, and change its type, levels and scripts, on
// creatures made from their files in a running game.
#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/effects/opcodes/allegiance.h"
#include "world/game/game.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

using T = CAIObjectType;
using D = CDerivedStats;
constexpr int32_t PERMANENT = CGameEffectBase::EFFECTTYPE_PERMANENT;

class CreatureChanges : public CreatureTest {
protected:
    static void Offer(CGameSprite& creature, const Item_effect_st& fields, int32_t sourceId = NO_OBJECT) {
        creature.AddEffect(CGameEffect::Create(fields, CGameEffect::NO_POINT, sourceId), CGameAIBase::EFFECT_LIST_TIMED,
                           true, true);
    }

    // Enough ticks for the game messages to arrive, each followed by a rebuild of the statistics.
    void Settle(CGameSprite& creature, int ticks = 2) {
        for (int tick = 0; tick < ticks; ++tick) {
            m_game.Step();
            creature.m_rebuild.m_bEffectsChanged = true;
            creature.ProcessEffectList(false);
        }
    }

    static bool Listed(const CGameSprite& creature, uint16_t opcode) {
        return creature.m_timedEffectList.IsTypeOnList(opcode) || creature.m_equipedEffectList.IsTypeOnList(opcode);
    }

    static int32_t Global(const char* name) { return Game().GetVariables().PeekValue(name, 0); }

    static CreatureFilePlan Fighter(int level) {
        CreatureFilePlan plan = MakeCreaturePlan(T::EA_ENEMY);
        plan.levels = {static_cast<uint8_t>(level), 0, 0};
        plan.klass = T::C_FIGHTER;
        return plan;
    }
};

}  // namespace

// ---- Instant kills

TEST_F(CreatureChanges, TheKillFiltersChooseWhomTheyTake) {
    const struct {
        uint16_t opcode;
        int32_t param1, param2;
        uint8_t alignment;
        int16_t hitPoints;
        bool dies;
    } cases[] = {
        {OPCODE_SLAY, 3, 8, 0x13, 10, true},
        {OPCODE_SLAY, 3, 8, 0x33, 10, true},
        {OPCODE_SLAY, 3, 8, 0x12, 10, false},
        {OPCODE_SLAY, 48, 8, 0x32, 10, true},
        {OPCODE_SLAY, 48, 8, 0x22, 10, false},
        {OPCODE_SLAY, 0x22, 8, 0x22, 10, true},
        {OPCODE_SLAY, T::EA_ENEMY, 2, 0x22, 10, true},
        {OPCODE_SLAY, T::EA_ALLY, 2, 0x22, 10, false},
        {OPCODE_SLAY, 0, 10, 0x22, 10, false},
        {OPCODE_DISINTEGRATE, 0, 5, 0x22, 10, true},
        {OPCODE_DISINTEGRATE, T::C_MAGE, 5, 0x22, 10, false},
        {OPCODE_POWER_WORD_KILL, 0, 0, 0x22, 59, true},
        {OPCODE_POWER_WORD_KILL, 0, 0, 0x22, 60, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        CreatureFilePlan plan = MakeCreaturePlan(T::EA_ENEMY);
        plan.alignment = c.alignment;
        plan.hitPoints = c.hitPoints;
        plan.maxHitPoints = 100;
        CGameSprite& creature = AddCreature(plan, {100 + 40 * (row % 8), 100 + 40 * (row / 8)});
        ++row;
        m_game.Step();
        Offer(creature, {.opcode = c.opcode, .param1 = c.param1, .param2 = c.param2});
        Settle(creature);
        EXPECT_EQ(creature.IsDead(), c.dies) << c.opcode << " " << c.param1 << " " << c.param2 << " " << c.hitPoints;
    }
}

TEST_F(CreatureChanges, NoKillTakesACreatureThatCannotFallBelowItsLeastHitPoints) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    m_game.Step();
    for (uint16_t opcode : {OPCODE_SLAY, OPCODE_POWER_WORD_KILL, OPCODE_DISINTEGRATE}) {
        creature.m_tempStats.SetAtOffset(D::OFFSET_MINHITPOINTS, 1);
        creature.m_derivedStats.SetAtOffset(D::OFFSET_MINHITPOINTS, 1);
        Offer(creature, {.opcode = opcode, .param2 = 2});
        EXPECT_FALSE(creature.IsDead()) << opcode;
        EXPECT_FALSE(Listed(creature, OPCODE_DEATH)) << opcode;
    }
}

// ---- Imprisonment, freedom and the maze

TEST_F(CreatureChanges, ImprisonmentIsBookedOnceAndFreedomTakesTheBooksBack) {
    CreatureFilePlan plan = MakeCreaturePlan(T::EA_ENEMY);
    plan.murderOnDeath = 1;
    CGameSprite& creature = AddCreature(plan);
    m_game.Step();

    Offer(creature, {.opcode = OPCODE_IMPRISONMENT});
    Settle(creature, 6);
    EXPECT_FALSE(creature.m_presence.m_bActiveImprisonment);
    EXPECT_TRUE(Listed(creature, OPCODE_IMPRISONMENT)) << "the mark of its absence stays";
    EXPECT_EQ(Global("MURDER"), 1) << "booked once over many rebuilds";
    EXPECT_FALSE(creature.IsDead());

    Offer(creature, {.opcode = OPCODE_FREEDOM});
    Settle(creature);
    EXPECT_TRUE(creature.m_presence.m_bActiveImprisonment);
    EXPECT_FALSE(Listed(creature, OPCODE_IMPRISONMENT));
    EXPECT_EQ(Global("MURDER"), 0);

    // Freedom for one who was never taken only switches it back.
    Offer(creature, {.opcode = OPCODE_FREEDOM});
    Settle(creature);
    EXPECT_TRUE(creature.m_presence.m_bActiveImprisonment);
    EXPECT_EQ(Global("MURDER"), 0);
}

TEST_F(CreatureChanges, AFreedomTooManyDuringAFightMazesItsTargetInstead) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    m_game.Step();
    AreaCensus& census = m_area->m_census;
    census.m_nHostilesLastPeriod = 3;
    census.m_nHostilesPeriodBefore = 1;
    census.m_nMazedThisPeriod = 0;
    m_area->m_music.m_nBattleSongCounter = 100;

    Offer(creature, {.opcode = OPCODE_FREEDOM, .param2 = 1});
    EXPECT_TRUE(Listed(creature, OPCODE_MAZE));
    EXPECT_TRUE(Listed(creature, OPCODE_IMMUNITY_TO_SEQUESTER));
    EXPECT_EQ(census.m_nMazedThisPeriod, 1);

    // 3 + 1 - 1 is not above 3: this one frees, and ends the maze the first gave.
    Offer(creature, {.opcode = OPCODE_FREEDOM, .param2 = 1});
    EXPECT_FALSE(Listed(creature, OPCODE_MAZE));
    EXPECT_EQ(census.m_nHostilesThisPeriod, 1);
}

TEST_F(CreatureChanges, AMazeRolledFromIntelligenceTakesTheCreatureAwayAndLetsItReturn) {
    // Row 18: two dice of one side, so two rounds of 100 ticks.
    std::string rows = "A B C D E\n";
    for (int row = 0; row <= 18; ++row) rows += std::to_string(row) + (row == 18 ? " 0 0 0 2 1\n" : " 0 0 0 9 9\n");
    SetRuleTable(CRuleTables::INTELLIGENCE_MODIFIERS, rows);
    CreatureFilePlan plan = MakeCreaturePlan(T::EA_ENEMY);
    plan.abilities[2] = 18;
    CGameSprite& creature = AddCreature(plan);
    m_game.Step();
    ASSERT_EQ(creature.m_tempStats.GetAtOffset(D::OFFSET_INT), 18);

    const uint32_t start = Game().m_worldTime.m_gameTime;
    Offer(creature, {.opcode = OPCODE_MAZE});
    const CGameEffect* freedom = creature.m_timedEffectList.GetTypeOnList(OPCODE_FREEDOM);
    ASSERT_TRUE(freedom);
    EXPECT_EQ(static_cast<uint32_t>(freedom->m_duration) - start, 13u * 15) << "whole seconds of 200 ticks";
    Settle(creature);
    EXPECT_FALSE(creature.m_presence.m_bActiveImprisonment);

    // The test's clock moves only when it is told to.
    Game().m_worldTime.m_gameTime = start + 13 * 15 - 1;
    Settle(creature);
    EXPECT_FALSE(creature.m_presence.m_bActiveImprisonment);
    Game().m_worldTime.m_gameTime = start + 13 * 15;
    Settle(creature, 3);
    EXPECT_TRUE(creature.m_presence.m_bActiveImprisonment);
    EXPECT_FALSE(Listed(creature, OPCODE_MAZE));
}

TEST_F(CreatureChanges, AMazedCreatureLeavesTheGroundAndTheFightUntilItComesBack) {
    CGameSprite& member = AddCreature(MakeCreaturePlan(T::EA_PC), {200, 100});
    Game().m_party.members.push_back(member.GetId());
    Game().m_party.characterSlots.at(0) = member.GetId();
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY), {100, 100});
    m_game.Step();
    const CPoint cell = SearchGrid::CellOf(creature.GetPos());
    const auto nearestEnemy = [&] {
        CAIObjectType selector;
        selector.SetSpecialCase({CAIObjectIds::MYSELF, CAIObjectIds::NEARESTENEMYOF});
        selector.Decode(&member);
        return FindObject(selector.m_nInstance);
    };
    ASSERT_EQ(nearestEnemy(), &creature);
    ASSERT_TRUE(m_area->GetSearchMap().HasCreature(cell));

    const uint32_t start = Game().m_worldTime.m_gameTime;
    Offer(creature, {.opcode = OPCODE_MAZE, .param2 = 1, .duration = 4});
    Settle(creature);
    EXPECT_FALSE(m_area->GetSearchMap().HasCreature(cell)) << "its square is free";
    EXPECT_EQ(nearestEnemy(), nullptr) << "nobody can find it to fight";
    EXPECT_EQ(creature.GetArea(), m_area) << "it is away, not gone";

    Game().m_worldTime.m_gameTime = start + 4 * 15;
    Settle(creature, 3);
    EXPECT_TRUE(creature.m_presence.m_bActiveImprisonment);
    EXPECT_TRUE(m_area->GetSearchMap().HasCreature(SearchGrid::CellOf(creature.GetPos())));
    EXPECT_EQ(nearestEnemy(), &creature);
}

// ---- Allegiance, alignment and scripts

TEST_F(CreatureChanges, ATimedTypeChangeLastsWithItsEffectAndAPermanentOneKeepsOnlyItsOwnIdentifier) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_NEUTRAL));
    m_game.Step();
    Offer(creature, {.opcode = OPCODE_AI_CHANGE, .param1 = T::EA_ENEMY, .param2 = 0, .duration = 1});
    Settle(creature);
    EXPECT_EQ(creature.GetAIType().m_nEA, T::EA_ENEMY);
    EXPECT_EQ(creature.m_liveTypeAI.m_nEA, T::EA_ENEMY) << "the circle and the other machines see the live type";

    Offer(creature, {.opcode = OPCODE_AI_CHANGE, .param1 = 5, .param2 = 2, .timing = PERMANENT});
    Settle(creature);
    EXPECT_EQ(creature.GetAIType().m_nRace, 5);
    EXPECT_EQ(creature.m_startTypeAI.m_nEA, T::EA_NEUTRAL) << "the timed change is not made lasting";

    Game().m_worldTime.m_gameTime += 2 * 15;
    Settle(creature);
    EXPECT_EQ(creature.GetAIType().m_nEA, T::EA_NEUTRAL);
    EXPECT_EQ(creature.m_liveTypeAI.m_nEA, T::EA_NEUTRAL);
    EXPECT_EQ(creature.GetAIType().m_nRace, 5);
    EXPECT_EQ(creature.m_liveTypeAI.m_nRace, 5);
}

TEST_F(CreatureChanges, AlignmentTurnsIntoItsOpposite) {
    const std::pair<uint8_t, uint8_t> cases[] = {{0x11, 0x33}, {0x12, 0x32}, {0x13, 0x31}, {0x21, 0x23},
                                                 {0x22, 0x22}, {0x23, 0x21}, {0x31, 0x13}, {0x32, 0x12},
                                                 {0x33, 0x11}, {0, 0},       {0x14, 0}};
    for (auto [alignment, reverse] : cases)
        EXPECT_EQ(CGameEffectAlignmentReversal::Reverse(alignment), reverse) << int(alignment);

    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_NEUTRAL));
    m_game.Step();
    Offer(creature, {.opcode = OPCODE_ALIGNMENT_CHANGE, .param2 = 0x13, .timing = PERMANENT});
    Offer(creature, {.opcode = OPCODE_ALIGNMENT_REVERSAL, .duration = 5});
    Settle(creature);
    EXPECT_EQ(creature.GetAIType().m_nAlignment, 0x31);
    EXPECT_EQ(creature.m_startTypeAI.m_nAlignment, 0x13);
}

TEST_F(CreatureChanges, AScriptIsSetOnlyAtALevelThatHoldsOne) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_NEUTRAL));
    m_game.Step();
    for (int32_t level : {3, 8, -1}) {
        Offer(creature, {.opcode = OPCODE_SET_AI_SCRIPT, .param2 = level, .resource = CResRef("NEWAI")});
        EXPECT_FALSE(Listed(creature, OPCODE_SET_AI_SCRIPT)) << level;
    }
    EXPECT_EQ(creature.m_baseStats.m_overrideScript, CResRef());
    Offer(creature, {.opcode = OPCODE_SET_AI_SCRIPT, .param2 = 0, .resource = CResRef("NEWAI")});
    EXPECT_EQ(creature.m_baseStats.m_overrideScript, CResRef("NEWAI"));
    Offer(creature, {.opcode = OPCODE_SET_AI_SCRIPT, .param2 = CGameAIBase::SCRIPT_LEVEL_RACE});
    EXPECT_EQ(creature.m_baseStats.m_raceScript, CResRef()) << "an empty name changes nothing";
}

// ---- Levels

TEST_F(CreatureChanges, ALevelChangeKeepsWithinItsBoundsAndKillsBelowNothing) {
    SetRuleTable(CRuleTables::EXPERIENCE_LEVELS, "1 2 3 4 5 50\nFIGHTER 0 2000 4000 8000 16000 90000");
    CGameSprite& high = AddCreature(Fighter(55), {100, 100});
    CGameSprite& low = AddCreature(Fighter(10), {200, 100});
    CGameSprite& same = AddCreature(Fighter(4), {300, 100});
    m_game.Step();

    Offer(high, {.opcode = OPCODE_LEVEL, .param1 = 60, .param2 = 1, .timing = PERMANENT});
    EXPECT_EQ(high.m_baseStats.m_level1, 50);

    Offer(low, {.opcode = OPCODE_LEVEL, .param1 = -12, .param2 = 0, .timing = PERMANENT});
    Settle(low);
    EXPECT_EQ(low.m_baseStats.m_level1, 0);
    EXPECT_TRUE(low.IsDead());

    Offer(same, {.opcode = OPCODE_LEVEL, .param1 = 2, .param2 = 3, .duration = 10});
    Settle(same);
    EXPECT_TRUE(Listed(same, OPCODE_LEVEL));
    EXPECT_EQ(same.m_baseStats.m_level1, 4);

    // Half of the fourth level: the experience the table asks for the second.
    Offer(same, {.opcode = OPCODE_LEVEL, .param1 = 50, .param2 = 2, .timing = PERMANENT});
    Settle(same);
    EXPECT_EQ(same.m_baseStats.m_level1, 2);
    EXPECT_EQ(same.m_baseStats.m_xp, 2000u);
}

TEST_F(CreatureChanges, ADrainHoldsLevelsBackUntilRestorationAndRaisesNoLore) {
    SetRuleTable(CRuleTables::EXPERIENCE_LEVELS, "1 2 3 4 5\nFIGHTER 0 2000 4000 8000 16000");
    CreatureFilePlan plan = Fighter(5);
    plan.xp = 16000;
    plan.hitPoints = plan.maxHitPoints = 40;
    CGameSprite& creature = AddCreature(plan);
    m_game.Step();
    creature.m_resRef = CResRef("FIGHTER5");
    const int32_t lore = creature.GetActiveStats().GetAtOffset(D::OFFSET_LORE);

    Offer(creature, {.opcode = OPCODE_LEVEL_DRAIN, .param1 = 2, .timing = PERMANENT});
    Settle(creature);
    const CDerivedStats& stats = creature.GetActiveStats();
    EXPECT_EQ(stats.GetAtOffset(D::OFFSET_LEVEL1), 3);
    EXPECT_EQ(stats.GetAtOffset(D::OFFSET_LEVELDRAIN), 2);
    EXPECT_EQ(stats.GetAtOffset(D::OFFSET_XP), 4000);
    EXPECT_LE(stats.GetAtOffset(D::OFFSET_LORE), lore);
    EXPECT_EQ(creature.m_baseStats.m_level1, 5) << "the file is not changed";

    // Each drain holds back its own levels.
    Offer(creature, {.opcode = OPCODE_LEVEL_DRAIN, .param1 = 1, .timing = PERMANENT});
    Settle(creature);
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(D::OFFSET_LEVEL1), 2);
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(D::OFFSET_LEVELDRAIN), 3);
    creature.m_timedEffectList.RemoveOneOfType(&creature, OPCODE_LEVEL_DRAIN);
    Settle(creature);
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(D::OFFSET_LEVEL1), 4);

    Offer(creature, {.opcode = OPCODE_LEVEL_RESTORATION});
    Settle(creature);
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(D::OFFSET_LEVEL1), 5);
    EXPECT_FALSE(Listed(creature, OPCODE_LEVEL_DRAIN));
}

TEST_F(CreatureChanges, ADrainToNothingKills) {
    CGameSprite& creature = AddCreature(Fighter(2));
    m_game.Step();
    creature.m_resRef = CResRef("FIGHTER2");
    Offer(creature, {.opcode = OPCODE_LEVEL_DRAIN, .param1 = 3, .timing = PERMANENT});
    Settle(creature);
    EXPECT_TRUE(creature.IsDead());
}

// ---- Departure and puppets

TEST_F(CreatureChanges, ACreatureOutsideThePartyLeavesAndAPuppetOfNoSlotHasNoMaster) {
    CGameSprite& leaving = AddCreature(MakeCreaturePlan(T::EA_NEUTRAL), {100, 100});
    CGameSprite& puppet = AddCreature(MakeCreaturePlan(T::EA_NEUTRAL), {200, 100});
    m_game.Step();
    Offer(leaving, {.opcode = OPCODE_DESTROY_SELF});
    EXPECT_TRUE(leaving.m_presence.m_bRemoveRequest);

    Offer(puppet, {.opcode = OPCODE_PUPPET_MASTER, .param1 = 7, .param2 = 2, .timing = PERMANENT});
    Settle(puppet);
    EXPECT_EQ(puppet.GetActiveStats().GetAtOffset(D::OFFSET_PUPPETMASTERID), NO_OBJECT);
    EXPECT_EQ(puppet.GetActiveStats().GetAtOffset(D::OFFSET_PUPPETMASTERTYPE), 2);
    EXPECT_TRUE(Listed(puppet, OPCODE_PUPPET_MASTER));
}

// ---- Appearance

TEST_F(CreatureChanges, AnAnimationChangeToTheSameFigureOnlyAsksForTheColoursAgain) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_NEUTRAL));
    m_game.Step();
    ASSERT_TRUE(creature.m_animation);
    const CGameAnimationType* before = creature.m_animation.Get();
    creature.m_rebuild.m_bSendColorReset = false;
    Offer(creature,
          {.opcode = OPCODE_ANIMATION_CHANGE, .param1 = creature.m_animation->GetAnimationId(), .duration = 5});
    EXPECT_EQ(creature.m_animation.Get(), before);
    EXPECT_TRUE(Listed(creature, OPCODE_ANIMATION_CHANGE));
}

TEST_F(CreatureChanges, SexChangesOnlyACharacterAnimationAndTwoTogglesCancel) {
    CreatureFilePlan character = MakeCreaturePlan(T::EA_NEUTRAL);
    character.animationId = 0x5000;
    CGameSprite& person = AddCreature(character, {100, 100});
    CreatureFilePlan monster = MakeCreaturePlan(T::EA_NEUTRAL);
    monster.animationId = 0x7000;
    CGameSprite& beast = AddCreature(monster, {200, 100});
    m_game.Step();

    Offer(beast, {.opcode = OPCODE_SEX_CHANGE, .duration = 5});
    EXPECT_FALSE(Listed(beast, OPCODE_SEX_CHANGE));
    EXPECT_EQ(beast.GetAIType().m_nGender, T::SEX_MALE);

    Offer(person, {.opcode = OPCODE_SEX_CHANGE, .duration = 5});
    Settle(person);
    EXPECT_EQ(person.m_animation->GetAnimationId(), 0x5010);
    EXPECT_EQ(person.GetAIType().m_nGender, T::SEX_FEMALE);
    EXPECT_EQ(person.m_liveTypeAI.m_nGender, T::SEX_FEMALE);
    EXPECT_EQ(person.m_startTypeAI.m_nGender, T::SEX_MALE);

    Offer(person, {.opcode = OPCODE_SEX_CHANGE, .duration = 5});
    Settle(person);
    EXPECT_EQ(person.m_animation->GetAnimationId(), 0x5000);
    EXPECT_EQ(person.GetAIType().m_nGender, T::SEX_MALE);
    EXPECT_EQ(person.m_liveTypeAI.m_nGender, T::SEX_MALE);
    EXPECT_EQ(person.m_startTypeAI.m_nGender, T::SEX_MALE);
}

// A woman made a man for good is a man to the scripts, and the file keeps his figure.
TEST_F(CreatureChanges, APermanentSexChangeReachesTheStartTypeAndTheFile) {
    CreatureFilePlan character = MakeCreaturePlan(T::EA_NEUTRAL);
    character.animationId = 0x5010;
    character.gender = T::SEX_FEMALE;
    CGameSprite& person = AddCreature(character, {100, 100});
    m_game.Step();
    Offer(person, {.opcode = OPCODE_SEX_CHANGE, .timing = PERMANENT});
    Settle(person);
    EXPECT_EQ(person.m_baseStats.m_animationId, 0x5000);
    EXPECT_EQ(person.m_animation->GetAnimationId(), 0x5000);
    EXPECT_EQ(person.GetAIType().m_nGender, T::SEX_MALE);
    EXPECT_EQ(person.m_startTypeAI.m_nGender, T::SEX_MALE);
    EXPECT_FALSE(Listed(person, OPCODE_SEX_CHANGE));
}

TEST_F(CreatureChanges, ATimedPortraitGivesTheOldOneBackWhenItEnds) {
    CreatureFilePlan plan = MakeCreaturePlan(T::EA_NEUTRAL);
    plan.smallPortrait = "OLDS";
    CGameSprite& creature = AddCreature(plan);
    m_game.Step();
    Offer(creature, {.opcode = OPCODE_PORTRAIT, .param2 = 0, .duration = 2, .resource = CResRef("NEWS")});
    Settle(creature);
    EXPECT_EQ(creature.m_baseStats.m_smallPortrait, CResRef("NEWS"));
    Game().m_worldTime.m_gameTime += 3 * 15;
    Settle(creature);
    EXPECT_FALSE(Listed(creature, OPCODE_PORTRAIT));
    EXPECT_EQ(creature.m_baseStats.m_smallPortrait, CResRef("OLDS"));
}
