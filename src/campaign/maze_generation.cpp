// A new maze: its size, the wizard's and Dedeza's rooms, doors drawn unit by unit, the joining of cut-off parts, the
// entrance and the traps. The draws come in a fixed order, so that one state of the random source gives one maze.
#include <algorithm>
#include <vector>

#include "campaign/vodiru_maze.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/string.h"
#include "foundation/util.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"

namespace {

struct MazeSize {
    int32_t side = 0;
    int32_t traps = 0;
};

constexpr MazeSize SIZE_BY_DIFFICULTY[] = {{4, 5}, {6, 12}, {8, 20}};
constexpr MazeSize SIZE_OTHERWISE = {4, 0};
constexpr int32_t SIDE_WITH_SPECIAL_ROOMS = 8;
constexpr int32_t TRAP_KINDS = 3;

// A door opens with a chance of one in three.
bool DrawDoor() { return CUtil::UtilRandInt(3) == 1; }

struct Direction {
    uint8_t exit;
    uint8_t opposite;
    CPoint step;
};
// The floods and the joining look this way round.
constexpr Direction DIRECTIONS[] = {
    {CVodiruMaze::EXIT_NORTH, CVodiruMaze::EXIT_SOUTH, {0, -1}},
    {CVodiruMaze::EXIT_EAST, CVodiruMaze::EXIT_WEST, {1, 0}},
    {CVodiruMaze::EXIT_SOUTH, CVodiruMaze::EXIT_NORTH, {0, 1}},
    {CVodiruMaze::EXIT_WEST, CVodiruMaze::EXIT_EAST, {-1, 0}},
};

}  // namespace

void CVodiruMaze::GenerateMaze(int32_t difficulty) {
    DestroyMaze();
    const bool known = difficulty >= 0 && difficulty < static_cast<int32_t>(std::size(SIZE_BY_DIFFICULTY));
    const MazeSize size = known ? SIZE_BY_DIFFICULTY[difficulty] : SIZE_OTHERWISE;
    m_nWidth = m_nHeight = size.side;
    m_nTraps = size.traps;

    if (HasGameObject() && Game().GetVariables().GetKeyValue("EnginInMaze", 0) == 1) {
        // The preset has its one trap of its own, whatever the count says.
        GeneratePreset3By3();
        return;
    }
    if (m_nWidth == SIDE_WITH_SPECIAL_ROOMS) PlaceSpecialRooms();
    DrawDoors();
    NumberSections();
    JoinSections();
    while (!TraverseMaze()) JoinSections();
    PlaceEntrance();
    PlaceTraps();
    m_bGenerated = 1;
}

void CVodiruMaze::PlaceSpecialRooms() {
    // Two units: the upper has no door, the lower one opens south.
    m_wizardRoom.x = CUtil::UtilRandInt(m_nWidth);
    m_wizardRoom.y = CUtil::UtilRandInt(m_nHeight - 2);
    UnitAt(m_wizardRoom.x, m_wizardRoom.y) = {.m_bInitialized = 1, .m_bPopulated = 1};
    UnitAt(m_wizardRoom.x, m_wizardRoom.y + 1) = {.m_bInitialized = 1, .m_nExits = EXIT_SOUTH};

    // Drawn until it touches nothing set up, not even at a corner; its one door opens east.
    CPoint dedeza;
    do {
        dedeza.x = CUtil::UtilRandInt(m_nWidth - 1);
        dedeza.y = CUtil::UtilRandInt(m_nHeight);
    } while (!IsDedezaBlockValid(dedeza.x, dedeza.y));
    m_dedezaRoom = dedeza;
    UnitAt(dedeza.x, dedeza.y) = {.m_bInitialized = 1, .m_nExits = EXIT_EAST, .m_bPopulated = 1};
}

bool CVodiruMaze::IsDedezaBlockValid(int32_t x, int32_t y) const {
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if (IsInGrid(x + dx, y + dy) && UnitAt(x + dx, y + dy).m_bInitialized) return false;
        }
    }
    return true;
}

