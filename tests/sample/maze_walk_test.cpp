// The campaign's random maze in its sample game: drawn, entered from the foyer and walked room to room by its ways
// out, each room closed where the maze has no door and peopled once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>

#include "campaign/vodiru_maze.h"
#include "foundation/random.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"
#include "world/objects/static_animation.h"
#include "world/objects/trigger_region.h"
#include "world/rules/variable_hash.h"

namespace {

using M = CVodiruMaze;

struct Way {
    const char* exit;
    const char* door;
    const char* blocker;
    uint8_t bit;
    CPoint step;
    const char* entrance;  // by which the next room is entered
};
constexpr Way WAYS[] = {
    {"Exit1", "NorthDoor", "A13xxDN", M::EXIT_NORTH, {0, -1}, "Entry3"},
    {"Exit2", "EastDoor", "A13xxDE", M::EXIT_EAST, {1, 0}, "Entry4"},
    {"Exit3", "SouthDoor", "A13xxDS", M::EXIT_SOUTH, {0, 1}, "Entry1"},
    {"Exit4", "WestDoor", "A13xxDW", M::EXIT_WEST, {-1, 0}, "Entry2"},
};

CString RoomName(CPoint room) { return FormatString("AR13%02d", room.x + 8 * room.y + 1); }

template <class T>
T* Named(const CGameArea& area, std::string_view name) {
    const CVariable* entry = area.m_objectNames.FindKey(name);
    return entry ? FindObject<T>(entry->m_nValue) : nullptr;
}

struct Contents {
    int creatures = 0;
    std::vector<CString> statics;
};
Contents ContentsOf(CGameArea& area) {
    area.SortLists();
    Contents contents;
    for (const auto& list : area.m_lVertical) {
        for (int32_t id : list) {
            // Whoever is in a room is of the maze: a saved creature keeps no file name of its own.
            if (FindObject<CGameSprite>(id)) ++contents.creatures;
            if (const auto* blocker = FindObject<CGameStatic>(id))
                contents.statics.push_back(CString(blocker->GetRecord().name.View()));
        }
    }
    return contents;
}

class MazeWalk : public testing::Test {
protected:
    MazeWalk() {
        m_game.StartIn(CString(SAMPLE_FOLDER) + "3");
        Game().NewGame(false, false);
    }

    // Leaves the area as travel does: its state goes into the save set, and its slot is freed.
    static void Leave(CGameArea* area) {
        ASSERT_TRUE(area->Marshal());
        Game().DeleteArea(area->m_id);
    }

