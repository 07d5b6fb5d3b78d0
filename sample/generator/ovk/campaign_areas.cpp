// The campaign's areas, laid over the first sample's places: the start area on the village's ground, the way to the
// fortress in the grove and the story's maze on the crossroads. Their names and those of their regions and entrances
// are the ones that the campaign's rules look for.
#include "generator/actors.h"
#include "generator/art/places.h"
#include "generator/ovk/campaign_strongbox.h"
#include "generator/ovk/campaign_wisps.h"
#include "generator/sample.h"
#include "screens/view/cursor.h"
#include "world/area/file/area_file.h"
#include "world/objects/container.h"
#include "world/objects/trigger_region.h"
#include "world/rules/item.h"

namespace {

using Region = CAreaFileTriggerObject;

constexpr uint16_t OPEN_AIR =
    AreaHeader::TYPE_OUTDOOR | AreaHeader::TYPE_DAY_NIGHT | AreaHeader::TYPE_WEATHER | AreaHeader::TYPE_EXTENDED_NIGHT;
constexpr int16_t FACING_SOUTH = 0, FACING_WEST = 4, FACING_EAST = 12;

// Where the protagonist begins, and where his companion waits for him.
constexpr CPoint START{620, 560};
constexpr CPoint COMPANION_POST{700, 640};
// Where the gardener strolls about, whom a spell's freeze holds still.
constexpr CPoint STROLL{300, 440};

// The start area's way west, at the end of the village's road.
constexpr CPoint WEST_ROAD{60, 556};
// Its south road, a way to the grove that is none of the world map's, so that the story leaves it alone.
constexpr CPoint SOUTH_ROAD{630, 800};
constexpr CPoint FROM_THE_WEST_ROAD{150, 552};
// The grove's way back east, and its door to the fortress: the ring of trees in its middle.
constexpr CPoint GROVE_EAST_ROAD{975, 450};
constexpr CPoint GROVE_RING{600, 440};
// The maze's way out, where the crossroads' east road runs off.
constexpr CPoint CROSSROADS_EAST_ROAD{975, 392};

CAreaFileCharacterEntryPoint Entrance(const char* name, CPoint where, int16_t facing) {
    CAreaFileCharacterEntryPoint entrance{{}, static_cast<uint16_t>(where.x), static_cast<uint16_t>(where.y), facing};
    entrance.name = name;
    return entrance;
}

// A diamond of travel about the point, which whoever is sent there walks into.
Region& AddExit(AreaContents& area, const char* name, CPoint at, const char* destination, const char* entrance) {
    const Outline outline = {at + CPoint{-40, 0}, at + CPoint{0, -24}, at + CPoint{40, 0}, at + CPoint{0, 24}};
    Region& region = area.regions.emplace_back(STriggerObjectWrapper{Region(), outline}).record;
    region.name = name;
    region.type = Region::TRAVEL;
    region.bounds = {CAreaPoint::From(at + CPoint{-40, -24}), CAreaPoint::From(at + CPoint{40, 24})};
    region.cursor = CZorCursor::CURSOR_ENTRANCE;
    region.flags = CGameTrigger::FLAG_PARTY_REQUIRED;
    region.destinationArea = destination;
    region.entrance = entrance;
    return region;
}

AreaContents OpenArea(const char* layout) {
    AreaContents area;
    area.header.layout = layout;
    area.header.type = OPEN_AIR;
    return area;
}

// The way down to the random maze's foyer, in the glade south of the cottage. Whoever comes near it has a maze drawn
// (data/scripts/mazegen.baf) before the foyer is first seen, so that its way north is open.
void AddMazeGate(AreaContents& fortress) {
    constexpr CPoint MAZE_ROAD{440, 560}, FROM_THE_MAZE{520, 530}, BEFORE_THE_MAZE_ROAD{470, 500};
    fortress.entrances.push_back(Entrance("FR13FY", FROM_THE_MAZE, FACING_EAST));
    AddExit(fortress, "to13FY", MAZE_ROAD, "AR13FY", "Entry2");
    Region& gate = AddExit(fortress, "MazeGate", BEFORE_THE_MAZE_ROAD, "", "");
    gate.type = Region::PROXIMITY;
    gate.cursor = 0;
    gate.flags = 0;
    gate.script = "mazegen";
}

// The grave dust on the grove's east road, which dresses whoever steps in it as one of the walking dead
// (data/scripts/gravdust.baf). The grove is one of the story's mortuaries, where that disguise holds.
void AddGraveDust(AreaContents& fortress) {
    constexpr CPoint DUST{880, 470};
    Region& dust = AddExit(fortress, "GraveDust", DUST, "", "");
    dust.type = Region::PROXIMITY;
    dust.cursor = 0;
    dust.flags = 0;
    dust.script = "gravdust";
}

// The keepers' robe, laid out by the slab where the protagonist wakes (data/areas/ar0100.ini), for whoever rises from
// it (generator/ovk/campaign_robe.cpp).
void AddRobe(AreaContents& fortress) {
    constexpr CPoint SLAB{820, 470};
    SAreaFileWrapper& pile = fortress.containers.emplace_back();
    pile.outline = {SLAB + CPoint{-24, -18}, SLAB + CPoint{16, -18}, SLAB + CPoint{16, 18}, SLAB + CPoint{-24, 18}};
    pile.record.name = "Robe";
    pile.record.type = CGameContainer::KIND_PILE;
    pile.record.position = CAreaPoint::From(SLAB);
    pile.record.bounds = {CAreaPoint::From(SLAB + CPoint{-24, -18}), CAreaPoint::From(SLAB + CPoint{16, 18})};
    pile.items.push_back({.m_itemId = "ASHROBE", .m_flags = CItem::FLAG_IDENTIFIED});
}

void AddArea(Sample& sample, std::string_view fileName, const AreaContents& area) {
    if (const std::optional<Bytes> bytes = area.Write()) return sample.AddResource(fileName, *bytes);
    sample.Fail("%s cannot be written", CString(fileName).c_str());
}

}  // namespace

