// The campaign's random maze: a grid of up to eight by eight rooms, each an area of its own ("AR1301" to "AR1364"),
// whose doors, traps and special rooms are drawn anew whenever a script asks for a new maze. Rooms are places on a
// grid eight across, whatever the maze's width; (-1, -1) is no room. The game object holds the one maze.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/bytes.h"
#include "foundation/geometry.h"

class CGameArea;

class CVodiruMaze {
public:
    static constexpr int32_t MAX_SIDE = 8;

    // Door bits of a unit.
    static constexpr uint8_t EXIT_SOUTH = 0x1;  // to row y + 1
    static constexpr uint8_t EXIT_NORTH = 0x2;  // to row y - 1
    static constexpr uint8_t EXIT_EAST = 0x4;   // to column x + 1
    static constexpr uint8_t EXIT_WEST = 0x8;   // to column x - 1

    // One room of the grid.
    struct Unit {
        int32_t m_bInitialized = 0;  // set up by the current generation
        int32_t m_bVisited = 0;      // mark of the connectivity flood
        int32_t m_nSection = 0;      // connected section while generating; 1 is the main one
        int32_t m_bTrapped = 0;
        int32_t m_nTrapNum = 0;  // 0, 1 or 2: which of the room's traps is armed
        uint8_t m_nExits = 0;
        int32_t m_bPopulated = 0;

        static void Fields(auto& io, auto& self) {
            io(self.m_bInitialized, self.m_bVisited, self.m_nSection, self.m_bTrapped, self.m_nTrapNum, self.m_nExits,
               Padding{3}, self.m_bPopulated);
        }
    };

    // The maze record of a saved game, resource "vossmir" of type RES_MAZE.
    static constexpr const char* RECORD_NAME = "vossmir";
    static constexpr uint32_t RECORD_SIZE = 1856;

    CVodiruMaze() = default;
    CVodiruMaze(const CVodiruMaze&) = delete;
    CVodiruMaze& operator=(const CVodiruMaze&) = delete;
    // Touches nothing but itself. The game's own maze goes only after the game has let go of its instance, when
    // there is nothing else to touch; the scratch maze that reads a saved record would otherwise drop the saved rooms
    // of the very game being loaded.
    ~CVodiruMaze() = default;

    // ---- Generation (maze_generation.cpp)

    // Difficulty 0, 1 and 2 give 4 x 4, 6 x 6 and 8 x 8 with 5, 12 and 20 traps; any other 4 x 4 without a trap.
    // While the engine is in the maze ("EnginInMaze" 1) it is the fixed 3 x 3 maze instead.
    void GenerateMaze(int32_t difficulty);
    void GeneratePreset3By3();
    // Forgets the maze and the saved state of its rooms, so that the next maze is built afresh.
    void DestroyMaze();
    // Sends the engineering room's way out back to the foyer, for the story's repair of it, and ends the maze.
    void FixEngineRoom();

    // The floods of the generation, and the test that every room but the wizard's upper one can be reached.
    void VisitUnit(int32_t x, int32_t y);
    void AssignSectionToNeighbors(int32_t x, int32_t y);
    bool IsDedezaBlockValid(int32_t x, int32_t y) const;
    bool TraverseMaze();
    bool EdgesValid() const { return true; }

    // Debug pictures, "maze1.txt" to "maze3.txt" in the current folder; the last two with the section numbers.
    void OutputMaze1Graph() const;
    void OutputMaze2Graph() const;
    void OutputMaze3Graph() const;

    // ---- Queries (vodiru_maze.cpp)

    bool IsMazeGenerated() const { return m_bGenerated != 0; }
    int32_t GetMazeWidth() const { return m_nWidth; }
    int32_t GetMazeHeight() const { return m_nHeight; }
    int32_t GetTrapCount() const { return m_nTraps; }
    // 0 outside the grid in use.
    int32_t GetUnitExits(int32_t column, int32_t row) const;
    // 0 for no unit.
    bool IsTrapped(int32_t column, int32_t row) const;
    int32_t GetTrapNum(int32_t column, int32_t row) const;
    // Null for coordinates outside the eight by eight of the record.
    const Unit* GetUnit(int32_t column, int32_t row) const;