// Column by column. A unit takes over the doors of its set-up neighbours, and draws those towards the others, which
// take them over in turn: every door is open on both sides.
void CVodiruMaze::DrawDoors() {
    for (int32_t x = 0; x < m_nWidth; ++x) {
        for (int32_t y = 0; y < m_nHeight; ++y) {
            Unit& unit = UnitAt(x, y);
            if (unit.m_bInitialized) continue;
            unit = {.m_bInitialized = 1};
            const auto hasDoor = [&](int32_t nx, int32_t ny, uint8_t exit) {
                return UnitAt(nx, ny).m_bInitialized && (UnitAt(nx, ny).m_nExits & exit);
            };
            if (x > 0 && hasDoor(x - 1, y, EXIT_EAST)) unit.m_nExits |= EXIT_WEST;
            if (y > 0 && hasDoor(x, y - 1, EXIT_SOUTH)) unit.m_nExits |= EXIT_NORTH;
            if (y + 1 < m_nHeight && hasDoor(x, y + 1, EXIT_NORTH)) unit.m_nExits |= EXIT_SOUTH;
            if (x + 1 < m_nWidth) {
                if (hasDoor(x + 1, y, EXIT_WEST)) {
                    unit.m_nExits |= EXIT_EAST;
                } else if (!UnitAt(x + 1, y).m_bInitialized && DrawDoor()) {
                    unit.m_nExits |= EXIT_EAST;
                }
            }
            if (y + 1 < m_nHeight && !UnitAt(x, y + 1).m_bInitialized && DrawDoor()) unit.m_nExits |= EXIT_SOUTH;
        }
    }
}

// The wizard's upper unit counts as joined from the start: nothing can reach it.
void CVodiruMaze::NumberSections() {
    int32_t section = 1;
    for (int32_t x = 0; x < m_nWidth; ++x) {
        for (int32_t y = 0; y < m_nHeight; ++y) {
            Unit& unit = UnitAt(x, y);
            if (unit.m_nSection != 0) continue;
            const bool wizardUpper = CPoint{x, y} == m_wizardRoom;
            unit.m_nSection = wizardUpper ? 1 : section;
            AssignSectionToNeighbors(x, y);
            if (!wizardUpper) ++section;
        }
    }
}

void CVodiruMaze::AssignSectionToNeighbors(int32_t x, int32_t y) {
    const int32_t section = UnitAt(x, y).m_nSection;
    for (const Direction& direction : DIRECTIONS) {
        if (!(UnitAt(x, y).m_nExits & direction.exit)) continue;
        const CPoint next = CPoint{x, y} + direction.step;
        if (!IsInGrid(next.x, next.y) || UnitAt(next.x, next.y).m_nSection == section) continue;
        UnitAt(next.x, next.y).m_nSection = section;
        AssignSectionToNeighbors(next.x, next.y);
    }
}

bool CVodiruMaze::IsJoinable(int32_t x, int32_t y) const {
    return IsInGrid(x, y) && UnitAt(x, y).m_nSection == 1 && CPoint{x, y} != m_dedezaRoom && !IsWizardUnit(x, y);
}

// Each unit outside the main section opens a door to a neighbour inside it, if it has one; its own section comes
// along through its doors.
void CVodiruMaze::JoinSections() {
    for (int32_t x = 0; x < m_nWidth; ++x) {
        for (int32_t y = 0; y < m_nHeight; ++y) {
            Unit& unit = UnitAt(x, y);
            if (CPoint{x, y} == m_dedezaRoom || IsWizardUnit(x, y) || unit.m_nSection == 1) continue;
            std::vector<const Direction*> candidates;
            for (const Direction& direction : DIRECTIONS) {
                const CPoint next = CPoint{x, y} + direction.step;
                if (!(unit.m_nExits & direction.exit) && IsJoinable(next.x, next.y)) candidates.push_back(&direction);
            }
            if (candidates.empty()) continue;
            unit.m_nSection = 1;
            AssignSectionToNeighbors(x, y);
            const Direction& chosen = *candidates[CUtil::UtilRandInt(static_cast<int32_t>(candidates.size()))];
            unit.m_nExits |= chosen.exit;
            const CPoint next = CPoint{x, y} + chosen.step;
            UnitAt(next.x, next.y).m_nExits |= chosen.opposite;
        }
    }
}

void CVodiruMaze::VisitUnit(int32_t x, int32_t y) {
    for (const Direction& direction : DIRECTIONS) {
        if (!(UnitAt(x, y).m_nExits & direction.exit)) continue;
        const CPoint next = CPoint{x, y} + direction.step;
        if (!IsInGrid(next.x, next.y) || UnitAt(next.x, next.y).m_bVisited) continue;
        UnitAt(next.x, next.y).m_bVisited = 1;
        VisitUnit(next.x, next.y);
    }
}

