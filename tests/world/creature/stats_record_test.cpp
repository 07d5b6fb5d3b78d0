#include <gtest/gtest.h>

#include "support/game/test_objects.h"
#include "world/creature/records/stats_record.h"

namespace {

CResRef Favourite(const CGameStatsSprite& stats) {
    CResRef spell;
    stats.GetFavouriteSpell(spell);
    return spell;
}

TEST(StatsRecord, FavouriteIsTheFirstOfTheMostUsed) {
    struct Case {
        std::vector<const char*> casts;
        const char* favourite;
    };
    const Case cases[] = {
        {{}, ""},
        // Four slots: the fifth spell takes the first of the least used, and leads as the first of equals.
        {{"A", "B", "C", "D", "E"}, "E"},
        {{"A", "A", "A", "B", "C", "C", "C"}, "A"},
        {{"A", "B", "B"}, "B"},
    };
    for (const Case& test : cases) {
        CGameStatsSprite stats;
        for (const char* spell : test.casts) stats.RecordSpellUse(spell);
        EXPECT_EQ(Favourite(stats), CResRef(test.favourite)) << test.casts.size();
    }
}

TEST(StatsRecord, CountStopsAtItsLimitAndStaysTheFavourite) {
    CGameStatsSprite stats;
    stats.m_favouriteWeapons[0] = {"SWORD", CGameStatsRes::MAX_COUNT};
    stats.m_favouriteWeapons[1] = {"AXE", 5};
    stats.RecordWeaponUse("SWORD");
    stats.RecordWeaponUse("BOW");  // takes the place of the least used, not of the full one
    EXPECT_EQ(stats.m_favouriteWeapons[0].m_nTimesUsed, CGameStatsRes::MAX_COUNT);
    EXPECT_EQ(stats.m_favouriteWeapons[2].m_resRef, CResRef("BOW"));
    CResRef weapon;
    stats.GetFavouriteWeapon(weapon);
    EXPECT_EQ(weapon, CResRef("SWORD"));
}

class StatsRecordInGame : public ObjectsTest {};

TEST_F(StatsRecordInGame, CountsTimeWithTheParty) {
    CGameStatsSprite stats;
    Game().m_worldTime.m_gameTime = 1000;
    stats.RecordLeaveParty();  // not in the party: nothing
    stats.RecordJoinParty();
    Game().m_worldTime.m_gameTime = 1100;
    stats.RecordJoinParty();  // already in: the stay began at 1000
    stats.RecordLeaveParty();
    stats.RecordLeaveParty();
    stats.RecordJoinParty();
    Game().m_worldTime.m_gameTime = 1150;
    uint32_t total = 0;
    stats.GetTimeWithParty(total);
    EXPECT_EQ(total, 150u);

    stats.m_previousTimeWithParty = 112499 - 50;
    uint8_t minutes = 0, hours = 0;
    uint16_t days = 0;
    stats.GetTimeWithParty(minutes, hours, days);
    EXPECT_EQ(minutes, 4);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(days, 1);
}

TEST_F(StatsRecordInGame, StrongestKillKeepsTheFirstOfEquals) {
    CGameSprite& first = PlaceCreature(CAIObjectType::EA_ENEMY);
    CGameSprite& second = PlaceCreature(CAIObjectType::EA_ENEMY);
    for (CGameSprite* killed : {&first, &second})
        killed->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_XPVALUE, 300);
    first.m_baseStats.m_name = 11;
    second.m_baseStats.m_name = 22;
    CGameStatsSprite stats;
    uint32_t name = 0;
    stats.GetStrongestKill(name);
    EXPECT_EQ(name, CGameStatsSprite::NO_NAME);
    stats.RecordKill(first);
    stats.RecordKill(second);
    stats.GetStrongestKill(name);
    EXPECT_EQ(name, 11u);
    EXPECT_EQ(stats.m_nGameKillsCount, 2u);
    EXPECT_EQ(stats.m_nChapterKillsXPValue, 600u);
    stats.ResetChapterStats();
    EXPECT_EQ(stats.m_nChapterKillsCount, 0u);
    EXPECT_EQ(stats.m_nGameKillsXPValue, 600u);
}

}  // namespace
