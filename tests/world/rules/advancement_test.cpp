// What levels bring to single classes, multi-classes, dual classes and the creature that switches class.
#include "foundation/random.h"
#include "support/engine_mode.h"
#include "world/rules/game_options.h"
#include "world/rules/rules_fixture.h"

namespace {

using Advancement = RulesTest;

TEST_F(Advancement, ExperienceEarnsLevels) {
    SetRuleTable(R::EXPERIENCE_LEVELS, R"(1 2   3   4   20
                                  FIGHTER 0 100 200 400 9000
                                  MAGE    0 150 300 600
                                  THIEF   0 50  100 150)",
                 "-1");
    const std::tuple<Who, int32_t, Levels> cases[] = {
        {{C_FIGHTER, {1}}, 200, {3}},
        {{C_FIGHTER, {1}}, 199, {2}},
        {{C_FIGHTER, {4}}, 0, {4}},
        {{C_FIGHTER, {1}}, -1, {4}},
        {{C_FIGHTER, {255}}, 0, {255}},
        {{C_FIGHTER_MAGE, {1, 1}}, 400, {3, 2}},
        {{C_FIGHTER_MAGE_THIEF, {1, 1, 1}}, 450, {2, 2, 4}},
        {{C_FIGHTER_MAGE, {2, 1}, WAS_FIGHTER}, 400, {2, 3}},
        {{C_FIGHTER, {1, 1, 1}, SWITCHES_CLASS}, 400, {4, 1, 1}},
        {{C_GUARD, {1}}, 100, {2}},
    };
    for (const auto& [who, xp, expected] : cases) {
        CGameSprite& creature = Make(who);
        CDerivedStats& stats = creature.m_derivedStats;
        stats.SetAtOffset(CDerivedStats::OFFSET_XP, xp);
        Rules().GetNextLevel(creature.GetAIType(), stats);
        EXPECT_EQ(stats.GetAtOffset(CDerivedStats::OFFSET_LEVEL1), expected[0]) << +who.classId << " " << xp;
        EXPECT_EQ(stats.GetAtOffset(CDerivedStats::OFFSET_LEVEL2), expected[1]) << +who.classId << " " << xp;
        EXPECT_EQ(stats.GetAtOffset(CDerivedStats::OFFSET_LEVEL3), expected[2]) << +who.classId << " " << xp;
    }

    EXPECT_EQ(Rules().GetNextLevelXP(C_FIGHTER_MAGE, 2), 0u);
    EXPECT_EQ(Rules().GetNextLevelXP(C_FIGHTER, 25), UINT32_MAX);
    SetRuleTable(R::LEVEL_21_PLUS_XP, "XPGAP\nFIGHTER 1000");
    EXPECT_EQ(Rules().GetNextLevelXP(C_FIGHTER, 25), 14000u);

    SetRuleTable(R::XP_CAP, "VALUE\nMAGE 5000\nFIGHTER -1");
    EXPECT_EQ(Rules().GetXPCap(Make({C_FIGHTER_MAGE, {2, 1}, WAS_FIGHTER}).GetAIType()), 5000u);
    EXPECT_EQ(Rules().GetXPCap(Make({C_FIGHTER}).GetAIType()), CGameSprite::EXPERIENCE_CAP);
    EXPECT_EQ(Rules().GetXPCap(Make({C_GUARD}).GetAIType()), CGameSprite::EXPERIENCE_CAP);
}

