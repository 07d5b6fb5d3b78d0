#include "world/area/search/search_bitmap.h"

#include <gtest/gtest.h>

#include "support/game/test_area.h"
#include "support/installation.h"
#include "world/area/search/search_bitmap.h"
#include "writers/image_writers.h"

namespace {

constexpr const TerrainTable& WALKING = CGameObject::DEFAULT_TERRAIN_TABLE;
constexpr const TerrainTable& SIGHT = CGameObject::DEFAULT_VISIBLE_TERRAIN_TABLE;

int CountCells(const CSearchBitmap& map, auto test) {
    int count = 0;
    for (int y = 0; y < map.GetSize().cy; ++y) {
        for (int x = 0; x < map.GetSize().cx; ++x) count += test(CPoint{x, y});
    }
    return count;
}

TEST(SearchMap, FootprintsHaveTheirSizes) {
    const std::tuple<uint8_t, int, int> cases[] = {{0, 1, 0}, {1, 1, 1}, {3, 9, 1}, {5, 21, 9}, {7, 37, 21}};
    for (auto [size, occupied, tested] : cases) {
        CSearchBitmap map;
        MakeOpenGround(map, {15, 15});
        map.AddObject({7, 7}, size, false);
        EXPECT_EQ(CountCells(map, [&](CPoint cell) { return map.HasCreature(cell); }), occupied) << +size;

        map.RemoveObject({7, 7}, size, false);
        map.AddObject({7, 7}, 1, false);
        EXPECT_EQ(CountCells(map, [&, size = size](CPoint cell) { return map.GetCost(cell, WALKING, size) == 255; }),
                  tested)
            << +size;
    }
}

TEST(SearchMap, ACrowdOfAnySizeLeavesNoTrace) {
    CSearchBitmap map;
    MakeOpenGround(map, {4, 4});
    for (int i = 0; i < 9; ++i) map.AddObject({0, 0}, 5, true);
    EXPECT_EQ(map.GetCost({1, 1}, WALKING, 1, true), 255);
    EXPECT_EQ(map.GetCost({1, 1}, WALKING, 1, false), 5);
    for (int i = 0; i < 9; ++i) map.RemoveObject({0, 0}, 5, true);
    EXPECT_EQ(CountCells(map, [&](CPoint cell) { return map.HasCreature(cell); }), 0);
}

TEST(SearchMap, DoorsBlockSightByTheirKind) {
    const std::tuple<bool, bool, bool, uint8_t> cases[] = {// see-through, full, outdoors, cost of sight
                                                           {true, false, false, 5},
                                                           {false, false, false, 255},
                                                           {false, false, true, 5},
                                                           {false, true, true, 255}};
    const CPoint door[] = {{1, 1}, {-4, 900}};
    for (auto [seeThrough, full, outdoor, expected] : cases) {
        CSearchBitmap map;
        MakeOpenGround(map, {3, 3});
        int16_t terrain = 0;
        map.AddDoor(door, seeThrough, full);
        EXPECT_EQ(map.GetCost({1, 1}, WALKING, 1), 255);
        EXPECT_EQ(map.GetLOSCost({1, 1}, SIGHT, terrain, outdoor), expected);
        map.RemoveDoor(door, seeThrough, full);
        EXPECT_EQ(map.GetCost({1, 1}, WALKING, 1), 5);
    }
}

TEST(SearchMap, TheNearestOpenSquareIsSoughtInTheGivenDirectionFirst) {
    CSearchBitmap map;
    DrawMap(map, {"#####", "#.###", "####.", "#####", "##.##"});
    const std::pair<int16_t, CPoint> cases[] = {{-1, {1, 1}}, {5, {1, 1}}, {12, {4, 2}}, {2, {2, 4}}, {6, {1, 1}}};
    for (auto [direction, expected] : cases)
        EXPECT_EQ(map.GetNearestOpenSquare({2, 2}, WALKING, 1, direction), expected) << direction;
    EXPECT_EQ(map.GetNearestOpenSquare({2, 2}, WALKING, 5), (CPoint{2, 2}));
    EXPECT_EQ(map.GetNearestOpenSquare({INT32_MAX, 2}, WALKING, 1), (CPoint{INT32_MAX, 2}));
}

TEST(SearchMap, AnImageLargerThanTheGridIsCut) {
    ScopedResources resources;
    const std::vector<tagRGBQUAD> colors(256);
    dimmServiceFromMemory("WIDESR", RES_BMP, WriteIndexedBmp({400, 2}, Bytes(800, 0x53), colors, 8), false);
    CSearchBitmap map;
    ASSERT_TRUE(map.Init("WIDESR"));
    EXPECT_EQ(map.GetSize(), (CSize{320, 2}));
    EXPECT_EQ(map.GetTerrain({319, 1}), 5);
    EXPECT_EQ(map.GetCost({320, 1}, WALKING, 1), 255);
    EXPECT_FALSE(map.Init("ABSENT"));
}

}  // namespace
