#include "world/objects/spawn_point.h"

#include "support/game/test_objects.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/rules/game_options.h"

namespace {

using Record = CGameSpawning::Record;

class SpawnPoint : public ObjectsTest {
protected:
    CGameSpawning& Make(Record record) {
        record.position = {100, 100};
        record.creatureCount = record.maximum = record.enabled = 1;
        return *CGameSpawning::Create(*m_area, record);
    }

    // One update at a time when the point's attempt is due. True if it has spawned.
    static bool Attempt(CGameSpawning& point) {
        const uint16_t interval = point.GetRecord().interval;
        Game().m_worldTime.m_gameTime = point.GetId() % (15 * std::max<int>(interval, 1));
        point.DoAIUpdate(true, point.GetId());
        return point.GetRecord().interval != interval;
    }
};

TEST_F(SpawnPoint, SpawnsOnlyUnseenAndWithThePartyInRange) {
    CGameSprite& member = PlaceMember(0, {100, 800});
    CGameSpawning& point = Make({});  // and an interval of 0 is no divisor
    EXPECT_FALSE(Attempt(point));
    member.m_pos = {800, 100};
    EXPECT_TRUE(Attempt(point));

    m_area->GetVisibility().SetTileVisible({3, 3}, 1);
    CGameSpawning& seen = Make({});
    EXPECT_FALSE(Attempt(seen));
    seen.Spawn({}, 0);
    EXPECT_EQ(seen.GetRecord().flags, 0);
}

TEST_F(SpawnPoint, AttemptsGrowRarerAndWaitForTheLastGroupToDie) {
    PlaceMember(0);
    CGameSpawning& point = Make({.interval = 10});
    for (const int interval : {16, 25, 38}) {
        Attempt(point);
        EXPECT_EQ(point.GetRecord().interval, interval);
    }
    m_area->m_census.m_nAnimatedCount = 1;
    EXPECT_FALSE(Attempt(point));
    point.CompressTime(72000);
    EXPECT_TRUE(Attempt(point));
}

TEST_F(SpawnPoint, RestsOrSwitchesItselfOffAsItsFlagsSay) {
    PlaceMember(0);
    CGameSpawning& resting = Make({.flags = Record::FLAG_WAITS_OUT_REST | Record::FLAG_OWN_REST, .frequency = 2});
    EXPECT_TRUE(Attempt(resting));
    resting.CompressTime(28);
    EXPECT_FALSE(Attempt(resting));
    EXPECT_TRUE(Attempt(resting));

    CGameSpawning& once = Make({.flags = Record::FLAG_ONCE});
    EXPECT_TRUE(Attempt(once));
    EXPECT_FALSE(Attempt(once));
}

TEST_F(SpawnPoint, FollowsTheDifficultyOnlyWhereFlagged) {
    Options().m_nDifficultyMultiplier = 50;
    Record record = {.creatureCount = 3, .difficulty = 150, .maximum = 5, .frequency = 100, .weights = {0, 9, 0, 200}};
    const auto values = [&] {
        const CGameSpawning point(record);
        return std::array{point.GetDifficulty(7), point.GetMaximum(), point.GetFrequency(), point.GetProbability(80),
                          point.GetRandomCreatureType()};
    };
    EXPECT_EQ(values(), (std::array{10, 5, 100, 80, 1}));
    record.flags = Record::FLAG_SCALE_STRENGTH | Record::FLAG_SCALE_REST | Record::FLAG_SCALE_PROBABILITY;
    EXPECT_EQ(values(), (std::array{15, 7, 75, 100, 1}));
}

}  // namespace