bool CVodiruMaze::TraverseMaze() {
    if (m_nWidth <= 0 || m_nHeight <= 0) return false;
    for (Unit& unit : m_units) unit.m_bVisited = 0;
    if (IsInGrid(m_wizardRoom.x, m_wizardRoom.y)) UnitAt(m_wizardRoom.x, m_wizardRoom.y).m_bVisited = 1;
    // Any unit but the wizard's upper one will do: the first one of the grid, or the one below it.
    const CPoint start = m_wizardRoom == CPoint{0, 0} ? CPoint{0, 1} : CPoint{0, 0};
    UnitAt(start.x, start.y).m_bVisited = 1;
    VisitUnit(start.x, start.y);
    for (int32_t x = 0; x < m_nWidth; ++x) {
        for (int32_t y = 0; y < m_nHeight; ++y) {
            if (!UnitAt(x, y).m_bVisited) return false;
        }
    }
    return true;
}

void CVodiruMaze::PlaceEntrance() {
    const bool dedezaAtBottom = m_dedezaRoom.y == m_nHeight - 1;
    int32_t x = 0;
    do {
        x = CUtil::UtilRandInt(m_nWidth);
    } while (dedezaAtBottom && x == m_dedezaRoom.x);
    m_entranceRoom = {x, m_nHeight - 1};
    UnitAt(x, m_nHeight - 1).m_nExits |= EXIT_SOUTH;
}

void CVodiruMaze::PlaceTraps() {
    const int32_t units = m_nWidth * m_nHeight;
    const int32_t specialUnits = (m_dedezaRoom != CPoint{-1, -1} ? 1 : 0) + (m_wizardRoom != CPoint{-1, -1} ? 2 : 0);
    // Only a count that no difficulty gives could ask for more traps than there are rooms to hold them; the draw
    // would then look for a free room for ever.
    for (int32_t remaining = std::min(m_nTraps, units - specialUnits); remaining > 0;) {
        const int32_t drawn = CUtil::UtilRandInt(units);
        const int32_t x = drawn % m_nWidth, y = drawn / m_nWidth;
        Unit& unit = UnitAt(x, y);
        if (unit.m_bTrapped || CPoint{x, y} == m_dedezaRoom || IsWizardUnit(x, y)) continue;
        unit.m_bTrapped = 1;
        unit.m_nTrapNum = CUtil::UtilRandInt(TRAP_KINDS);
        --remaining;
    }
}

void CVodiruMaze::GeneratePreset3By3() {
    struct PresetUnit {
        CPoint at;
        uint8_t exits;
    };
    constexpr uint8_t S = EXIT_SOUTH, N = EXIT_NORTH, E = EXIT_EAST, W = EXIT_WEST;
    constexpr PresetUnit PRESET[] = {
        {{0, 0}, S | E},     {{1, 0}, S | E | W}, {{2, 0}, S | W}, {{0, 1}, S | N}, {{1, 1}, N | E},
        {{2, 1}, S | N | W}, {{0, 2}, N | E},     {{1, 2}, S | W}, {{2, 2}, N},
    };
    m_nWidth = m_nHeight = 3;
    for (const PresetUnit& preset : PRESET) {
        UnitAt(preset.at.x, preset.at.y) = {
            .m_bInitialized = 1, .m_bVisited = 1, .m_nSection = 1, .m_nExits = preset.exits};
    }
    UnitAt(2, 0).m_bTrapped = 1;
    UnitAt(2, 0).m_nTrapNum = 0;
    m_entranceRoom = {1, 2};
    m_engineeringRoom = {2, 2};
    m_bGenerated = 1;
}

void CVodiruMaze::OutputGraph(const char* fileName, bool sections) const {
    CString picture;
    for (int32_t y = 0; y < m_nHeight; ++y) {
        for (int32_t x = 0; x < m_nWidth; ++x) {
            const int32_t section = UnitAt(x, y).m_nSection;
            const bool wizard = IsWizardUnit(x, y), dedeza = CPoint{x, y} == m_dedezaRoom;
            if (sections) {
                picture += wizard   ? FormatString("[W%d]", section)
                           : dedeza ? FormatString("[N%d]", section)
                                    : FormatString("[%d]", section);
            } else {
                picture += wizard ? "[W]" : dedeza ? "[N]" : "[X]";
            }
            picture += UnitAt(x, y).m_nExits & EXIT_EAST ? "-" : " ";
        }
        picture += "\n";
        for (int32_t x = 0; x < m_nWidth; ++x) picture += UnitAt(x, y).m_nExits & EXIT_SOUTH ? " |  " : "    ";
        picture += "\n";
    }
    if (!WriteFile(fileName, AsBytes(picture.View()))) Log("The maze picture %s cannot be written", fileName);
}

void CVodiruMaze::OutputMaze1Graph() const { OutputGraph("maze1.txt", false); }
void CVodiruMaze::OutputMaze2Graph() const { OutputGraph("maze2.txt", true); }
void CVodiruMaze::OutputMaze3Graph() const { OutputGraph("maze3.txt", true); }