TEST_F(Advancement, HighLevelsEarnPicks) {
    SetRuleTable(R::NUM_LEVELUP_ABILITIES, R"(FIRST_LEVEL RATE CHANGE_LEVEL NEW_RATE
                                FIGHTER       1           0.5  99           0
                                MAGE          10          1    12           3
                                MULTI2FIGHTER 17          1    99           0
                                MULTI2MAGE    18          2    99           0)");
    const std::tuple<Who, Levels, int, uint8_t> cases[] = {
        {{C_FIGHTER, {4}}, {3}, 0, 1},
        {{C_FIGHTER, {5}}, {3}, 1, 1},
        {{C_FIGHTER, {3}}, {9}, 0, 1},
        {{C_MAGE, {13}}, {8}, 8, 1},
        {{C_MAGE, {40}}, {8}, 24, 1},
        {{C_MAGE, {12}}, {13}, 0, 1},
        {{C_FIGHTER_MAGE, {18, 18}}, {16, 17}, 4, 0x21},
        {{C_FIGHTER_DRUID, {1, 14}}, {1, 13}, 0, 0x11},
        {{C_FIGHTER_MAGE, {18, 11}, WAS_FIGHTER}, {18, 10}, 1, 1},
    };
    for (const auto& [who, before, count, flags] : cases) {
        const LevelUpPicks picks =
            Rules().GetNumLevelUpAbilities(Make(who).GetAIType(), StatsOf({who.classId, before}), StatsOf(who));
        EXPECT_EQ(picks.count, count) << +who.classId << " " << +who.levels[0];
        EXPECT_EQ(picks.flags, flags) << +who.classId;
    }

    SetRuleTable(R::CLASS_LEVELUP_ABBREVIATIONS, "ABBREV\nMAGE Ma0", "*");
    ServeRuleTable("LUMA0", "A I S N X C P E L\n1 GA_ONE icon 7 18 99 2 GA_PRE GA_NOT ALL_GOOD\n2 *\n3 GA_LATE", "*");
    const CGameAbilityList abilities = Rules().GetLevelUpAbilities(Make({C_FIGHTER_MAGE, {2, 1}, WAS_FIGHTER}));
    ASSERT_EQ(abilities.size(), 1u);
    EXPECT_EQ(abilities[0].m_numAllowed, 2);
    EXPECT_EQ(abilities[0].m_excludedBy, "GA_NOT");
    EXPECT_EQ(Rules().GetLevelUpAbilityTableString("THIEF"), "");
}

TEST_F(Advancement, HitPointsAreSharedOrWithheld) {
    // One die a level, and three points from level 20 on.
    const auto serveDice = [](const char* name, int sides) {
        CString rows = "SIDES ROLLS MODIFIER";
        for (int level = 1; level < 20; ++level) rows += FormatString("\n%d %d 1 0", level, sides);
        ServeRuleTable(name, rows + "\n20 0 0 3");
    };
    serveDice("D9", 9);
    serveDice("D5", 5);
    serveDice("D12", 12);
    SetRuleTable(R::HP_CLASS, "TABLE\nFIGHTER D9\nMAGE D5\nBARBARIAN D12");
    SetRuleTable(R::HP_CON_BONUS, "OTHER WARRIOR MIN_ROLL STARTING_HP\n17 2 3 12 20");
    Options().m_bMaximumHP = true;

    const std::tuple<Who, Levels, int> cases[] = {
        {{C_FIGHTER, {3}}, {1}, 18},
        {{C_FIGHTER, {25}}, {23}, 6},
        {{C_FIGHTER, {2}, 0, KIT_BARBARIAN}, {1}, 12},
        {{C_FIGHTER_MAGE, {1, 1}}, {}, 7},
        {{C_FIGHTER_MAGE, {6, 6}}, {5, 5}, 4 + 2},
        {{C_FIGHTER_MAGE, {5, 4}, WAS_FIGHTER}, {5, 2}, 0},
        {{C_FIGHTER_MAGE, {5, 7}, WAS_FIGHTER}, {5, 2}, 10},
        {{C_FIGHTER_MAGE, {5, 8}, WAS_FIGHTER}, {5, 7}, 5},
        {{C_FIGHTER, {3, 1, 1}, SWITCHES_CLASS}, {}, 20 + 3 * 3},
        {{C_MAGE, {4, 4, 1}, SWITCHES_CLASS}, {4, 3, 1}, 0},
        {{C_MAGE, {4, 5, 1}, SWITCHES_CLASS}, {4, 4, 1}, 5},
        {{C_GUARD, {2}}, {1}, 9},
    };
    const auto gain = [&](const Who& who, const Levels& before) {
        return Rules().GetHitPoints(Make(who).GetAIType(), StatsOf({who.classId, before, who.flags}), StatsOf(who), 17);
    };
    for (const auto& [who, before, expected] : cases) {
        EXPECT_EQ(gain(who, before), expected) << +who.classId << " " << +who.levels[0] << " " << +who.levels[1];
    }

    // Rolled, the first level is the die's maximum, and the second is lifted to the least roll.
    Options().m_bMaximumHP = false;
    EXPECT_EQ(gain({C_MAGE, {2}}, {}), 5 + 12);
}

