#include "world/area/file/maze_regions.h"

#include "campaign/vodiru_maze.h"
#include "foundation/containers.h"
#include "foundation/util.h"
#include "world/area/file/area_records.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"

namespace {

using enum MazeVerdict;

constexpr int ROOMS_ACROSS = 8;
constexpr int TRAP_SCRIPTS = 4;
constexpr CPoint NO_ROOM = {-1, -1};

constexpr std::string_view TRAPS[] = {"trapa", "trapb", "trapc"};
constexpr std::string_view SPECIAL_ROOMS[] = {"WZ", "FD", "EN", "FY"};

struct Exit {
    std::string_view name;
    int bit;
};
constexpr Exit NORTH = {"Exit1", 2}, EAST = {"Exit2", 4}, SOUTH = {"Exit3", 1}, WEST = {"Exit4", 8};

CPoint PlaceOfRoom(std::string_view code) {
    return {(ParseInt(code) - 1) % ROOMS_ACROSS, (ParseInt(code) - 1) / ROOMS_ACROSS};
}

CString NameOfRoom(CPoint place) { return FormatString("AR13%02d", place.x + ROOMS_ACROSS * place.y + 1); }

MazeVerdict LeadTo(CAreaFileTriggerObject& region, const CString& area, const char* entrance) {
    region.destinationArea = area;
    region.entrance = entrance;
    return Used;
}

MazeVerdict VerifyTrap(const CVodiruMaze& maze, std::string_view code, CAreaFileTriggerObject& region) {
    const auto* trap = FindIf(TRAPS, [&](std::string_view name) { return EqualsNoCase(name, region.name); });
    if (!trap || Contains(SPECIAL_ROOMS, code)) return Unused;
    const CPoint room = PlaceOfRoom(code);
    if (!maze.IsTrapped(room.x, room.y) || maze.GetTrapNum(room.x, room.y) != trap - TRAPS) return Unused;
    region.script = FormatString("1300trp%d", CUtil::UtilRandInt(TRAP_SCRIPTS) + 1);
    return Used;
}

MazeVerdict VerifySpecialExit(const CVodiruMaze& maze, std::string_view code, CAreaFileTriggerObject& region) {
    const auto is = [&](std::string_view room, const Exit& exit) { return code == room && region.name == exit.name; };
    const auto leadBeside = [&](CPoint room, CPoint step, const char* entrance) {
        return room == NO_ROOM ? Unused : LeadTo(region, NameOfRoom(room + step), entrance);
    };

    if (is("EN", NORTH)) {
        const CPoint room = maze.GetEngineeringRoom();
        return LeadTo(region, room == NO_ROOM ? "AR13FY" : NameOfRoom(room - CPoint{0, 1}), "Entry3");
    }
    const bool engineInMaze = code == "FY" && Game().GetVariables().GetKeyValue("EnginInMaze", 0) != 0;
    if (is("FY", NORTH))
        return maze.IsMazeGenerated() ? LeadTo(region, NameOfRoom(maze.GetEntranceRoom()), "Entry3") : Unused;
    if (is("FY", SOUTH)) return engineInMaze ? Unused : LeadTo(region, "AR13EN", "Entry1");
    if (is("FY", WEST)) return Unused;
    if (is("FD", EAST)) return leadBeside(maze.GetDedezaRoom(), {1, 0}, "Entry4");
    if (is("WZ", SOUTH)) return leadBeside(maze.GetWizardRoom(), {0, 2}, "Entry1");
    return Used;
}

MazeVerdict VerifyRoomExit(const CVodiruMaze& maze, CPoint room, CAreaFileTriggerObject& region) {
    static constexpr Exit EXITS[] = {NORTH, EAST, SOUTH, WEST};
    const Exit* exit = FindIf(EXITS, [&](const Exit& candidate) { return region.name == candidate.name; });
    if (!exit) return Used;
    if (!(maze.GetUnitExits(room.x, room.y) & exit->bit)) return Unused;

    const auto liesAt = [&](CPoint special, CPoint step) { return special != NO_ROOM && special == room + step; };
    if (exit->bit == WEST.bit && liesAt(maze.GetDedezaRoom(), {-1, 0})) return LeadTo(region, "AR13FD", "Entry2");
    if (exit->bit == NORTH.bit && liesAt(maze.GetWizardRoom(), {0, -2})) return LeadTo(region, "AR13WZ", "Entry3");
    if (exit->bit == SOUTH.bit && liesAt(maze.GetEngineeringRoom(), {0, 1})) return LeadTo(region, "AR13EN", "Entry1");
    if (exit->bit == SOUTH.bit && room.y == maze.GetMazeHeight() - 1) return LeadTo(region, "AR13FY", "Entry1");
    return Used;
}

}  // namespace

bool IsMazeRoom(std::string_view areaName) { return areaName.find("AR13") != areaName.npos; }

MazeVerdict VerifyMazeTrigger(std::string_view areaName, CAreaFileTriggerObject& region) {
    if (!IsMazeRoom(areaName)) return NotOfMaze;
    const CVodiruMaze& maze = Game().GetVodiruMaze();
    if (maze.IsRoomPopulated(areaName)) return NotOfMaze;

    const CString code = ToUpper(areaName.substr(areaName.size() - 2));
    switch (region.type) {
        case CAreaFileTriggerObject::PROXIMITY: return VerifyTrap(maze, code, region);
        case CAreaFileTriggerObject::TRAVEL:
            return Contains(SPECIAL_ROOMS, code.View()) ? VerifySpecialExit(maze, code, region)
                                                        : VerifyRoomExit(maze, PlaceOfRoom(code), region);
        default: return NotOfMaze;
    }
}
