#include "world/rules/world_map.h"

#include <gtest/gtest.h>

#include "support/damage.h"
#include "support/game/test_game.h"
#include "writers/world_map_builder.h"

namespace {

using Area = CWorldMapArea;
constexpr uint32_t OPEN = Area::VISIBLE | Area::EXPLORABLE;

// The long road from HOME to TOWN, and a short one through a WOOD that is not yet known.
CWorldMapData Valley() {
    WorldMapBuilder map;
    map.AddArea({.m_resRef = "HOME", .m_flags = OPEN, .m_position = {1, 1}});
    map.AddArea({.m_resRef = "WOOD", .m_flags = Area::REVEALED_BY_NEIGHBOUR, .m_position = {2, 1}});
    map.AddArea(
        {.m_resRef = "TOWN", .m_secondResRef = "TOWN2", .m_flags = OPEN, .m_position = {3, 1}, .m_carried = {9}});
    map.Join(0, EDGE_NORTH, 2, {.m_nDistance = 10, .m_encounterAreas = {"AMBUSH"}});
    map.Join(0, EDGE_EAST, 1, {.m_nDistance = 2});
    map.Join(1, EDGE_EAST, 2, {.m_nDistance = 3});
    return map.Build();
}

CString Route(CWorldMap& map, uint32_t from, uint32_t to) {
    const auto route = map.GetShortestPath(0, from, to);
    if (!route) return "none";
    CString stops;
    for (const uint32_t link : *route)
        stops += map.GetArea(0, map.GetLink(0, link)->m_nArea)->m_resRef.GetResRefStr() + " ";
    return stops;
}

}  // namespace

TEST(WorldMap, ARevealedAreaJoinsTheShortestRouteAndIsSaved) {
    TestGame game;
    game.AddResource("valley.wmp", WriteWorldMaps(std::vector{Valley(), Valley()}));
    game.AddResource("WMAPLAY.2da", "2DA V1.0\n-1\nMAP_AREA\nHOME* 0\nFAR 7\n");
    game.Start();
    CWorldMap map("VALLEY");
    EXPECT_EQ(Route(map, 0, 0), "");
    EXPECT_EQ(Route(map, 0, 1), "none");
    map.LeaveAreaWest(0, "HOME");
    EXPECT_EQ(Route(map, 0, 2), "TOWN ");
    map.LeaveAreaEast(0, "HOMEHALL");
    map.EnterArea(0, "FAR");
    map.EnterArea(0, "TOWN2");
    map.SetEncounterProbability("HOME", "TOWN", 35);
    map.Marshal();

    CWorldMap saved("VALLEY");
    EXPECT_EQ(saved.GetMapsOffset(), 16u);
    EXPECT_EQ(Route(saved, 0, 2), "WOOD TOWN ");
    EXPECT_EQ(saved.GetArea(0, 2)->m_flags, OPEN | Area::ENTERED);
    EXPECT_EQ(saved.GetArea(1, 2)->m_flags, OPEN);
    EXPECT_EQ(saved.GetArea(1, 2)->m_carried[0], 9);
    EXPECT_EQ(saved.GetNorthLink(0, 0, 0)->m_nEncounterProbability, 35u);
    EXPECT_EQ(CWorldMapFile("VALLEY").GetDataSize(), 16u + 2 * (184 + 3 * 240 + 6 * 216));
}

TEST(WorldMap, AnAddedAreaIsLinkedBothWays) {
    const ScopedResources resources;
    dimmServiceFromMemory("VALLEY", RES_WMP, WriteWorldMaps(std::vector{Valley()}));
    CWorldMap map("VALLEY");
    Area keep = {.m_resRef = "KEEP", .m_flags = OPEN, .m_position = {1, 1}};
    keep.m_links[EDGE_NORTH].count = 1;
    const CWorldMapLinks out[] = {{.m_nArea = 0}};
    const CWorldMapLinks back[] = {{.m_nArea = 0, .m_encounterAreas = {"", "", "", "", "2"}}};
    map.AddArea(0, keep, out, back);
    EXPECT_EQ(map.GetNumAreas(0), 3u);

    keep.m_position = {1, 2};
    map.AddArea(0, keep, out, back);
    EXPECT_EQ(Route(map, 2, 3), "HOME KEEP ");
    EXPECT_EQ(Route(map, 3, 2), "HOME TOWN ");
    EXPECT_EQ(map.GetNumSouthLinks(0, 0), 1u);
    EXPECT_FALSE(map.GetSouthLink(0, 0, 0)->m_encounterAreas.back().IsValid());
    EXPECT_EQ(map.FindSourceAreaIndex(0, map.GetLinkIndex(0, 1, 2)), 1u);
}

TEST(Damage, WorldMap) {
    ExpectResourceSurvivesDamage<CResWorldMap>(WriteWorldMaps(std::vector{Valley()}), [](CResWorldMap& res) {
        CWorldMap map(res.GetResRef());
        map.SetExplorable(0, 0, UINT32_MAX);
        Route(map, 0, 2);
    });
}
