#include "res/tlk_table.h"
#include "support/engine_mode.h"
#include "world/rules/rules_fixture.h"

namespace {

using R = CRuleTables;

CString Repeated(std::string_view heading, std::string_view row, int count) {
    CString text = heading;
    for (int i = 0; i < count; ++i) text += FormatString("\n%d ", i) + row;
    return text;
}

TEST(RuleLoading, ReadsSettingsAndTheFirstSixteenDamageTypes) {
    const ScopedResources resources;
    SetRuleTable(R::PICKPOCKET_SETTINGS, "VALUE\nA 1\nB 300\nC 0");
    SetRuleTable(R::CONCENTRATION_SETTINGS, "VALUE\nMODE -2");
    SetRuleTable(R::DAMAGETYPES, Repeated("A B C D", "main burst cover 77", 20));
    dimmServiceFromMemory("INSTANT", RES_IDS, "IDS\n0 NoAction()\n30 SetGlobal()\n");
    dimmServiceFromMemory("STATS", RES_IDS, "IDS\n0 NOTHING\n7 THAC0\n");
    const R rules;

    EXPECT_EQ(rules.GetPickPocketOption(R::PPOPTION_TURN_HOSTILE), 1);
    EXPECT_EQ(rules.GetPickPocketOption(R::PPOPTION_REPORT_FAILURE), 44);
    for (const int option : {-1, 3}) EXPECT_EQ(rules.GetPickPocketOption(option), 0) << option;
    EXPECT_EQ(rules.GetConcentrationSetting(), -2);
    EXPECT_EQ(rules.GetDamageType(15).impactEffect, "BURST");
    EXPECT_EQ(rules.GetDamageType(15).coverAnimation, "COVER");
    EXPECT_EQ(rules.GetDamageType(15).name, 77u);
    EXPECT_EQ(rules.GetDamageType(16).name, 0u);

    // Only a list with an index hides its entry 0.
    EXPECT_TRUE(rules.List(R::INSTANT_ACTIONS).Find(30));
    EXPECT_FALSE(rules.List(R::INSTANT_ACTIONS).Find(0));
    EXPECT_EQ(rules.GetStatName(0), "NOTHING");
    EXPECT_EQ(rules.GetStatName(8), "");

    EXPECT_NEAR(rules.GetAngle(30).sine, 0.4999999999870395, 1e-15);
    EXPECT_NEAR(rules.GetAngle(-300).squashedCosine, 0.375, 1e-9);
}

TEST(RuleLoading, SoundSlotsAndGoldDependOnTheEngineMode) {
    const ScopedResources resources;
    SetRuleTable(R::SPEECH, "FIRST COUNT\n0 40 34\n1 40 35\n2 -1 3\n3 3 -1");
    for (const int mode : {3, 0}) {
        const ScopedEngineMode scoped(mode);
        const R rules;
        EXPECT_EQ(CITEM_RANDOM_GOLD_RESREF, mode == 3 ? "COPPER" : "MISC07");
        EXPECT_EQ(rules.GetSoundSlots(0).count, 34);
        EXPECT_EQ(rules.GetSoundSlots(1).first, mode == 3 ? 40 : 0);
        for (const int kind : {2, 3, 50, -1}) {
            EXPECT_EQ(rules.GetSoundSlots(kind).first | rules.GetSoundSlots(kind).count, 0) << kind;
        }
    }
}

TEST(RuleLoading, KitsHaveTheirOwnAbilityTablesUpToRow256) {
    const ScopedResources resources;
    ServeRuleTable("OWN", "1\nA GA_ONE");
    SetRuleTable(R::KIT_LIST, Repeated("NAME L M H ABILITIES P U CLASS", "DUELIST 0 0 0 OWN 0 0 2", 300));
    const R rules;
    using C = CAIObjectType;

    EXPECT_EQ(rules.GetClassAbilityTable(C::C_FIGHTER, KIT_NONE + 256)->GetAt(0, 0), "GA_ONE");
    EXPECT_EQ(rules.GetClassAbilityTable(C::C_FIGHTER, KIT_NONE + 257), nullptr);
    EXPECT_EQ(rules.GetClassAbilityTable(C::C_FIGHTER_MAGE, KIT_NONE), nullptr);

    const std::tuple<uint8_t, uint32_t, R::TableId> cases[] = {
        {C::C_FIGHTER, KIT_NONE, R::CLASS_ABILITIES_FIGHTER_TRUE},
        {C::C_FIGHTER, KIT_BARBARIAN, R::CLASS_ABILITIES_BARBARIAN},
        {C::C_THIEF, KIT_NONE + 1, R::CLASS_ABILITIES_THIEF_TRUE},
        {C::C_SORCERER, KIT_ABJURER, R::CLASS_ABILITIES_MAGE_TRUE},
        {C::C_MONK, KIT_NONE + 37, R::CLASS_ABILITIES_MONK_SUN_SOUL},
    };
    for (const auto& [classId, kit, table] : cases) {
        EXPECT_EQ(rules.GetClassAbilityTable(classId, kit), &rules.Table(table)) << +classId << " " << kit;
    }
}

TEST(RuleLoading, ANamedTableIsParsedOnce) {
    const ScopedResources resources;
    const R rules;
    EXPECT_EQ(rules.NamedTable("DICE").GetHeight(), 0);
    ServeRuleTable("DICE", "SIDES\n1 6");
    EXPECT_EQ(rules.NamedTable("DICE").GetAtLong(0, 0), 6);
    ServeRuleTable("DICE", "SIDES\n1 8");
    EXPECT_EQ(rules.NamedTable("dice").GetAtLong(0, 0), 6);
}

TEST(RuleLookUps, EachRelationComparesAsItSays) {
    // For each pair, whether relations 0 to 12 hold.
    const std::tuple<uint32_t, uint32_t, std::string_view> cases[] = {
        {5, 5, "1100101110000"}, {4, 6, "1010011010010"},   {6, 4, "0001110110100"},
        {1, 2, "1010010001110"}, {~0u, 1, "0001110110100"},
    };
    for (const auto& [value, reference, expected] : cases) {
        std::string answers;
        for (int relation = 0; relation <= 12; ++relation)
            answers += R::Compare(value, reference, relation) ? '1' : '0';
        EXPECT_EQ(answers, expected) << value << " " << reference;
    }
}

using RuleQueries = RulesTest;

TEST_F(RuleQueries, ReadCellsInTheirOwnWays) {
    SetRuleTable(R::SPELL_PROTECTIONS, "S V R\n0 0x10 010 010");
    EXPECT_EQ(Rules().GetSpellProtectionStat(0), 16);
    EXPECT_EQ(Rules().GetSpellProtectionValue(0), 8);
    EXPECT_EQ(Rules().GetSpellProtectionRelation(0), 10);

    SetRuleTable(R::BANTER_TIMINGS, "VALUE\nFREQUENCY -5\nPROBABILITY 40");
    EXPECT_EQ(Rules().GetBanterFrequency(), 600);
    EXPECT_EQ(Rules().GetBanterProbability(), 40);

    SetRuleTable(R::EXTRA_ANIMATION_SPEEDS, "SPEED\n24576 0", "*");
    EXPECT_EQ(Rules().GetAnimationSpeed(0x6000, 9), 0);
    EXPECT_EQ(Rules().GetAnimationSpeed(0x6001, 9), 9);

    // A row of the extra animations tells an animation nothing.
    SetRuleTable(R::EXTRA_ANIMATIONS, "RESREF BLOOD\n24576 MDRG 9");
    uint8_t blood = 3;
    CString resRef = "OWN";
    EXPECT_EQ(Rules().GetExtraAnimation(0x6000, {.colorBlood = &blood, .resRef = &resRef}), 0);
    EXPECT_EQ(blood, 3);
    EXPECT_EQ(resRef, "OWN");

    SetRuleTable(R::START_POS_FILE, "1 2\nSTART_XPOS 10 20\nSTART_YPOS 11 21\nSTART_XPOS_MP 30 40");
    EXPECT_EQ(Rules().GetStartPoint(1), CPoint(20, 21));
    EXPECT_EQ(Rules().GetStartPointMP(0), CPoint(30, 0));

    SetRuleTable(R::RANGER_HATED_RACE, "NAME IDS HELP\nRAT 70 120 71", "5");
    EXPECT_EQ(Rules().GetRangerHatedRaceStrrefFromIds(120), 70u);
    EXPECT_EQ(Rules().GetRangerHatedRaceStrrefFromIds(121), CTlkTable::STRREF_NONE);
    EXPECT_EQ(Rules().GetRangerHatedRaceStrrefFromIds(0), 5u);

    SetRuleTable(R::STAT_VALUES, "VALUE\nLUCK +1.5");
    std::vector<StatRating> ratings;
    float total = 1;
    CGameSprite::AddStatToRating(ratings, total, "luck", 4);
    EXPECT_EQ(total, 7);
}

// Above all the divisors are then 0.
TEST_F(RuleQueries, EveryClassIsAnsweredWithEveryTableMissing) {
    const R& rules = Rules();
    for (uint8_t classId = 0; classId <= C_SHAMAN + 1; ++classId) {
        for (const uint32_t flags : {0u, WAS_FIGHTER, SWITCHES_CLASS}) {
            CGameSprite& creature = Make({classId, {3, 3, 3}, flags, KIT_NONE + 0x80000001});
            const CAIObjectType& type = creature.GetAIType();
            const CDerivedStats before = StatsOf({classId, {1, 1, 1}, flags});
            CDerivedStats& stats = creature.m_derivedStats;
            SCOPED_TRACE(testing::Message() << +classId << " " << flags);

            EXPECT_GE(rules.GetHitPoints(type, before, stats, 0), 0);
            EXPECT_EQ(rules.GetHPCONBonusTotal(type, stats, 0), 0);
            EXPECT_EQ(rules.GetSavingThrow(type, stats, 0, R::DEATH), 0);
            EXPECT_EQ(rules.GetTHAC0(type, stats), 0);
            EXPECT_EQ(rules.GetClassAPRBonus(type, stats, -1), 0);
            EXPECT_EQ(rules.GetProficiencySlots(type, before, stats, true), 0);
            EXPECT_EQ(rules.GetMaximumProficiency(9, classId), 0);
            EXPECT_EQ(rules.GetNumLevelUpAbilities(type, before, stats).count, 0);
            EXPECT_TRUE(rules.GetLevelUpAbilities(creature).empty());
            EXPECT_EQ(rules.GetMaxMemorizedSpellsPriest(type, stats, 1).slots, 0);
            EXPECT_EQ(rules.GetMaxMemorizedSpellsMage(type, stats, 0, 1), 0);
            EXPECT_EQ(rules.GetSkillBonusValue(type, stats), ThiefSkills{});
            EXPECT_EQ(rules.GetStartingGold(creature), 0);
            EXPECT_EQ(rules.GetClassStringMixed(classId, creature.m_baseStats.GetKit(), 0, &creature).text, "");
            rules.GetNextLevel(type, stats);
            EXPECT_LE(stats.GetMaximumLevel(classId), 254);
        }
    }
}

}  // namespace