    CPoint GetDedezaRoom() const { return m_dedezaRoom; }
    // The upper unit of the wizard's two.
    CPoint GetWizardRoom() const { return m_wizardRoom; }
    CPoint GetEngineeringRoom() const { return m_engineeringRoom; }
    // The room whose south door leads out of the maze.
    CPoint GetEntranceRoom() const { return m_entranceRoom; }

    // By area name: its last two characters are a room number 01 to 64, or a special area "FY", "EN", "FD", "WZ",
    // which is never populated.
    bool IsRoomPopulated(std::string_view areaName) const;
    void SetRoomPopulated(std::string_view areaName);
    bool IsExitValid(std::string_view areaName, int32_t exits) const;
    int32_t GetExits(std::string_view areaName) const;
    // The room that an area name stands for, or none.
    static std::optional<CPoint> RoomOfArea(std::string_view areaName);

    void SetFoyerMazeBlockerMade(bool made) { m_bFoyerMazeBlockerMade = made; }
    bool GetFoyerMazeBlockerMade() const { return m_bFoyerMazeBlockerMade != 0; }
    void SetFoyerEngineBlockerMade(bool made) { m_bFoyerEngineBlockerMade = made; }
    bool GetFoyerEngineBlockerMade() const { return m_bFoyerEngineBlockerMade != 0; }

    // ---- Rooms (maze_population.cpp)

    // Fills a room the first time it is loaded in a maze: creatures, their loot, and a blocker on every door that
    // the room lacks. The foyer is blocked while there is no maze, or while the engine is in it.
    void PopulateVodiruArea(std::string_view areaName, uint32_t elapsed, CGameArea* area);

    // ---- The record (maze_record.cpp)

    // Into the save set when a maze is generated; otherwise out of it.
    void Marshal() const;
    // From the loaded save's record. No record keeps the maze as it is; a damaged one is refused and leaves none.
    void Unmarshal();
    Bytes ToRecord() const;
    // False, with the maze untouched, for a record that is no maze.
    bool FromRecord(ByteSpan record);

private:
    Unit& UnitAt(int32_t x, int32_t y) { return m_units[x * MAX_SIDE + y]; }
    const Unit& UnitAt(int32_t x, int32_t y) const { return m_units[x * MAX_SIDE + y]; }
    bool IsInGrid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
    bool IsWizardUnit(int32_t x, int32_t y) const;
    void ClearState();
    void PlaceSpecialRooms();
    void DrawDoors();
    void NumberSections();
    void JoinSections();
    bool IsJoinable(int32_t x, int32_t y) const;
    void PlaceEntrance();
    void PlaceTraps();
    void OutputGraph(const char* fileName, bool sections) const;

    // Every field travels with the record, in this order.
    std::array<char, 4> m_signature = {'M', 'A', 'Z', 'E'};
    std::array<char, 4> m_version = {'V', '1', '.', '0'};
    std::array<Unit, MAX_SIDE * MAX_SIDE> m_units{};  // column by column: (x, y) at x * 8 + y
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    CPoint m_wizardRoom = {-1, -1};
    CPoint m_dedezaRoom = {-1, -1};
    CPoint m_entranceRoom = {-1, -1};
    CPoint m_engineeringRoom = {-1, -1};
    int32_t m_nTraps = 0;
    int32_t m_bGenerated = 0;
    int32_t m_bFoyerMazeBlockerMade = 0;
    int32_t m_bFoyerEngineBlockerMade = 0;

public:
    static void Fields(auto& io, auto& self) {
        io(self.m_signature, self.m_version, self.m_units, self.m_nWidth, self.m_nHeight, self.m_wizardRoom.x,
           self.m_wizardRoom.y, self.m_dedezaRoom.x, self.m_dedezaRoom.y, self.m_entranceRoom.x, self.m_entranceRoom.y,
           self.m_engineeringRoom.x, self.m_engineeringRoom.y, self.m_nTraps, self.m_bGenerated,
           self.m_bFoyerMazeBlockerMade, self.m_bFoyerEngineBlockerMade);
    }
};
