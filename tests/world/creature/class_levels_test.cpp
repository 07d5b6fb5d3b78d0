#include <gtest/gtest.h>

#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "world/creature/derived_stats.h"

namespace {

using C = CAIObjectType;

CDerivedStats WithLevels(uint8_t first, uint8_t second, uint8_t third, uint32_t flags = 0) {
    return CDerivedStats({.m_flags = flags,
                          .m_xp = 9001,
                          .m_thiefXP = 200,
                          .m_mageXP = 300,
                          .m_level1 = first,
                          .m_level2 = second,
                          .m_level3 = third});
}

}  // namespace

TEST(ClassLevels, EveryClassFindsItsLevelsInEachRole) {
    // By class id: warrior, wizard, rogue, priest, arcane and divine casting, average, highest.
    const std::array<int, 8> expected[] = {
        {0, 10, 0, 10, 10, 10, 10, 10}, {0, 10, 0, 0, 10, 1, 10, 10},   {10, 0, 0, 0, 1, 1, 10, 10},
        {0, 0, 0, 10, 1, 10, 10, 10},   {0, 0, 10, 0, 1, 1, 10, 10},    {0, 0, 10, 0, 10, 1, 10, 10},
        {10, 0, 0, 0, 1, 2, 10, 10},    {10, 13, 0, 0, 13, 1, 12, 13},  {10, 0, 0, 13, 1, 13, 12, 13},
        {10, 0, 13, 0, 1, 1, 12, 13},   {10, 13, 17, 0, 13, 1, 14, 17}, {0, 0, 0, 10, 1, 10, 10, 10},
        {10, 0, 0, 0, 1, 3, 10, 10},    {0, 10, 13, 0, 10, 1, 12, 13},  {0, 13, 0, 10, 13, 10, 12, 13},
        {0, 0, 13, 10, 1, 10, 12, 13},  {10, 0, 0, 13, 1, 13, 12, 13},  {10, 13, 0, 17, 13, 17, 14, 17},
        {13, 0, 0, 10, 1, 10, 12, 13},  {0, 10, 0, 0, 10, 1, 10, 10},   {10, 0, 10, 0, 1, 1, 10, 10},
        {0, 0, 0, 10, 1, 10, 10, 10},   {0, 10, 0, 10, 10, 10, 10, 10},
    };
    const CDerivedStats stats = WithLevels(10, 13, 17);
    for (uint8_t id = 0; id < std::size(expected); ++id) {
        const std::array<int, 8> actual = {stats.GetClassLevel(id, 2),   stats.GetClassLevel(id, 1),
                                           stats.GetClassLevel(id, 4),   stats.GetClassLevel(id, 3),
                                           stats.GetWizardLevelCast(id), stats.GetPriestLevelCast(id),
                                           stats.GetAverageLevel(id),    stats.GetMaximumLevel(id)};
        EXPECT_EQ(actual, expected[id]) << "class " << int{id};
    }
    EXPECT_EQ(WithLevels(0, 4, 0).GetAverageLevel(150), 4);
    EXPECT_EQ(stats.GetLevel(C::C_FIGHTER_DRUID, C::C_CLERIC), 13);
    EXPECT_EQ(stats.GetLevel(C::C_FIGHTER_MAGE, C::C_THIEF), 10);
    EXPECT_EQ(stats.GetLevel(C::C_FIGHTER, 0), 10);
}

TEST(ClassLevels, ABonusMovesTheCastingLevelButNeverWrapsIt) {
    const struct {
        int mode;
        uint8_t classId;
        int bonus, arcane, divine;
    } cases[] = {{0, C::C_CLERIC_MAGE, 2, 7, 11}, {0, C::C_CLERIC_MAGE, -5, 1, 4},     {0, C::C_CLERIC_MAGE, -10, 1, 1},
                 {0, C::C_PALADIN, 0, 1, 1},      {2, C::C_PALADIN, 0, 1, 9},          {0, C::C_RANGER, -2, 1, 1},
                 {0, C::C_FIGHTER, 5, 1, 1},      {0, C::C_CLERIC_MAGE, 250, 255, 255}};
    for (const auto& row : cases) {
        const ScopedEngineMode flavour(row.mode);
        CDerivedStats stats = WithLevels(9, 5, 0);
        stats.SetAtOffset(CDerivedStats::OFFSET_CASTINGLEVELBONUSMAGE, row.bonus);
        stats.SetAtOffset(CDerivedStats::OFFSET_CASTINGLEVELBONUSCLERIC, row.bonus);
        EXPECT_EQ(stats.GetWizardLevelCast(row.classId), row.arcane) << "row " << &row - cases;
        EXPECT_EQ(stats.GetPriestLevelCast(row.classId), row.divine) << "row " << &row - cases;
    }
}

TEST(ClassLevels, ExperienceIsSharedUnlessItIsKeptPerClass) {
    const CDerivedStats shared = WithLevels(1, 2, 3, 0x48);
    EXPECT_EQ(shared.GetXP(C::C_THIEF, C::C_THIEF, C::C_THIEF, C::C_THIEF), 9001u);
    EXPECT_EQ(shared.GetXP(C::C_FIGHTER_MAGE, C::C_MAGE, C::C_FIGHTER_MAGE, C::C_FIGHTER_MAGE), 4500u);
    EXPECT_EQ(shared.GetXP(C::C_FIGHTER_MAGE, C::C_MAGE, C::C_MAGE, C::C_FIGHTER), 9001u);
    EXPECT_EQ(shared.GetXP(C::C_FIGHTER_MAGE_THIEF, C::C_MAGE, 0, 0), 3000u);

    CDerivedStats own = WithLevels(1, 2, 3, 0x58);
    EXPECT_EQ(own.GetXP(C::C_FIGHTER, C::C_THIEF, 0, 0), 200u);
    EXPECT_EQ(own.GetXPField(C::C_MAGE), 300);
    own.SetLevel(C::C_FIGHTER, C::C_THIEF, 200);
    EXPECT_EQ(own.GetAtOffset(CDerivedStats::OFFSET_LEVEL3), 200);
}

TEST(ClassLevels, TheClassThatWasLeftHasTheExperienceOfItsLevel) {
    TestGame game;
    AddRuleTable(game, CRuleTables::EXPERIENCE_LEVELS, "1 2 3\n FIGHTER 20 40 80\n MAGE 25 50 100");
    game.Start();
    EXPECT_EQ(WithLevels(3, 1, 0).GetXP(C::C_FIGHTER_MAGE, C::C_FIGHTER, C::C_MAGE, C::C_FIGHTER), 80u);
    EXPECT_EQ(WithLevels(3, 2, 0).GetXP(C::C_FIGHTER_MAGE, C::C_MAGE, C::C_FIGHTER, C::C_MAGE), 50u);
}

TEST(ClassLevels, TheRatingWeighsEachStatisticByItsWorthInTheRules) {
    TestGame game;
    game.AddResource("stats.ids", "IDS V1.0\n34 LEVEL\n68 LEVEL2\n");
    AddRuleTable(game, CRuleTables::STAT_VALUES, "VALUE\n LEVEL 1.5\n LEVEL2 10");
    game.Start();
    std::vector<StatRating> ratings;
    EXPECT_FLOAT_EQ(WithLevels(3, 2, 7).GetRating(ratings), 24.5f);
}
