// The world map, and the area map's note pins: the village by its ford and the cellar, which shows once the party has
// left the village; west over the ford the crossroads, found by whoever leaves the village by its west road, and the
// grove at the road's end. On the way back from the grove the party is sure to be stopped once, in the copse by the
// road.
#include "generator/art/places.h"
#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/world_map_builder.h"

namespace {

constexpr CSize MAP_SIZE = {640, 480};
constexpr CPoint VILLAGE = {250, 250};
constexpr CPoint CELLAR = {430, 190};
constexpr CPoint CROSSROADS = {120, 330};
constexpr CPoint GROVE = {80, 130};
constexpr uint32_t INK = Rgb(70, 48, 28);
constexpr uint32_t PARCHMENT = Rgb(210, 188, 138);
constexpr uint32_t ROAD = Rgb(140, 108, 66);
constexpr uint32_t LEAVES = Rgb(92, 118, 70);

// Certain once: the first time the party comes this way it is stopped, and then hardly ever again.
constexpr uint32_t ONE_CERTAIN_ENCOUNTER = 101;

Canvas PaintMap() {
    Canvas map(MAP_SIZE.cx, MAP_SIZE.cy);
    map.Fill(Brush::Mottled(Rgb(196, 172, 122), Rgb(222, 202, 154), 40));
    const CPoint river[] = {{150, 0}, {190, 110}, {180, 210}, {215, 290}, {290, 370}, {310, 480}};
    for (size_t i = 1; i < std::size(river); ++i) map.Line(river[i - 1], river[i], 10, Rgb(104, 138, 158));
    for (const CPoint tree : {CPoint{40, 180}, {130, 90}, {30, 100}, {480, 340}, {515, 360}, {465, 380}, {540, 325}}) {
        map.Line(tree, tree + CPoint{0, 18}, 3, INK).Ellipse(tree, {12, 11}, LEAVES);
    }
    map.Line(VILLAGE, CELLAR, 3, ROAD);
    const CPoint westRoad[] = {VILLAGE, {190, 268}, CROSSROADS, {96, 230}, GROVE};
    for (size_t i = 1; i < std::size(westRoad); ++i) map.Line(westRoad[i - 1], westRoad[i], 3, ROAD);
    return map.Bevel(map.Bounds(), 6, INK, INK);
}

Canvas PaintHouse(uint32_t roof) {
    Canvas icon(36, 36);
    icon.Rect({7, 17, 29, 33}, Rgb(226, 214, 186)).Polygon({{2, 18}, {18, 2}, {34, 18}}, roof);
    icon.Rect({15, 23, 21, 33}, INK);
    return icon;
}

Canvas PaintSignpost() {
    Canvas icon(36, 36);
    icon.Line({18, 6}, {18, 33}, 3, INK);
    icon.Polygon({{4, 8}, {26, 8}, {31, 12}, {26, 16}, {4, 16}}, Rgb(196, 150, 92));
    icon.Polygon({{32, 19}, {10, 19}, {5, 23}, {10, 27}, {32, 27}}, Rgb(176, 132, 80));
    return icon;
}

Canvas PaintTrees() {
    Canvas icon(36, 36);
    for (const CPoint tree : {CPoint{11, 14}, {25, 12}, {18, 22}}) {
        icon.Line(tree, tree + CPoint{0, 11}, 3, INK).Ellipse(tree, {8, 8}, Rgb(70, 110, 56));
    }
    return icon;
}

// Where the party is: a pennant on a staff, standing on the spot.
ArtFrame PaintMarker() {
    Canvas marker(30, 46);
    marker.Line({5, 4}, {5, 44}, 3, INK).Ellipse({5, 43}, {4, 2}, INK);
    marker.Polygon({{7, 4}, {28, 10}, {7, 17}}, Rgb(200, 40, 36)).Outline(INK);
    return {marker, {5, 43}};
}

// The area map's note, in each of the eight colours a player may choose: a pennant whose staff's foot, in the
// picture's lower left corner, stands on the spot.
std::vector<ArtFrame> PaintNotePins() {
    constexpr uint32_t COLOURS[] = {Rgb(236, 200, 70), Rgb(200, 48, 40),  Rgb(70, 150, 60),   Rgb(60, 100, 200),
                                    Rgb(170, 80, 190), Rgb(80, 190, 200), Rgb(240, 240, 232), Rgb(60, 56, 52)};
    std::vector<ArtFrame> pins;
    for (const uint32_t colour : COLOURS) {
        Canvas pin(38, 42);
        pin.Polygon({{4, 3}, {34, 11}, {4, 19}}, colour).Outline(INK);
        pin.Line({2, 2}, {2, 41}, 2, INK);
        pins.push_back({pin, {0, 0}});
    }
    return pins;
}

// The frames of an area's sequence: where the party may go next, where it has been, where it cannot go yet, and
// picked. The engine chooses among them by the area's state.
std::vector<ArtFrame> IconStates(const Canvas& icon) {
    Canvas reachable = icon, visited = icon, known = icon, picked = icon;
    for (uint32_t& pixel : known.pixels) {
        if (AlphaOf(pixel) != 0) pixel = MixColors(pixel, PARCHMENT, 3, 5);
    }
    reachable.Outline(INK).Outline(Rgb(255, 246, 220));
    visited.Outline(INK);
    known.Outline(MixColors(INK, PARCHMENT, 1, 2));
    picked.Outline(INK).Outline(Rgb(255, 214, 60)).Outline(Rgb(255, 214, 60));
    const CPoint centre = {icon.width / 2, icon.height / 2};
    return {{reachable, centre}, {visited, centre}, {known, centre}, {picked, centre}};
}

}  // namespace

