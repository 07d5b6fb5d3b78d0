#include "world/projectiles/projectile_bam.h"
#include "support/game/test_area.h"
#include "support/game/test_objects.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"

namespace {

using BamProjectile = ObjectsTest;

TEST_F(BamProjectile, EachHeadingShowsThePictureItsDirectionCountServesItFrom) {
    struct Case {
        int16_t directions;
        int16_t heading;
        uint16_t sequence;
    };
    const Case cases[] = {
        {9, 3, 3},  {9, 8, 8},  {9, 12, 4}, {9, 15, 1},  // past north the pictures are mirrored
        {16, 9, 7}, {5, 3, 3},  {5, 6, 2},  {5, 10, 2},  // five serve the upper half upside down
        {5, 12, 4}, {1, 12, 0},                          // one picture serves every heading
    };
    for (const Case& c : cases) {
        CProjectileBAM projectile(CResRef("ARROW"));
        projectile.m_directionCount = c.directions;
        projectile.m_heading = c.heading;
        projectile.SetVidCell();
        EXPECT_EQ(projectile.m_animation->m_nCurrentSequence, c.sequence) << c.directions << " " << c.heading;
        EXPECT_EQ(projectile.m_shownDirection, c.directions == 1 ? 0 : c.heading) << c.directions;
    }
}

TEST_F(BamProjectile, TheLightSpotWidensTheDrawnRectangleAroundAnEmptyPicture) {
    CProjectileBAM projectile(CResRef("NOPICTUR"));
    projectile.m_lightSpot = true;
    projectile.m_lightSpotWidth = 10;
    projectile.m_lightSpotHeight = 8;
    CRect rect;
    CPoint centre;
    projectile.CalculateFXRect(rect, centre, 5);
    EXPECT_EQ(centre, (CPoint{10, 8}));
    EXPECT_EQ(rect, CRect(0, 0, 20, 16));
}

TEST_F(BamProjectile, NothingIsDrawnBeyondTheAreasEdgeHoweverFar) {
    const CSize cells = m_area->GetSearchMap().GetSize();
    const CPoint outside[] = {{cells.cx * 16, 10}, {-5, 10}, {10, cells.cy * 12 + 40}, {40000, 40000}, {-40000, 3}};
    for (const CPoint point : outside) {
        CProjectileBAM projectile(CResRef("ARROW"));
        projectile.m_directionCount = 9;
        projectile.m_heading = 3;
        projectile.m_pArea = m_area;  // as if placed, without a list to leave
        projectile.m_pos = point;
        projectile.Render(m_area, nullptr);
        EXPECT_EQ(projectile.m_shownDirection, 0) << point.x << "," << point.y << " went on to draw";
        projectile.m_pArea = nullptr;
    }
}

// In an area wider than its search map and of more than 32767 cells of fog, a projectile low on the map is drawn
// where the fog has lifted, and only there.
TEST_F(BamProjectile, TheFogIsReadAtItsOwnCellAcrossALargeArea) {
    CGameArea& area = MakeTestArea("BIG", {320, 320});
    CVisibilityMap& fog = area.GetVisibility();
    fog.Init(&area, area.GetSearchMap(), {10000, 3840}, false);
    const CPoint low{5000, 3800};
    const CPoint cell = CVisibilityMap::CellOf(low);
    ASSERT_GT(cell.y * fog.GetSize().cx + cell.x, 32767);
    for (const bool visible : {false, true}) {
        if (visible) fog.SetTileVisible(cell, 1);
        CProjectileBAM projectile(CResRef("ARROW"));
        projectile.m_directionCount = 9;
        projectile.m_heading = 3;
        projectile.m_pArea = &area;  // as if placed, without a list to leave
        projectile.m_pos = low;
        projectile.Render(&area, nullptr);
        EXPECT_EQ(projectile.m_shownDirection, visible ? 3 : 0) << "visible " << visible;
        projectile.m_pArea = nullptr;
    }
}

}  // namespace
