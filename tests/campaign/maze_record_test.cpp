#include <gtest/gtest.h>

#include "campaign/vodiru_maze.h"
#include "foundation/random.h"
#include "res/dimm.h"
#include "res/working_set.h"
#include "support/damage.h"
#include "support/environment.h"

namespace {

using M = CVodiruMaze;

Bytes GeneratedRecord(uint64_t seed = 11) {
    SeedRandom(seed);
    M maze;
    maze.GenerateMaze(2);
    maze.SetRoomPopulated("AR1310");
    maze.SetFoyerMazeBlockerMade(true);
    maze.SetFoyerEngineBlockerMade(true);
    return maze.ToRecord();
}

template <class T>
void Put(Bytes& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

template <class T>
T Get(const Bytes& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(MazeRecord, LaysOutEveryFieldWhereSavesHaveIt) {
    SeedRandom(11);
    M maze;
    maze.GenerateMaze(2);
    maze.SetRoomPopulated("AR1310");
    maze.SetFoyerEngineBlockerMade(true);
    const Bytes record = maze.ToRecord();
    ASSERT_EQ(record.size(), M::RECORD_SIZE);
    EXPECT_EQ(AsText(ByteSpan(record).first(8)), "MAZEV1.0");
    // Unit (x, y) at 8 + 224 x + 28 y: column by column.
    const auto unit = [](int x, int y) { return 8 + 224 * x + 28 * y; };
    EXPECT_EQ(Get<int32_t>(record, unit(1, 1) + 24), 1);  // populated, room 10
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) EXPECT_EQ(record[unit(x, y) + 20], maze.GetUnitExits(x, y)) << x << "," << y;
    }
    EXPECT_EQ(Get<int32_t>(record, 1800), 8);
    EXPECT_EQ(Get<int32_t>(record, 1804), 8);
    EXPECT_EQ(Get<int32_t>(record, 1808), maze.GetWizardRoom().x);
    EXPECT_EQ(Get<int32_t>(record, 1820), maze.GetDedezaRoom().y);
    EXPECT_EQ(Get<int32_t>(record, 1824), maze.GetEntranceRoom().x);
    EXPECT_EQ(Get<int32_t>(record, 1832), -1);
    EXPECT_EQ(Get<int32_t>(record, 1840), 20);
    EXPECT_EQ(Get<int32_t>(record, 1844), 1);
    EXPECT_EQ(Get<int32_t>(record, 1848), 0);
    EXPECT_EQ(Get<int32_t>(record, 1852), 1);
}

TEST(MazeRecord, ComesBackWholeAndALongerRecordIsCut) {
    Bytes record = GeneratedRecord();
    M maze;
    ASSERT_TRUE(maze.FromRecord(record));
    EXPECT_EQ(maze.ToRecord(), record);
    EXPECT_TRUE(maze.IsRoomPopulated("AR1310"));
    EXPECT_TRUE(maze.GetFoyerMazeBlockerMade());

    record.resize(record.size() + 40, 0xEE);
    M longer;
    ASSERT_TRUE(longer.FromRecord(record));
    EXPECT_EQ(longer.ToRecord(), maze.ToRecord());
}

TEST(MazeRecord, ADamagedRecordIsRefusedAndChangesNothing) {
    const Bytes good = GeneratedRecord();
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
    };
    const Case cases[] = {
        {"signature", 0, 0x4641414D},  {"version", 4, 0x302E3256}, {"width", 1800, 9},
        {"negative height", 1804, -3}, {"wizard low", 1812, 7},    {"Dedeza's column", 1816, 8},
        {"entrance row", 1828, -2},    {"engine room", 1832, 40},  {"not square", 1804, 6},
    };
    for (const Case& c : cases) {
        Bytes damaged = good;
        Put(damaged, c.offset, c.value);
        M maze;
        const Bytes before = maze.ToRecord();
        LogCapture log;
        EXPECT_FALSE(maze.FromRecord(damaged)) << c.what;
        EXPECT_EQ(maze.ToRecord(), before) << c.what;
        EXPECT_TRUE(log.Contains("maze is refused")) << c.what;
    }
    M maze;
    EXPECT_FALSE(maze.FromRecord(ByteSpan(good).first(M::RECORD_SIZE - 1)));
    EXPECT_FALSE(maze.FromRecord({}));
}