    TestGame m_game;
};

TEST_F(MazeWalk, TheFoyerIsBlockedUntilAMazeIsDrawnAndThenLeadsIntoIt) {
    M& maze = Game().GetVodiruMaze();
    CGameArea* foyer = Game().LoadArea("AR13FY");
    ASSERT_NE(foyer, nullptr);
    EXPECT_EQ(ContentsOf(*foyer).statics, std::vector<CString>{"A13xxFDN"});
    EXPECT_TRUE(Named<CGameDoor>(*foyer, "NorthDoor")->IsLocked());
    EXPECT_FALSE(Named<CGameTrigger>(*foyer, "Exit1")->IsActive());

    // Saved and loaded with no maze, the foyer keeps its one blocker.
    Leave(foyer);
    maze.Marshal();
    maze.SetFoyerMazeBlockerMade(false);
    foyer = Game().LoadArea("AR13FY");
    EXPECT_EQ(ContentsOf(*foyer).statics, std::vector<CString>{"A13xxFDN"});
    Leave(foyer);

    SeedRandom(21);
    Game().GetVariables().SetKeyValue("MazeDifficulty", 0);
    maze.GenerateMaze(0);
    foyer = Game().LoadArea("AR13FY");
    EXPECT_TRUE(ContentsOf(*foyer).statics.empty()) << "the foyer is loaded afresh";
    EXPECT_FALSE(Named<CGameDoor>(*foyer, "NorthDoor")->IsLocked());
    const CGameTrigger* in = Named<CGameTrigger>(*foyer, "Exit1");
    ASSERT_TRUE(in && in->IsActive());
    EXPECT_EQ(in->m_resDestinationArea, RoomName(maze.GetEntranceRoom()));
    EXPECT_EQ(in->m_szDestinationEntrance.View(), "Entry3");
    EXPECT_FALSE(Named<CGameTrigger>(*foyer, "Exit4")->IsActive());
}

TEST_F(MazeWalk, EveryRoomIsReachedByItsWaysAndPeopledOnce) {
    M& maze = Game().GetVodiruMaze();
    SeedRandom(8);
    Game().GetVariables().SetKeyValue("MazeDifficulty", 0);
    maze.GenerateMaze(0);

    std::map<CString, int> creatures;
    std::queue<CPoint> open;
    open.push(maze.GetEntranceRoom());
    creatures[RoomName(maze.GetEntranceRoom())] = -1;
    while (!open.empty()) {
        const CPoint room = open.front();
        open.pop();
        const CString name = RoomName(room);
        SCOPED_TRACE(name.c_str());
        CGameArea* area = Game().LoadArea(name);
        ASSERT_NE(area, nullptr);
        const Contents contents = ContentsOf(*area);
        EXPECT_GE(contents.creatures, 1);
        EXPECT_LE(contents.creatures, 3);
        creatures[name] = contents.creatures;

        const int exits = maze.GetUnitExits(room.x, room.y);
        std::vector<CString> blockers;
        for (const Way& way : WAYS) {
            const CGameTrigger* exit = Named<CGameTrigger>(*area, way.exit);
            const CGameDoor* door = Named<CGameDoor>(*area, way.door);
            ASSERT_TRUE(exit && door) << way.exit;
            if (!(exits & way.bit)) {
                blockers.push_back(way.blocker);
                EXPECT_FALSE(exit->IsActive()) << way.exit;
                EXPECT_TRUE(door->IsLocked() && !door->IsOpen()) << way.door;
                continue;
            }
            EXPECT_TRUE(exit->IsActive()) << way.exit;
            EXPECT_FALSE(door->IsLocked()) << way.door;
            const CPoint next = room + way.step;
            if (next.y == maze.GetMazeHeight()) {
                EXPECT_EQ(room, maze.GetEntranceRoom());
                EXPECT_EQ(exit->m_resDestinationArea, "AR13FY");
                continue;
            }
            EXPECT_EQ(exit->m_resDestinationArea, RoomName(next)) << way.exit;
            EXPECT_EQ(exit->m_szDestinationEntrance.View(), way.entrance) << way.exit;
            if (!creatures.contains(RoomName(next))) {
                creatures[RoomName(next)] = -1;
                open.push(next);
            }
        }
        // In the order of the draw list, which goes by where they stand.
        std::vector<CString> placed = contents.statics;
        std::ranges::sort(placed);
        std::ranges::sort(blockers);
        EXPECT_EQ(placed, blockers);
        Leave(area);
    }
    EXPECT_EQ(creatures.size(), 16u) << "every room of the four by four";

    // Back in a room, its people are those who were there.
    for (const auto& [name, count] : creatures) {
        CGameArea* area = Game().LoadArea(name);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(ContentsOf(*area).creatures, count) << name.c_str();
        Leave(area);
    }
}

// Whoever comes in by a side can walk to the way out of every side, and the grove's way down is open ground too.
TEST_F(MazeWalk, ItsWaysInAndOutStandOnOpenGround) {
    const auto open = [](const CGameArea& area, CPoint point) {
        return area.GetSearchMap().GetCost(SearchGrid::CellOf(point), CGameObject::DEFAULT_TERRAIN_TABLE, 0, false) !=
               SearchGrid::COST_IMPASSABLE;
    };
    CGameArea* room = Game().LoadArea("AR1310");
    ASSERT_NE(room, nullptr);
    for (const Way& way : WAYS) {
        EXPECT_TRUE(open(*room, Named<CGameTrigger>(*room, way.exit)->GetPos())) << way.exit;
        for (const auto& entrance : room->m_entrances)
            EXPECT_TRUE(open(*room, {entrance.x, entrance.y})) << entrance.name.View();
    }
    CGameArea* grove = Game().LoadArea("AR0202");
    ASSERT_NE(grove, nullptr);
    for (const char* region : {"to13FY", "MazeGate"})
        EXPECT_TRUE(open(*grove, Named<CGameTrigger>(*grove, region)->GetPos())) << region;
}

// A new maze drops the foyer that waits loaded out of sight, so that it is read afresh; the one on screen stays.
TEST_F(MazeWalk, ANewMazeUnloadsTheFoyerThatIsNotOnScreen) {
    M& maze = Game().GetVodiruMaze();
    CGameArea* foyer = Game().LoadArea("AR13FY");
    CGameArea* grove = Game().LoadArea("AR0202");
    ASSERT_TRUE(foyer && grove);
    Game().SetVisibleArea(grove->m_id);
    maze.GenerateMaze(1);
    EXPECT_EQ(Game().GetArea("AR13FY"), nullptr);

    foyer = Game().LoadArea("AR13FY");
    Game().SetVisibleArea(foyer->m_id);
    maze.GenerateMaze(0);
    EXPECT_EQ(Game().GetArea("AR13FY"), foyer);
}

// The engine room's repair sends its way out back to the foyer, and ends the maze and the engine's stay in it.
TEST_F(MazeWalk, TheEngineRoomsRepairLeadsBackToTheFoyer) {
    M& maze = Game().GetVodiruMaze();
    Game().GetVariables().SetKeyValue("EnginInMaze", 1);
    maze.GenerateMaze(2);
    EXPECT_EQ(maze.GetMazeWidth(), 3);
    EXPECT_EQ(maze.GetTrapCount(), 20) << "the count of the difficulty, which the preset does not place";
    CGameArea* engineRoom = Game().LoadArea("AR13EN");
    ASSERT_NE(engineRoom, nullptr);
    Game().SetVisibleArea(engineRoom->m_id);
    CGameTrigger* exit = Named<CGameTrigger>(*engineRoom, "Exit1");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->m_resDestinationArea, "AR1311") << "the room above the engine room";