GAME_TOPIC(ovk, Areas) {
    // The start area. Its road west is one of the campaign's ways onto the world map, "to0200", which the story
    // turns into the way into the maze.
    AreaContents start = OpenArea(Village().name);
    start.entrances = {Entrance("Start", START, FACING_SOUTH), Entrance("FR0202", FROM_THE_WEST_ROAD, FACING_EAST),
                       Entrance("MAZESPECIAL", FROM_THE_WEST_ROAD, FACING_EAST)};
    AddExit(start, "to0200", WEST_ROAD, "AR0202", "FR0100");
    AddExit(start, "to0202", SOUTH_ROAD, "AR0202", "FR0100");
    start.actors.push_back(ActorAt("ZEZAR", COMPANION_POST, FACING_WEST));
    SAreaFileCreatureWrapper& gardener = start.actors.emplace_back(ActorAt("GARDENER", STROLL, FACING_SOUTH));
    gardener.record.defaultScript = "villager";
    start.script = "AR0100";          // data/scripts/ar0100.baf
    AddWisps(start);                  // generator/ovk/campaign_wisps.cpp
    AddCampaignLocks(sample, start);  // generator/ovk/campaign_strongbox.cpp
    AddArea(sample, "ar0100.are", start);

    // The fortress's gate, in the grove: "Fort_Port" takes the party into the fortress.
    AreaContents fortress = OpenArea(Grove().name);
    fortress.entrances = {Entrance("FR0100", GROVE_FROM_THE_EAST, FACING_WEST)};
    AddExit(fortress, "to0100", GROVE_EAST_ROAD, "AR0100", "FR0202");
    AddExit(fortress, "Fort_Port", GROVE_RING, "AR0100", "FR0202");
    AddMazeGate(fortress);
    AddGraveDust(fortress);
    AddRobe(fortress);
    fortress.script = "AR0202";  // data/scripts/ar0202.baf
    AddArea(sample, "ar0202.are", fortress);

    // The story's maze, which its one way out leaves for wherever the protagonist came from.
    AreaContents maze = OpenArea(Crossroads().name);
    maze.entrances = {Entrance("mazeentr", CROSSROADS_FROM_THE_EAST, FACING_WEST)};
    AddExit(maze, "Maze_Exit", CROSSROADS_EAST_ROAD, "AR0100", "MAZESPECIAL");
    AddArea(sample, "ar1900.are", maze);
}