// A room that the record's grid holds may still lie outside the maze; and a maze is entered by its entrance.
TEST(MazeRecord, ARoomOutsideASmallMazeOrAMazeWithoutAWayInIsRefused) {
    SeedRandom(4);
    M small;
    small.GenerateMaze(0);
    const Bytes good = small.ToRecord();
    const std::pair<const char*, std::vector<std::pair<size_t, int32_t>>> cases[] = {
        {"entrance beyond the fourth column", {{1824, 5}}},
        {"engine room below the fourth row", {{1832, 0}, {1836, 4}}},
        {"no entrance", {{1824, -1}, {1828, -1}}},
    };
    for (const auto& [what, changes] : cases) {
        Bytes damaged = good;
        for (auto [offset, value] : changes) Put(damaged, offset, value);
        M maze;
        LogCapture log;
        EXPECT_FALSE(maze.FromRecord(damaged)) << what;
        EXPECT_TRUE(log.Contains("maze is refused")) << what;
    }
    M again;
    EXPECT_TRUE(again.FromRecord(good));

    // A record of no maze has no entrance, and is none.
    const Bytes none = M().ToRecord();
    EXPECT_TRUE(again.FromRecord(none));
    EXPECT_FALSE(again.IsMazeGenerated());
}

class MazeInSave : public testing::Test {
protected:
    void TearDown() override { dimmShutdown(); }
};

// Without a game: only the save set is looked at.
TEST_F(MazeInSave, TheRecordTravelsOnlyWithAGeneratedMaze) {
    M none;
    none.Marshal();
    CRes* record = dimmGetResObject(M::RECORD_NAME, RES_MAZE);
    EXPECT_TRUE(!record || !dimmDemand(record));

    SeedRandom(4);
    M maze;
    maze.GenerateMaze(1);
    maze.Marshal();
    ASSERT_TRUE(dimmDemand(dimmGetResObject("VOSSMIR", RES_MAZE)));

    M loaded;
    loaded.Unmarshal();
    EXPECT_EQ(loaded.ToRecord(), maze.ToRecord());

    // Saved again with no maze, the record leaves the save set.
    none.Marshal();
    EXPECT_FALSE(dimmDemand(dimmGetResObject(M::RECORD_NAME, RES_MAZE)));
    M kept;
    kept.GenerateMaze(0);
    const Bytes before = kept.ToRecord();
    kept.Unmarshal();
    EXPECT_EQ(kept.ToRecord(), before);
}

TEST_F(MazeInSave, ADamagedRecordLeavesNoMazeWithALogLine) {
    Bytes damaged = GeneratedRecord();
    Put<int32_t>(damaged, 1800, 12);
    dimmServiceFromMemory(M::RECORD_NAME, RES_MAZE, damaged);
    M maze;
    maze.GenerateMaze(0);
    LogCapture log;
    maze.Unmarshal();
    EXPECT_FALSE(maze.IsMazeGenerated());
    EXPECT_EQ(maze.GetMazeWidth(), 0);
    EXPECT_TRUE(log.Contains("The saved maze is refused"));
}

TEST(Damage, MazeRecord) {
    const auto read = [](ByteSpan bytes) {
        M maze;
        if (!maze.FromRecord(bytes)) return false;
        // Everything the area loader asks, over the whole grid and beyond.
        for (int x = -1; x <= 8; ++x) {
            for (int y = -1; y <= 8; ++y) {
                maze.GetUnitExits(x, y);
                maze.IsTrapped(x, y);
                maze.GetTrapNum(x, y);
            }
        }
        for (int room = 1; room <= 64; ++room) maze.IsRoomPopulated(FormatString("AR13%02d", room));
        maze.TraverseMaze();
        return true;
    };
    ExpectSurvivesDamage(GeneratedRecord(), read);
}

}  // namespace
