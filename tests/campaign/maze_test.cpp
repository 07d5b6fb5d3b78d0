#include <gtest/gtest.h>

#include <filesystem>
#include <queue>
#include <set>
#include <string>

#include "campaign/vodiru_maze.h"
#include "foundation/files.h"
#include "foundation/random.h"

namespace {

using M = CVodiruMaze;
constexpr CPoint NONE = {-1, -1};

struct Step {
    uint8_t exit;
    uint8_t back;
    CPoint offset;
};
constexpr Step STEPS[] = {
    {M::EXIT_NORTH, M::EXIT_SOUTH, {0, -1}},
    {M::EXIT_EAST, M::EXIT_WEST, {1, 0}},
    {M::EXIT_SOUTH, M::EXIT_NORTH, {0, 1}},
    {M::EXIT_WEST, M::EXIT_EAST, {-1, 0}},
};

bool IsWizard(const M& maze, CPoint at) {
    const CPoint wizard = maze.GetWizardRoom();
    return wizard != NONE && at.x == wizard.x && (at.y == wizard.y || at.y == wizard.y + 1);
}

// Walks the doors from the room below the entrance's and counts the rooms reached.
int Reachable(const M& maze) {
    const int side = maze.GetMazeWidth();
    std::set<std::pair<int, int>> seen;
    std::queue<CPoint> open;
    const CPoint start = maze.GetEntranceRoom();
    open.push(start);
    seen.insert({start.x, start.y});
    while (!open.empty()) {
        const CPoint at = open.front();
        open.pop();
        for (const Step& step : STEPS) {
            const CPoint next = at + step.offset;
            if (!(maze.GetUnitExits(at.x, at.y) & step.exit)) continue;
            if (next.x < 0 || next.y < 0 || next.x >= side || next.y >= side) continue;
            if (seen.insert({next.x, next.y}).second) open.push(next);
        }
    }
    return static_cast<int>(seen.size());
}

// Everything that a generated maze promises, checked from outside.
void ExpectSoundMaze(const M& maze, int side, int traps, uint64_t seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ASSERT_TRUE(maze.IsMazeGenerated());
    ASSERT_EQ(maze.GetMazeWidth(), side);
    ASSERT_EQ(maze.GetMazeHeight(), side);

    int trapped = 0;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const int exits = maze.GetUnitExits(x, y);
            for (const Step& step : STEPS) {
                if (!(exits & step.exit)) continue;
                const CPoint next = CPoint{x, y} + step.offset;
                const bool leaves = next.x < 0 || next.y < 0 || next.x >= side || next.y >= side;
                if (leaves) {
                    EXPECT_EQ(CPoint(x, y), maze.GetEntranceRoom()) << "a door out at " << x << "," << y;
                    EXPECT_EQ(step.exit, M::EXIT_SOUTH);
                } else {
                    EXPECT_TRUE(maze.GetUnitExits(next.x, next.y) & step.back) << "one-sided at " << x << "," << y;
                }
            }
            if (maze.IsTrapped(x, y)) {
                ++trapped;
                EXPECT_FALSE(IsWizard(maze, {x, y}) || CPoint(x, y) == maze.GetDedezaRoom());
                EXPECT_LT(maze.GetTrapNum(x, y), 3);
            }
        }
    }
    EXPECT_EQ(trapped, traps);
    EXPECT_EQ(maze.GetTrapCount(), traps);

    const CPoint entrance = maze.GetEntranceRoom();
    EXPECT_EQ(entrance.y, side - 1);
    const CPoint wizard = maze.GetWizardRoom(), dedeza = maze.GetDedezaRoom();
    if (side != 8) {
        EXPECT_EQ(wizard, NONE);
        EXPECT_EQ(dedeza, NONE);
        EXPECT_EQ(Reachable(maze), side * side);
        return;
    }
    EXPECT_LT(wizard.y, side - 2);
    EXPECT_EQ(maze.GetUnitExits(wizard.x, wizard.y), 0);
    EXPECT_EQ(maze.GetUnitExits(wizard.x, wizard.y + 1), M::EXIT_SOUTH);
    EXPECT_EQ(maze.GetUnitExits(dedeza.x, dedeza.y), M::EXIT_EAST);
    EXPECT_LT(dedeza.x, side - 1);
    EXPECT_TRUE(std::abs(dedeza.x - wizard.x) > 1 || dedeza.y < wizard.y - 1 || dedeza.y > wizard.y + 2)
        << "Dedeza's room touches the wizard's";
    if (dedeza.y == side - 1) {
        EXPECT_NE(entrance.x, dedeza.x);
    }
    // All but the wizard's upper room, which has no door.
    EXPECT_EQ(Reachable(maze), side * side - 1);
}

TEST(Maze, EachDifficultyGivesItsSizeAndTrapsConnectedOverAThousandSeeds) {
    struct Case {
        int difficulty, side, traps;
    };
    const Case cases[] = {{0, 4, 5}, {1, 6, 12}, {2, 8, 20}, {3, 4, 0}, {-1, 4, 0}};
    for (const Case& c : cases) {
        const uint64_t seeds = c.difficulty >= 0 && c.difficulty <= 2 ? 1000 : 20;
        for (uint64_t seed = 1; seed <= seeds; ++seed) {
            SeedRandom(seed);
            M maze;
            maze.GenerateMaze(c.difficulty);
            ExpectSoundMaze(maze, c.side, c.traps, seed);
            if (testing::Test::HasFailure()) return;
        }
    }
}

TEST(Maze, OneStateOfChanceGivesOneMaze) {
    const auto record = [](uint64_t seed) {
        SeedRandom(seed);
        M maze;
        maze.GenerateMaze(2);
        return maze.ToRecord();
    };
    EXPECT_EQ(record(7), record(7));
    EXPECT_NE(record(7), record(8));
}