TEST(HitDice, EachIsTheBetterOfTwo) {
    SeedRandom(7);
    int expected = 0;
    for (int die = 0; die < 20; ++die) expected += std::max(Rand() % 8, Rand() % 8) + 1;
    SeedRandom(7);
    EXPECT_EQ(CRuleTables::RollHitPoints(0, 20, 2, 1, 100), expected);
    EXPECT_EQ(CRuleTables::RollStartingGold(0, 3, 1, 10), 60);
}

TEST_F(Advancement, ConstitutionPaysUpToTheLastHitDie) {
    SetRuleTable(R::HP_CON_BONUS, "OTHER WARRIOR\n17 2 3");
    const std::tuple<Who, int, int> cases[] = {
        {{C_FIGHTER, {12}}, 27, 36},
        {{C_MAGE, {12}}, 20, 24},
        {{C_FIGHTER_MAGE, {4, 3}}, 10, 10},
        {{C_FIGHTER_MAGE, {12, 8}}, 27, 30},
        {{C_FIGHTER_MAGE, {5, 5}, WAS_FIGHTER}, 15, 15},
        {{C_FIGHTER_MAGE, {5, 12}, WAS_FIGHTER}, 15 + 10, 15 + 14},
        {{C_FIGHTER_MAGE, {10, 12}, WAS_FIGHTER}, 27, 30 + 4},
        {{C_MAGE, {2, 3, 11}, SWITCHES_CLASS}, 33, 33},
        {{C_GUARD, {5}}, 0, 0},
    };
    for (const auto& [who, usual, inCampaign] : cases) {
        const CAIObjectType& type = Make(who).GetAIType();
        EXPECT_EQ(Rules().GetHPCONBonusTotal(type, StatsOf(who), 17), usual);
        const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
        EXPECT_EQ(Rules().GetHPCONBonusTotal(type, StatsOf(who), 17), inCampaign);
    }
}

TEST_F(Advancement, TheBestCountingClassSavesAndAttacks) {
    SetRuleTable(R::SAVE_WARRIOR, "1 2 3 21\nDEATH 14 12 10 1");
    SetRuleTable(R::SAVE_WIZARD, "1 2 3 4\nDEATH 25 13 13 13");
    SetRuleTable(R::SAVE_ROGUE, "1 2 3\nDEATH 11 9 7");
    SetRuleTable(R::SAVE_DWARF_HALFLING, "16\nDEATH 3");
    SetRuleTable(R::THAC0, "1 2 3 4 60\nFIGHTER 20 18 16 14 1\nMAGE 21 21 20 20\nTHIEF 19 19 17\nPALADIN 20 18");
    SetRuleTable(R::CLASSTHAC0, "KENSAI\nBONUS -4");
    SetRuleTable(R::CLASS_WEAPON_SPECIALIZATION_BONUSES, "GETS_PROF_APR\nFIGHTER 1");
    SetRuleTable(R::WEAPON_ATTACKS, "1 2 3\n0 0 0 0\n1 1 2 3", "9");

    struct Case {
        Who who;
        int save;
        int thac0;
        int attacks;
    };
    const Case cases[] = {
        {{C_PALADIN, {2}}, 10, 18, 9},
        {{C_MAGE, {1}}, 20, 21, 9},
        {{C_FIGHTER, {2}, 0, KIT_NONE, R_DWARF}, 9, 18, 2},
        {{C_FIGHTER, {70}, 0, KIT_KENSAI, R_HALFLING}, 0, 0, 9},
        {{C_FIGHTER_THIEF, {2, 2}}, 9, 18, 2},
        {{C_FIGHTER_MAGE, {3, 3}, WAS_FIGHTER}, 13, 20, 0},
        {{C_FIGHTER_MAGE, {3, 4}, WAS_FIGHTER}, 10, 16, 3},
        {{C_MAGE, {1, 2, 3}, SWITCHES_CLASS}, 7, 17, 1},
        {{C_SHAMAN, {2}}, 0, 0, 2},
    };
    for (const auto& [who, save, thac0, attacks] : cases) {
        SCOPED_TRACE(testing::Message() << +who.classId << " " << +who.levels[0] << " " << +who.levels[1]);
        const CAIObjectType& type = Make(who).GetAIType();
        EXPECT_EQ(Rules().GetSavingThrow(type, StatsOf(who), 16, R::DEATH), save);
        EXPECT_EQ(Rules().GetTHAC0(type, StatsOf(who)), thac0);
        EXPECT_EQ(Rules().GetClassAPRBonus(type, StatsOf(who), 1), attacks);
    }
}