    CGameSprite* protagonist = CGameSprite::Create(CResRef("CLOW"), SpritePlacement{});
    ASSERT_NE(protagonist, nullptr);
    protagonist->AddToArea(engineRoom, {600, 500}, 0, CGameObject::LIST_FRONT);
    Game().AddCharacterToParty(protagonist->GetId(), -1);
    engineRoom->SortLists();
    maze.FixEngineRoom();
    EXPECT_EQ(exit->m_resDestinationArea, "AR13FY");
    EXPECT_EQ(exit->m_szDestinationEntrance.View(), "Entry3");
    EXPECT_FALSE(maze.IsMazeGenerated());
    EXPECT_EQ(Game().GetVariables().PeekValue("EnginInMaze", -1), 0);
}

// A saved game carries its maze, marks and all; a new game has none, and a save of a game without one drops the record.
TEST_F(MazeWalk, TheMazeIsSavedAndLoadedWithTheGame) {
    constexpr const char* SLOT = "000000003-In the maze";
    M& maze = Game().GetVodiruMaze();
    SeedRandom(5);
    maze.GenerateMaze(2);
    maze.SetRoomPopulated("AR1333");
    const Bytes generated = maze.ToRecord();
    Game().m_lifecycle.saveName = SLOT;
    ASSERT_TRUE(Game().SaveGame(true, false, true, false));
    Game().FinishPendingSave();

    Game().NewGame(false, false);
    EXPECT_FALSE(maze.IsMazeGenerated());
    Game().m_lifecycle.saveName = SLOT;
    ASSERT_TRUE(Game().LoadGame(true, false));
    EXPECT_EQ(maze.ToRecord(), generated);
    EXPECT_TRUE(maze.IsRoomPopulated("AR1333"));

    maze.DestroyMaze();
    ASSERT_TRUE(Game().SaveGame(true, false, true, false));
    Game().FinishPendingSave();
    maze.GenerateMaze(0);
    ASSERT_TRUE(Game().LoadGame(true, false));
    EXPECT_FALSE(maze.IsMazeGenerated()) << "the game as saved, with no maze: the record of the first save is gone";
}

}  // namespace