TEST(Maze, TheWizardsRoomInTheCornerStillGivesAConnectedMaze) {
    int corners = 0;
    for (uint64_t seed = 1; seed <= 5000 && corners < 3; ++seed) {
        SeedRandom(seed);
        M maze;
        maze.GenerateMaze(2);
        if (maze.GetWizardRoom() != CPoint{0, 0}) continue;
        ++corners;
        ExpectSoundMaze(maze, 8, 20, seed);
    }
    EXPECT_GT(corners, 0);
}

TEST(Maze, ThePresetIsTheEngineRoomsThreeByThree) {
    M maze;
    maze.GeneratePreset3By3();
    const int expected[3][3] = {{5, 13, 9}, {3, 6, 11}, {6, 9, 2}};  // [y][x]
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(maze.GetUnitExits(x, y), expected[y][x]) << x << "," << y;
            EXPECT_EQ(maze.IsTrapped(x, y), x == 2 && y == 0);
        }
    }
    EXPECT_EQ(maze.GetTrapNum(2, 0), 0);
    EXPECT_EQ(maze.GetEntranceRoom(), CPoint(1, 2));
    EXPECT_EQ(maze.GetEngineeringRoom(), CPoint(2, 2));
    EXPECT_EQ(maze.GetWizardRoom(), NONE);
    EXPECT_EQ(maze.GetDedezaRoom(), NONE);
    EXPECT_TRUE(maze.TraverseMaze());
}

// Nothing in the game asks these; they answer by the room's area name.
TEST(Maze, ARoomsDoorsAreAskedByItsAreaName) {
    M maze;
    maze.GeneratePreset3By3();
    EXPECT_EQ(maze.GetExits("AR1318"), M::EXIT_SOUTH | M::EXIT_WEST);
    EXPECT_TRUE(maze.IsExitValid("AR1318", M::EXIT_WEST | M::EXIT_NORTH));
    EXPECT_FALSE(maze.IsExitValid("AR1318", M::EXIT_NORTH | M::EXIT_EAST));
    for (const char* name : {"AR13FY", "AR1365", "A"}) {
        EXPECT_EQ(maze.GetExits(name), 0) << name;
        EXPECT_FALSE(maze.IsExitValid(name, M::EXIT_NORTH | M::EXIT_EAST | M::EXIT_SOUTH | M::EXIT_WEST)) << name;
    }
}

// The debug pictures, in the current folder: a unit and its east door, then its south door, row by row.
TEST(Maze, ThePicturesDrawThePresetsDoorsAndSections) {
    M maze;
    maze.GeneratePreset3By3();
    const std::filesystem::path kept = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "maze_pictures";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    maze.OutputMaze1Graph();
    maze.OutputMaze2Graph();
    maze.OutputMaze3Graph();
    std::filesystem::current_path(kept);
    const auto text = [&](const char* name) {
        const std::optional<Bytes> bytes = ReadFile((folder / name).string());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
    };
    EXPECT_EQ(text("maze1.txt"), "[X]-[X]-[X] \n |   |   |  \n"
                                 "[X] [X]-[X] \n |       |  \n"
                                 "[X]-[X] [X] \n     |      \n");
    const std::string sections = "[1]-[1]-[1] \n |   |   |  \n"
                                 "[1] [1]-[1] \n |       |  \n"
                                 "[1]-[1] [1] \n     |      \n";
    EXPECT_EQ(text("maze2.txt"), sections);
    EXPECT_EQ(text("maze3.txt"), sections);
}

TEST(Maze, RoomsAreNamedEightAcrossWhateverTheWidth) {
    SeedRandom(3);
    M maze;
    maze.GenerateMaze(0);
    maze.SetRoomPopulated("AR1310");
    EXPECT_TRUE(maze.IsRoomPopulated("ar1310"));
    EXPECT_EQ(maze.GetUnit(1, 1)->m_bPopulated, 1);
    EXPECT_EQ(M::RoomOfArea("AR1364"), CPoint(7, 7));
    EXPECT_EQ(M::RoomOfArea("AR1301"), CPoint(0, 0));
    EXPECT_EQ(M::RoomOfArea("AR1309"), CPoint(0, 1));

    for (const char* name : {"AR13FY", "AR13WZ", "AR13EN", "AR13FD", "ar13wz", "AR1300", "AR1365", "AR13X1", "A"}) {
        maze.SetRoomPopulated(name);
        EXPECT_FALSE(maze.IsRoomPopulated(name)) << name;
    }
    const std::pair<CPoint, const char*> outside[] = {{{8, 0}, "8,0"}, {{0, -1}, "0,-1"}, {{4, 0}, "4,0"}};
    for (auto [at, label] : outside) EXPECT_EQ(maze.GetUnitExits(at.x, at.y), 0) << label;
    EXPECT_FALSE(maze.IsTrapped(-1, 9));
    EXPECT_EQ(maze.GetTrapNum(8, 8), 0);
}

TEST(Maze, DestroyingItLeavesNoMaze) {
    SeedRandom(5);
    M maze;
    maze.GenerateMaze(2);
    maze.SetFoyerMazeBlockerMade(true);
    maze.DestroyMaze();
    EXPECT_FALSE(maze.IsMazeGenerated());
    EXPECT_EQ(maze.GetMazeWidth(), 0);
    EXPECT_EQ(maze.GetEntranceRoom(), NONE);
    EXPECT_EQ(maze.GetWizardRoom(), NONE);
    EXPECT_FALSE(maze.GetFoyerMazeBlockerMade());
    EXPECT_EQ(maze.GetUnitExits(0, 0), 0);
}

}  // namespace