TEST_F(Advancement, PriestsGetSlotsAndWisdomAddsToThem) {
    SetRuleTable(R::MAX_SPELLS_PRIEST, "1 2\n2 2 0\n21 8\n22 9");
    SetRuleTable(R::MAX_SPELLS_PRIEST_DRUID, "1\n2 3");
    SetRuleTable(R::MAX_SPELLS_SHAMAN, "1\n2 4");
    SetRuleTable(R::MAX_SPELLS_PRIEST_PALADIN, "1\n9 1");
    SetRuleTable(R::MAX_SPELLS_PRIEST_RANGER, "1\n8 3\n9 5");
    SetRuleTable(R::MAX_SPELLS_PRIEST_WIS_BONUS, "1 2\n16 1 1");
    const auto slots = [](const Who& who, int spellLevel = 1) {
        CDerivedStats stats = StatsOf(who);
        stats.SetAtOffset(CDerivedStats::OFFSET_WIS, 16);
        const PriestSpellSlots answer = Rules().GetMaxMemorizedSpellsPriest(Make(who).GetAIType(), stats, spellLevel);
        return std::pair(answer.slots, answer.wisdomBonus);
    };
    const std::tuple<Who, int, int> cases[] = {
        {{C_FIGHTER_CLERIC, {5, 2}}, 2, 1},
        {{C_FIGHTER_CLERIC, {2, 2}, WAS_CLERIC}, 0, 0},
        {{C_FIGHTER_CLERIC, {3, 2}, WAS_CLERIC}, 2, 1},
        {{C_CLERIC, {22}}, 9, 1},
        {{C_DRUID, {2}}, 3, 1},
        {{C_SHAMAN, {2}}, 4, 0},
        {{C_PALADIN, {9}}, 1, 0},
        {{C_PALADIN, {9}, 0, KIT_INQUISITOR}, 0, 0},
        {{C_CLERIC_RANGER, {2, 8}}, 2, 1},
        {{C_CLERIC_RANGER, {2, 9}}, 5, 0},
    };
    for (const auto& [who, own, bonus] : cases) EXPECT_EQ(slots(who), std::pair(own, bonus)) << +who.classId;
    EXPECT_EQ(slots({C_CLERIC, {2}}, 2), std::pair(0, 0));
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    EXPECT_EQ(slots({C_CLERIC, {22}}).first, 8);
}

