// The campaign's random maze: its foyer, the engine room, Dedeza's and the wizard's rooms, and one area for each of the
// sixty-four rooms that a maze of eight by eight can use, all on the village's ground. Every room has a way out on
// each side with its door, named as the maze's rules look for them; the rules close what the drawn maze lacks. Also
// the three kinds of the maze's creatures, the loot they may carry, and the blockers before closed doors.
#include <cstdlib>

#include "generator/art/places.h"
#include "generator/sample.h"
#include "res/dimm.h"
#include "screens/view/cursor.h"
#include "video/image.h"
#include "world/area/file/area_file.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "writers/image_writers.h"

namespace {

using Region = CAreaFileTriggerObject;

constexpr int ROOMS_ACROSS = 8;
constexpr int ROOMS = ROOMS_ACROSS * ROOMS_ACROSS;

// The four sides of a room: where its way out lies, its door and where those who come in by it appear. Exits and
// entrances are numbered from the north round by the east; the maze's rules know them by these names.
struct Side {
    const char* exit;
    const char* door;
    const char* entrance;
    CPoint exitAt;
    CPoint arrival;
    int16_t facing;  // of those who arrive, into the room
};
constexpr Side NORTH = {"Exit1", "NorthDoor", "Entry1", {715, 70}, {725, 150}, 0};
// The east way lies on the village's road, clear of the garden's walls and the pond's shore.
constexpr Side EAST = {"Exit2", "EastDoor", "Entry2", {880, 520}, {790, 540}, 4};
// The south way lies high enough to be clicked above the action bar when the view is at the ground's bottom.
constexpr Side SOUTH = {"Exit3", "SouthDoor", "Entry3", {605, 860}, {625, 790}, 8};
constexpr Side WEST = {"Exit4", "WestDoor", "Entry4", {60, 556}, {200, 552}, 12};
constexpr const Side* SIDES[] = {&NORTH, &EAST, &SOUTH, &WEST};

// The way from the fortress's gate, and back.
constexpr const char* FORTRESS = "AR0202";
constexpr const char* FROM_THE_FOYER = "FR13FY";

CString RoomName(int room) { return FormatString("AR13%02d", room); }

AreaFileBox BoxAround(const std::vector<CPoint>& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

// A diamond about the point.
std::vector<CPoint> Diamond(CPoint at, int across, int down) {
    return {at + CPoint{-across, 0}, at + CPoint{0, -down}, at + CPoint{across, 0}, at + CPoint{0, down}};
}

void AddExit(AreaContents& area, const char* name, CPoint at, const CString& destination, const char* entrance) {
    const std::vector<CPoint> outline = Diamond(at, 40, 24);
    Region& region = area.regions.emplace_back(STriggerObjectWrapper{Region(), outline}).record;
    region.name = name;
    region.type = Region::TRAVEL;
    region.bounds = BoxAround(outline);
    region.cursor = CZorCursor::CURSOR_ENTRANCE;
    region.flags = CGameTrigger::FLAG_PARTY_REQUIRED;
    region.destinationArea = destination;
    region.entrance = entrance;
}

// Open, between the way out of its side and those who come in by it; the maze's rules close and lock it where the
// room has no door. The open leaf stands beside the doorway, out of the way to the exit.
void AddDoor(AreaContents& area, const Side& side) {
    const CPoint between = {(side.exitAt.x + side.arrival.x) / 2, (side.exitAt.y + side.arrival.y) / 2};
    const bool across = std::abs(side.exitAt.x - side.arrival.x) > std::abs(side.exitAt.y - side.arrival.y);
    const Block closed{between + CPoint{0, 14}, 14, 14, 40};
    const Block open{between + (across ? CPoint{0, -40} : CPoint{40, 0}), 2, 2, 40};
    SAreaFileDoorWrapper door = {{}, open.Silhouette(), closed.Silhouette(), CellsUnder(open), CellsUnder(closed)};
    door.record.name = side.door;
    door.record.tiledObject = side.door;
    door.record.flags = CGameDoor::FLAG_OPEN;
    door.record.openBounds = BoxAround(door.openOutline);
    door.record.closedBounds = BoxAround(door.closedOutline);
    door.record.cursor = CZorCursor::CURSOR_DOOR;
    door.record.usePoints = {CAreaPoint::From(side.arrival), CAreaPoint::From(side.exitAt)};
    area.doors.push_back(std::move(door));
}

AreaContents MazeArea() {
    AreaContents area;
    area.header.layout = Village().name;
    for (const Side* side : SIDES) {
        CAreaFileCharacterEntryPoint entrance{
            {}, static_cast<uint16_t>(side->arrival.x), static_cast<uint16_t>(side->arrival.y), side->facing};
        entrance.name = side->entrance;
        area.entrances.push_back(entrance);
    }
    return area;
}

void AddArea(Sample& sample, const CString& name, const AreaContents& area) {
    if (const std::optional<Bytes> bytes = area.Write()) return sample.AddResource(ToLower(name) + ".are", *bytes);
    sample.Fail("%s cannot be written", name.c_str());
}

// The places of the three kinds of trap, on the way south from where the console brings the party in; the rules keep
// the one of the kind that a trapped room has, with one of the four trap scripts (data/scripts/1300trp1.baf and on).
constexpr std::pair<const char*, CPoint> TRAPS[] = {
    {"trapa", {725, 250}}, {"trapb", {645, 330}}, {"trapc", {805, 330}}};

void AddTrap(AreaContents& area, const char* name, CPoint at) {
    const std::vector<CPoint> outline = Diamond(at, 30, 18);
    Region& region = area.regions.emplace_back(STriggerObjectWrapper{Region(), outline}).record;
    region.name = name;
    region.type = Region::PROXIMITY;
    region.bounds = BoxAround(outline);
    region.trap = {.armed = 1, .launchPoint = CAreaPoint::From(at)};
}

// A room of the grid leads to its neighbours, entering each by the side that faces it. The rules send the ways that
// leave the grid, and those to the special rooms, where they go, and keep the trap of the kind the room has, if any.
AreaContents Room(int room) {
    AreaContents area = MazeArea();
    const int x = (room - 1) % ROOMS_ACROSS, y = (room - 1) / ROOMS_ACROSS;
    const auto neighbour = [&](int dx, int dy) {
        const int nx = std::clamp(x + dx, 0, ROOMS_ACROSS - 1), ny = std::clamp(y + dy, 0, ROOMS_ACROSS - 1);
        return RoomName(nx + ROOMS_ACROSS * ny + 1);
    };
    AddExit(area, NORTH.exit, NORTH.exitAt, neighbour(0, -1), SOUTH.entrance);
    AddExit(area, EAST.exit, EAST.exitAt, neighbour(1, 0), WEST.entrance);
    AddExit(area, SOUTH.exit, SOUTH.exitAt, neighbour(0, 1), NORTH.entrance);
    AddExit(area, WEST.exit, WEST.exitAt, neighbour(-1, 0), EAST.entrance);
    for (const Side* side : SIDES) AddDoor(area, *side);
    for (const auto& [name, at] : TRAPS) AddTrap(area, name, at);
    return area;
}

// The maze's way in: north into its entrance room, south to the engine room, east back to the fortress; the west way
// is never open.
AreaContents Foyer() {
    AreaContents area = MazeArea();
    AddExit(area, NORTH.exit, NORTH.exitAt, "AR13FY", SOUTH.entrance);
    AddExit(area, EAST.exit, EAST.exitAt, FORTRESS, FROM_THE_FOYER);
    AddExit(area, SOUTH.exit, SOUTH.exitAt, "AR13EN", NORTH.entrance);
    AddExit(area, WEST.exit, WEST.exitAt, "AR13FY", EAST.entrance);
    AddDoor(area, NORTH);
    AddDoor(area, SOUTH);
    return area;
}

// The special rooms have one way out each, which the rules send to the room beside them.
AreaContents SpecialRoom(const Side& way) {
    AreaContents area = MazeArea();
    AddExit(area, way.exit, way.exitAt, "AR13FY", NORTH.entrance);
    return area;
}

// A slab of dark stone, with its foot at the bottom.
Bytes Blocker(uint32_t color) {
    constexpr int WIDTH = 64, HEIGHT = 72;
    return WriteBam({.frames = {{Image(WIDTH, HEIGHT, color), {WIDTH / 2, HEIGHT - 4}}}, .sequences = {{0}}});
}

void AddCopy(Sample& sample, const char* of, int type, const char* extension, const CString& name) {
    const CResRef original(of);
    CRes* res = dimmGetResObject(original, type);
    if (!res || !dimmDemand(res))
        return sample.Fail("The maze's %s is made from %s, which is missing", name.c_str(), of);
    sample.AddResource(ToLower(name) + extension, ByteSpan(res->GetBytes().Span()));
}

}  // namespace

GAME_TOPIC(ovk, Maze) {
    sample.Need("Areas");
    sample.Need("Creatures");
    sample.Need("Items");
    for (int room = 1; room <= ROOMS; ++room) AddArea(sample, RoomName(room), Room(room));
    AddArea(sample, "AR13FY", Foyer());
    AddArea(sample, "AR13EN", SpecialRoom(NORTH));
    AddArea(sample, "AR13FD", SpecialRoom(EAST));
    AddArea(sample, "AR13WZ", SpecialRoom(SOUTH));

    // The creatures of the three difficulties, from the first sample's vermin and their master.
    AddCopy(sample, "giantrat", RES_CRE, ".cre", "CLOW");
    AddCopy(sample, "kobold", RES_CRE, ".cre", "CMOD");
    AddCopy(sample, "kobold", RES_CRE, ".cre", "CHIGH");

    // The loot, as the first sample's things of the same use.
    const std::pair<const char*, const char*> loot[] = {
        {"ACLUE", "amulet"},   {"AGOODY", "potion"},  {"BAGOCOIN", "misc07"}, {"MAGITM", "amulet"},
        {"MIRIMAG", "amulet"}, {"MODMITE", "potion"}, {"PORLENS", "amulet"},
    };
    for (auto [name, of] : loot) AddCopy(sample, of, RES_ITM, ".itm", name);
    for (const char* bolt : {"BOLT01", "BOLT02", "BOLT04", "BOLT05", "BOLT08", "BOLT09"})
        AddCopy(sample, "arrow", RES_ITM, ".itm", bolt);
    for (int lens = 1; lens <= 13; ++lens) AddCopy(sample, "amulet", RES_ITM, ".itm", FormatString("LENS%02d", lens));

    sample.AddResource("a13xxfdn.bam", Blocker(0xFF403838));
    for (const char* blocker : {"a13xxds.bam", "a13xxdn.bam", "a13xxde.bam", "a13xxdw.bam"})
        sample.AddResource(blocker, Blocker(0xFF383840));
}