SAMPLE_TOPIC(WorldMap) {
    // The side of the place where the party comes in.
    constexpr uint32_t ARRIVE_EAST = 0x2, ARRIVE_WEST = 0x8;
    AnimationArt icons;
    for (const Canvas& icon :
         {PaintHouse(Rgb(164, 72, 48)), PaintHouse(Rgb(96, 96, 104)), PaintSignpost(), PaintTrees()})
        icons.AddSequence(IconStates(icon));
    sample.AddResource("mapicons.bam", WriteBam(icons));
    AnimationArt marker;
    marker.AddSequence({PaintMarker()});
    sample.AddResource("wmdag.bam", WriteBam(marker));
    AnimationArt pins;
    for (const ArtFrame& pin : PaintNotePins()) pins.AddSequence({pin});
    sample.AddResource("flag1.bam", WriteBam(pins));
    sample.AddResource("worldmap.mos", WriteMosaic(PaintMap()));

    WorldMapBuilder map({.m_background = "WORLDMAP",
                         .m_size = MAP_SIZE,
                         .m_icons = "MAPICONS",
                         .m_flags = CWorldMapData::ICONS_IN_OWN_COLORS});
    const uint32_t village = map.AddArea({.m_resRef = Village().name,
                                          .m_flags = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE,
                                          .m_position = VILLAGE,
                                          .m_nameStrRef = sample.StrRef("worldmap.village")});
    const uint32_t cellar = map.AddArea({.m_resRef = Cellar().name,
                                         .m_flags = CWorldMapArea::REVEALED_BY_NEIGHBOUR,
                                         .m_nIconSequence = 1,
                                         .m_position = CELLAR,
                                         .m_nameStrRef = sample.StrRef("worldmap.cellar")});
    // The village's folk speak of the grove, so it is on the map from the start; the crossroads on the way to it is
    // found on the road.
    const uint32_t crossroads = map.AddArea({.m_resRef = Crossroads().name,
                                             .m_flags = CWorldMapArea::REVEALED_BY_NEIGHBOUR,
                                             .m_nIconSequence = 2,
                                             .m_position = CROSSROADS,
                                             .m_nameStrRef = sample.StrRef("worldmap.crossroads")});
    const uint32_t grove = map.AddArea({.m_resRef = Grove().name,
                                        .m_flags = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE,
                                        .m_nIconSequence = 3,
                                        .m_position = GROVE,
                                        .m_nameStrRef = sample.StrRef("worldmap.grove")});

    map.Join(village, EDGE_EAST, cellar, {.m_nDistance = 1});
    // The west road, each way.
    map.Link(village, EDGE_WEST, crossroads,
             {.m_entryPoint = ENTRANCE_EAST, .m_nDistance = 1, .m_arrivalFlags = ARRIVE_EAST});
    map.Link(crossroads, EDGE_EAST, village,
             {.m_entryPoint = ENTRANCE_WEST, .m_nDistance = 1, .m_arrivalFlags = ARRIVE_WEST});
    map.Link(crossroads, EDGE_WEST, grove,
             {.m_entryPoint = ENTRANCE_EAST, .m_nDistance = 2, .m_arrivalFlags = ARRIVE_EAST});
    map.Link(grove, EDGE_EAST, crossroads,
             {.m_entryPoint = ENTRANCE_WEST,
              .m_nDistance = 2,
              .m_arrivalFlags = ARRIVE_WEST,
              .m_encounterAreas = {CResRef(Copse().name)},
              .m_nEncounterProbability = ONE_CERTAIN_ENCOUNTER});
    sample.AddResource("worldmap.wmp", WriteWorldMaps(std::vector{map.Build()}));

    // The elder's old map, from before the road west was cut, which a game's script may put in the world map's place:
    // the village alone, on the same parchment.
    WorldMapBuilder oldMap({.m_background = "WORLDMAP",
                            .m_size = MAP_SIZE,
                            .m_icons = "MAPICONS",
                            .m_flags = CWorldMapData::ICONS_IN_OWN_COLORS});
    oldMap.AddArea({.m_resRef = Village().name,
                    .m_flags = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE,
                    .m_position = VILLAGE,
                    .m_nameStrRef = sample.StrRef("worldmap.village")});
    sample.AddResource("acoldmap.wmp", WriteWorldMaps(std::vector{oldMap.Build()}));

    // The same old map as a painter of maps would leave it who has the engine colour the icons by what the party
    // knows of each place, for the play tests that put it in the world map's place (tests/play/da2_tinted_map.lua),
    // and who drew the road that leaves the village southward as a way round to the crossroads, which the party
    // finds as it comes to the village's south edge (tests/play/da2_south_road.lua).
    WorldMapBuilder tinted({.m_background = "WORLDMAP", .m_size = MAP_SIZE, .m_icons = "MAPICONS"});
    const uint32_t tintedVillage = tinted.AddArea({.m_resRef = Village().name,
                                                   .m_flags = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE,
                                                   .m_position = VILLAGE,
                                                   .m_nameStrRef = sample.StrRef("worldmap.village")});
    const uint32_t roundabout = tinted.AddArea({.m_resRef = Crossroads().name,
                                                .m_flags = CWorldMapArea::REVEALED_BY_NEIGHBOUR,
                                                .m_nIconSequence = 2,
                                                .m_position = CROSSROADS,
                                                .m_nameStrRef = sample.StrRef("worldmap.crossroads")});
    tinted.Link(tintedVillage, EDGE_SOUTH, roundabout,
                {.m_entryPoint = ENTRANCE_EAST, .m_nDistance = 3, .m_arrivalFlags = ARRIVE_EAST});
    sample.AddResource("da2wmap.wmp", WriteWorldMaps(std::vector{tinted.Build()}));
}