TEST_F(Advancement, MagesGetSlots) {
    SetRuleTable(R::MAX_SPELLS_MAGE, "1\n2 2\n30 7");
    SetRuleTable(R::MAX_SPELLS_MAGE_SORCERER, "1\n2 4");
    SetRuleTable(R::MAX_SPELLS_MAGE_DRAGON_DISCIPLE, "1\n2 3");
    SetRuleTable(R::MAX_SPELLS_MAGE_BARD, "1\n2 1");
    const std::pair<Who, int> cases[] = {
        {{C_FIGHTER_MAGE, {9, 2}}, 2}, {{C_FIGHTER_MAGE, {2, 2}, WAS_MAGE}, 0},
        {{C_MAGE, {35}}, 7},           {{C_BARD, {2}}, 1},
        {{C_SORCERER, {2}}, 4},        {{C_SORCERER, {2}, 0, 0}, 5},
        {{C_SORCERER, {1}, 0, 0}, 0},  {{C_SORCERER, {2}, 0, KIT_NONE + 35}, 3},
    };
    for (const auto& [who, expected] : cases) {
        EXPECT_EQ(Rules().GetMaxMemorizedSpellsMage(Make(who).GetAIType(), StatsOf(who), who.kit, 1), expected);
    }
    EXPECT_EQ(R::GetPriestSpell(3, 4), "SPPR305");
    EXPECT_EQ(R::GetMageSpell(9, 49), "SPWI950");
    EXPECT_FALSE(R::GetMageSpell(9, 50).IsValid());
}

TEST_F(Advancement, LevelsEarnProficiencySlots) {
    SetRuleTable(R::PROFICIENCY_SLOTS, "FIRST_LEVEL RATE\nFIGHTER 4 3\nMAGE 1 6\nMAGE_THIEF 2 4\nCLERIC_RANGER 5 3");
    const std::tuple<Who, Levels, bool, int> cases[] = {
        {{C_FIGHTER, {1}}, {}, false, 4},
        {{C_FIGHTER, {4}}, {3}, false, 0},
        {{C_FIGHTER, {6}}, {5}, false, 1},
        {{C_MAGE_THIEF, {3, 8}}, {3, 3}, false, 2},
        {{C_CLERIC_RANGER, {9, 3}}, {2, 2}, false, 1},
        {{C_FIGHTER_MAGE, {9, 1}, WAS_FIGHTER}, {}, false, 1},
        {{C_FIGHTER_MAGE, {9, 1}, WAS_FIGHTER}, {}, true, 3},
        {{C_FIGHTER, {1, 1, 1}, SWITCHES_CLASS}, {}, false, 3},
        {{C_MAGE, {1, 6, 1}, SWITCHES_CLASS}, {1, 5, 1}, false, 0},
    };
    for (const auto& [who, levels, useInactive, expected] : cases) {
        const CDerivedStats before = StatsOf({who.classId, levels, who.flags});
        EXPECT_EQ(Rules().GetProficiencySlots(Make(who).GetAIType(), before, StatsOf(who), useInactive), expected)
            << +who.classId << " " << +who.levels[0];
    }
}

