// The world map: the village by its ford, and the cellar, which shows once the party has left the village.
#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/world_map_builder.h"

namespace {

constexpr CSize MAP_SIZE = {640, 480};
constexpr CPoint VILLAGE = {250, 250};
constexpr CPoint CELLAR = {430, 190};
constexpr uint32_t INK = Rgb(70, 48, 28);

Canvas PaintMap() {
    Canvas map(MAP_SIZE.cx, MAP_SIZE.cy);
    map.Fill(Brush::Mottled(Rgb(196, 172, 122), Rgb(222, 202, 154), 40));
    const CPoint river[] = {{150, 0}, {190, 110}, {180, 210}, {215, 290}, {290, 370}, {310, 480}};
    for (size_t i = 1; i < std::size(river); ++i) map.Line(river[i - 1], river[i], 10, Rgb(104, 138, 158));
    for (const CPoint tree : {CPoint{80, 150}, {105, 175}, {70, 200}, {480, 340}, {515, 360}, {465, 380}, {540, 325}}) {
        map.Line(tree, tree + CPoint{0, 18}, 3, INK).Ellipse(tree, {12, 11}, Rgb(92, 118, 70));
    }
    map.Line(VILLAGE, CELLAR, 3, Rgb(140, 108, 66)).Bevel(map.Bounds(), 6, INK, INK);
    return map;
}

ArtFrame PaintHouse(uint32_t roof) {
    Canvas icon(36, 36);
    icon.Rect({7, 17, 29, 33}, Rgb(226, 214, 186)).Polygon({{2, 18}, {18, 2}, {34, 18}}, roof);
    icon.Rect({15, 23, 21, 33}, INK).Outline(INK);
    return {icon, {18, 18}};
}

}  // namespace

SAMPLE_TOPIC(WorldMap) {
    AnimationArt icons;
    icons.AddSequence({PaintHouse(Rgb(164, 72, 48))});
    icons.AddSequence({PaintHouse(Rgb(96, 96, 104))});
    sample.AddResource("mapicons.bam", WriteBam(icons));
    sample.AddResource("worldmap.mos", WriteMosaic(PaintMap()));

    WorldMapBuilder map({.m_background = "WORLDMAP",
                         .m_size = MAP_SIZE,
                         .m_icons = "MAPICONS",
                         .m_flags = CWorldMapData::ICONS_IN_OWN_COLORS});
    const uint32_t village = map.AddArea({.m_resRef = "HAMLET",
                                          .m_flags = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE,
                                          .m_position = VILLAGE,
                                          .m_nameStrRef = sample.StrRef("worldmap.village")});
    const uint32_t cellar = map.AddArea({.m_resRef = "CELLAR",
                                         .m_flags = CWorldMapArea::REVEALED_BY_NEIGHBOUR,
                                         .m_nIconSequence = 1,
                                         .m_position = CELLAR,
                                         .m_nameStrRef = sample.StrRef("worldmap.cellar")});
    map.Join(village, EDGE_EAST, cellar, {.m_nDistance = 1});
    sample.AddResource("worldmap.wmp", WriteWorldMaps(std::vector{map.Build()}));
}
