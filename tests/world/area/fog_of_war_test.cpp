#include <gtest/gtest.h>

#include <cmath>

#include "support/environment.h"
#include "support/game/test_area.h"
#include "support/screen.h"
#include "video/draw.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/vision.h"

namespace {

constexpr const TerrainTable& SIGHT = CGameObject::DEFAULT_VISIBLE_TERRAIN_TABLE;

// 1600 x 1200 pixels of ground, with a wall across it from y = 288 to 311 (fog row 9).
class FogOfWar : public testing::Test {
protected:
    FogOfWar() {
        Bytes terrain(100 * 100, GROUND_TERRAIN);
        std::fill_n(terrain.begin() + 24 * 100, 2 * 100, CSearchBitmap::IMPASSABLE_HEIGHT_TWO);
        m_ground.Init({100, 100}, terrain);
        m_fog.Init(nullptr, m_ground, {1600, 1200}, false);
    }

    int CountCells(uint16_t bits) const {
        int count = 0;
        for (int y = 0; y < m_fog.GetSize().cy; ++y) {
            for (int x = 0; x < m_fog.GetSize().cx; ++x) count += (m_fog.GetCell({x, y}) & bits) != 0;
        }
        return count;
    }

    CSearchBitmap m_ground;
    CVisibilityMap m_fog;
};

TEST_F(FogOfWar, OpensInAnEllipseWithoutHoles) {
    m_fog.AddCharacter({800, 800}, 1, SIGHT, 14);
    for (int dy = -440; dy <= 390; dy += 8) {
        for (int dx = -560; dx <= 560; dx += 8) {
            const double distance = std::hypot(dx / 448.0, dy / 336.0);
            if (distance < 0.85 || distance > 1.15) {
                ASSERT_EQ(m_fog.IsVisible({800 + dx, 800 + dy}), distance < 1) << dx << ' ' << dy;
            }
        }
    }
}

TEST_F(FogOfWar, AWallShowsItsFaceAndHidesWhatIsBehind) {
    m_fog.AddCharacter({800, 400}, 1, SIGHT, 14);
    for (const int row : {10, 9, 8}) EXPECT_NE(m_fog.GetCell({25, row}), 0) << row;
    for (int column = 0; column < 51; ++column) EXPECT_EQ(m_fog.GetCell({column, 7}), 0) << column;

    m_fog.MarkTileLine({4, 33}, {2, 0}, 2, SIGHT, true);
    EXPECT_TRUE(m_fog.IsVisible({64, 8 * 32}));
    EXPECT_FALSE(m_fog.IsVisible({64, 7 * 32}));
}

TEST_F(FogOfWar, EveryViewerTakesItsSightAwayAgainAndLeavesItExplored) {
    const auto place = [](int id) { return CPoint{id * 90, 330 + id}; };
    for (int id = 1; id <= 16; ++id) m_fog.AddCharacter(place(id), id, SIGHT, id * 2 - 1);
    EXPECT_EQ(m_fog.GetCell({1350 / 32, 8}) >> 14, 0b11);  // the fifteenth sees the wall's face
    EXPECT_FALSE(m_fog.IsCharacterIdOnMap(16));
    const int explored = CountCells(CVisibilityMap::EXPLORED_FLAG);

    m_fog.RemoveCharacter(place(1), 1, 1, true);
    m_fog.AddCharacter(place(9), 9, SIGHT, 17);  // must not take the free slot as well
    for (int id = 2; id <= 16; ++id) m_fog.RemoveCharacter(place(id), id, id * 2 - 1, true);
    EXPECT_EQ(CountCells(CVisibilityMap::VISIBILITY_MASK), 0);
    EXPECT_EQ(CountCells(CVisibilityMap::EXPLORED_FLAG), explored);
}

TEST_F(FogOfWar, ExploredCellsAreSavedEightToAByte) {
    m_fog.Init(nullptr, m_ground, {9 * 32, 9 * 32}, false);
    m_fog.SetTileVisible({7, 9}, 1);
    Bytes expected(13);
    expected[12] = 0b10;
    EXPECT_EQ(m_fog.Marshal(), expected);

    m_fog.Unmarshal(Bytes{0b101});
    expected[0] = 0b101;
    EXPECT_EQ(m_fog.Marshal(), expected);
}

TEST_F(FogOfWar, ARevealedRegionIsASquareWithoutItsCorners) {
    m_fog.SetRegionExplored({800, 800}, 31, false);
    EXPECT_EQ(CountCells(CVisibilityMap::EXPLORED_FLAG), 0);
    m_fog.SetRegionExplored({800, 800}, 64, false);
    EXPECT_EQ(CountCells(CVisibilityMap::EXPLORED_FLAG), 21);
    m_fog.SetRegionExplored({0, 0}, INT32_MAX, true);
    EXPECT_EQ(CountCells(CVisibilityMap::EXPLORED_FLAG), 0);
}

TEST_F(FogOfWar, IsDrawnBlackHalfDarkOrNotAtAll) {
    m_fog.SetRegionExplored({64, 32}, 64, false);
    for (const CPoint cell : {CPoint{0, 0}, CPoint{1, 0}, CPoint{0, 1}, CPoint{1, 1}}) m_fog.SetTileVisible(cell, 1);
    TestScreen screen;
    DrawColor(OPAQUE_WHITE);
    DrawQuad({0, 0, 256, 64}, {0, 0, 256, 64});
    for (int tile = 0; tile < 4; ++tile) {
        TILE_CODE code = {};
        m_fog.GetTileCode(tile, code);
        CVisibilityMap::BltFogOWar3d(CRect::FromSize({tile * 64, 0}, {64, 64}), code, true);
    }
    const Image picture = DrawReadScreen();
    const std::pair<int, int> cases[] = {{16, 255}, {48, 191}, {112, 127}, {200, 3}};
    for (auto [x, red] : cases) EXPECT_NEAR(RedOf(picture.At(x, 16)), red, 5) << x;
}

TEST(Vision, SeesWithinItsArc) {
    EXPECT_EQ(CVision::GetAngle({}, {5, 0}), 360);
    EXPECT_EQ(CVision::GetAngle({}, {0, -5}), 89);
    EXPECT_EQ(CVision::GetAngle({}, {0, 5}), 270);
    const std::tuple<int, int, CPoint, bool, bool> cases[] = {
        // facing, field, target, perspective, seen
        {0, 2, {30, 31}, false, true}, {0, 2, {36, 30}, false, false}, {0, 2, {36, 30}, true, true},
        {12, 4, {5, 0}, false, true},  {12, 4, {-5, 9}, false, false}, {12, 8, {-5, 0}, false, true}};
    for (auto [facing, field, target, perspective, seen] : cases) {
        EXPECT_EQ(CVision::InView({}, facing, field, target, perspective), seen) << target.x << ' ' << target.y;
    }
}

}  // namespace