TEST_F(Advancement, ClassesLimitTheirStars) {
    // Columns 3, 4 and 11 are the mage, the fighter and both. The one list kit has column 5.
    SetRuleTable(R::KIT_LIST, "N L M H A P U CLASS\n0\n1 DUELIST 0 0 0 0 5 0 2");
    SetRuleTable(R::WEAPON_PROFICIENCIES, R"(ID N D MAGE FIGHTER DUELIST F G H I J BOTH
                                       SWORD 90 0 0 2    5       1       0 0 0 0 0 3
                                       AXE   92 0 0 1    5       4       0 0 0 0 0 0)");
    const std::tuple<uint8_t, uint8_t, bool, int, uint32_t, int> cases[] = {
        {C_FIGHTER_MAGE, C_FIGHTER_MAGE, true, 90, KIT_NONE, 3},
        {C_MAGE, C_FIGHTER, false, 90, KIT_NONE, 2},
        {C_MAGE, C_FIGHTER, true, 90, KIT_NONE, 5},
        {C_MAGE, C_FIGHTER, true, 90, 0x4001, 1},
        {C_FIGHTER, C_MAGE, true, 90, 0x4001, 5},
        {C_MAGE, C_FIGHTER, true, 92, KIT_NONE, 0},
        {C_FIGHTER, C_MAGE, true, 92, 0x4001, 1},
        {C_MAGE, C_FIGHTER, true, 91, KIT_NONE, 0},
    };
    for (const auto& [first, second, both, proficiency, kit, stars] : cases) {
        EXPECT_EQ(Rules().GetClassProficiency(C_FIGHTER_MAGE, first, second, both, proficiency, kit), stars);
    }

    SetRuleTable(R::PROFICIENCY_SLOTS_MAX, "FIRST_LEVEL OTHER_LEVELS 3 6 9\nFIGHTER 1 2 3 4 5");
    for (const auto& [level, stars] : {std::pair{1, 1}, {2, 2}, {3, 3}, {6, 4}, {20, 4}}) {
        EXPECT_EQ(Rules().GetMaximumProficiency(level, C_FIGHTER), stars) << level;
    }

    SetRuleTable(R::WEAPON_STYLE_BONUS, "AC_MISSILE SPEED\nSWORDANDSHIELD-2 -4 1");
    EXPECT_EQ(Rules().GetProfBonuses(112, 2).acMissile, -4);
    EXPECT_EQ(Rules().GetProfBonuses(115, 2).acMissile, 0);

    // Six weapon groups have columns; every other proficiency asks the column NONE, which this table lacks.
    SetRuleTable(R::CLASS_WEAPONS, "FIST AXE DAGGER HAMMER BOW CLUB\nVezeri 1 2 3 4 5 x", "7");
    const std::pair<int, int> weapons[] = {{89, 1}, {92, 2}, {96, 3}, {97, 4}, {103, 5}, {115, 0}, {90, 7}};
    for (const auto& [proficiency, allowed] : weapons) {
        EXPECT_EQ(Rules().GetClassWeapon("VEZERI", proficiency), allowed) << proficiency;
    }
    EXPECT_EQ(Rules().GetClassWeapon("Rovov", 89), 7);

    SetRuleTable(R::WEAPON_SLOTS, "SLOTS\nDUELIST 3");
    EXPECT_EQ(Rules().GetNumQuickWeaponSlots(C_FIGHTER, C_FIGHTER, C_FIGHTER, false, 0x4001, ""), 3);
    EXPECT_EQ(Rules().GetNumQuickWeaponSlots(C_FIGHTER, C_FIGHTER, C_FIGHTER, false, 0x4001, "Vezeri"), 1);
    EXPECT_EQ(Rules().GetNumQuickWeaponSlots(C_GUARD, C_GUARD, C_GUARD, false, KIT_NONE, ""), 4);
}

TEST_F(Advancement, ThiefSkillsAreScaledByTheBetterClass) {
    SetRuleTable(R::SKILL_POINTS_RACE, "STEALTH OPEN_LOCKS\nHALFLING 20 -30");
    SetRuleTable(R::SKILL_POINTS_DEX, "STEALTH\n17 6");
    SetRuleTable(R::THIEFSCALE, "THIEF MAGE\nMOVE_SILENTLY 60 10\nOPEN_LOCKS 100 0");
    CGameSprite& creature = Make({C_MAGE_THIEF, {1, 5}, WAS_THIEF, KIT_NONE, R_HALFLING});
    CDerivedStats& stats = creature.m_derivedStats;
    stats.SetAtOffset(CDerivedStats::OFFSET_DEX, 17);
    stats.SetAtOffset(CDerivedStats::OFFSET_MOVESILENTLYMTPBONUS, 5);

    ThiefSkills skills = {9, 9, 9, 9};
    Rules().GetSkillBonus(creature.GetAIType(), stats, skills);
    EXPECT_EQ(skills, (ThiefSkills{9, 0, 9, 9 + 18}));
    EXPECT_EQ(Rules().GetThiefSkillPercentage(creature, R::MOVE_SILENTLY, C_MAGE), 10);
}

}  // namespace
