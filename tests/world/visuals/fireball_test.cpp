#include <gtest/gtest.h>

#include <set>

#include "support/game/test_objects.h"
#include "world/rules/game_options.h"
#include "world/visuals/fireball.h"

namespace {

constexpr CPoint CENTRE = {640, 480};
constexpr uint8_t FLAMES = 4;  // a kind with moving and lingering flames, 80 pixels apart, and no splash
constexpr int16_t RADIUS = 200;
constexpr uint8_t SPEED = 20;

class Fireball : public ObjectsTest {
protected:
    CGameFireball3d* Explode(CGameArea& area, uint8_t wallMode, uint8_t kind = FLAMES, int16_t radius = RADIUS,
                             uint8_t speed = SPEED) {
        auto blast = std::make_unique<CGameFireball3d>(kind, 0, ColorRangeValues{}, radius, speed, wallMode, 0, 0,
                                                       false, 0, CPoint{});
        return CGameFireball3d::AddToAreaFireball(std::move(blast), &area, CENTRE, 0, CGameObject::LIST_FRONT);
    }

    // Ticks the blast until it is gone, and gives every grid cell that a live ray passed through.
    static std::set<std::pair<int, int>> Run(CGameFireball3d* blast, int32_t& farthestX) {
        const int32_t id = blast->GetId();
        const int cell = blast->GetCellSize();
        std::set<std::pair<int, int>> cells;
        farthestX = 0;
        for (int tick = 0; tick < 100 && FindObject(id); ++tick) {
            blast->AIUpdate();
            for (size_t i = 0; i < blast->GetRays().size(); ++i) {
                if (blast->GetRayStates()[i] == CGameFireball3d::RAY_STOPPED) continue;
                const CGameFireball3d::Ray& ray = blast->GetRays()[i];
                cells.insert({(ray.x / cell) >> 10, (ray.y / cell) >> 10});
                farthestX = std::max(farthestX, CENTRE.x + (ray.x >> 10));
            }
        }
        EXPECT_EQ(FindObject(id), nullptr) << "the blast never ended";
        return cells;
    }
};

TEST_F(Fireball, LaysOutItsGridFromRadiusAndCell) {
    CGameFireball3d* blast = Explode(*m_area, CGameFireball3d::WALL_STOP);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->GetCellSize(), 80);
    EXPECT_EQ(blast->GetGridHalfSize(), (CSize{3, 3}));  // (200 - 1) / 80 + 1
    EXPECT_EQ(blast->GetStepsLeft(), 10);                // (200 - 1) / 20 + 1
    // Rays straight up and down, and straight sideways, are not laid out twice.
    const size_t rays = blast->GetRays().size();
    EXPECT_EQ(std::ranges::count(blast->GetRayStates(), CGameFireball3d::RAY_STOPPED), 4) << rays;
}

TEST_F(Fireball, FillsItsEllipse) {
    int32_t farthest = 0;
    const auto cells = Run(Explode(*m_area, CGameFireball3d::WALL_STOP), farthest);
    // Every cell of the grid whose far corner lies within the distance that the rays cover (9 steps of 20 pixels,
    // with y stretched) is crossed by some ray.
    const int reach = 9 * SPEED, cell = 80;
    for (int row = -3; row < 3; ++row) {
        for (int column = -3; column < 3; ++column) {
            const int farX = std::max(std::abs(column * cell), std::abs((column + 1) * cell));
            const int farY = std::max(std::abs(row * cell), std::abs((row + 1) * cell));
            if (farX * farX + farY * farY > reach * reach) continue;
            EXPECT_TRUE(cells.contains({column, row})) << column << ", " << row;
        }
    }
    EXPECT_GT(farthest, CENTRE.x + 160);
}

TEST_F(Fireball, StopsAtAWall) {
    // Open ground with a wall five cells east of the centre, from pixel 720 on.
    std::vector<std::string> rows(80, std::string(80, '.'));
    for (std::string& row : rows) row[45] = '#';
    const DrawnMap map(rows.begin(), rows.end());
    CGameArea& walled = MakeTestArea("AR0200", map);

    int32_t farthest = 0;
    Run(Explode(walled, CGameFireball3d::WALL_STOP), farthest);
    EXPECT_LT(farthest, 720);

    // Bouncing rays turn back there too.
    Run(Explode(walled, CGameFireball3d::WALL_BOUNCE), farthest);
    EXPECT_LT(farthest, 720);
    // Where walls let rays through, they go on.
    Run(Explode(walled, 2), farthest);
    EXPECT_GT(farthest, 720);
}

TEST_F(Fireball, WithAWallAtTheCentreEndsAtOnce) {
    std::vector<std::string> rows(80, std::string(80, '.'));
    for (int row = 39; row <= 41; ++row) rows[row].replace(39, 3, "###");
    const DrawnMap map(rows.begin(), rows.end());
    CGameFireball3d* blast = Explode(MakeTestArea("AR0200", map), CGameFireball3d::WALL_STOP, FLAMES, RADIUS, 5);
    const int32_t id = blast->GetId();
    blast->AIUpdate();
    EXPECT_EQ(std::ranges::count(blast->GetRayStates(), CGameFireball3d::RAY_STOPPED), blast->GetRays().size());
    EXPECT_EQ(FindObject(id), nullptr);
}

TEST_F(Fireball, ASpeedAboveTheRadiusFinishesOnTheFirstTick) {
    CGameFireball3d* blast = Explode(*m_area, CGameFireball3d::WALL_STOP, FLAMES, 10, 50);
    ASSERT_EQ(blast->GetStepsLeft(), 1);
    const int32_t id = blast->GetId();
    blast->AIUpdate();
    EXPECT_EQ(FindObject(id), nullptr);
}

TEST_F(Fireball, ASpeedOfZeroCountsAsOne) {
    // A speed of 0 counts as 1; a density that shrinks the cell below a pixel leaves it one pixel wide.
    Options().m_nAreaEffectsDensity = 250;
    CGameFireball3d* blast = Explode(*m_area, CGameFireball3d::WALL_STOP, 10, 30, 0);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->GetStepsLeft(), 30);
    EXPECT_EQ(blast->GetCellSize(), 9);  // 24 * 100 / 250

    // A slow, wide blast counts its steps past a byte's range.
    CGameFireball3d* slow = Explode(*m_area, CGameFireball3d::WALL_STOP, 10, 1000, 1);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->GetStepsLeft(), 1000);
}

TEST_F(Fireball, ItsGridHasACellEachWayForEveryCellOfRadius) {
    struct Case {
        int16_t radius;
        int32_t density;
        uint16_t cell;
        int32_t half;
    };
    const Case cases[] = {
        {1, 100, 24, 1},                      // a 3 by 3 grid
        {24, 100, 24, 1},                     // (24 - 1) / 24 + 1
        {25, 100, 24, 2}, {100, 200, 12, 9},  // denser flames, half the cell
        {100, 50, 48, 3},
    };
    for (const Case& c : cases) {
        Options().m_nAreaEffectsDensity = c.density;
        CGameFireball3d* blast = Explode(*m_area, CGameFireball3d::WALL_STOP, 10, c.radius, 5);
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->GetCellSize(), c.cell) << c.radius << " " << c.density;
        EXPECT_EQ(blast->GetGridHalfSize(), (CSize{c.half, c.half})) << c.radius << " " << c.density;
    }
}

TEST_F(Fireball, BlocksSavingUnlessPermanent) {
    CGameFireball3d* blast = Explode(*m_area, CGameFireball3d::WALL_STOP);
    uint32_t reason = 0;
    EXPECT_FALSE(blast->CanSaveGame(reason, false, false));
    EXPECT_EQ(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);
    blast->SetLingeringOverride("FLAMES", 0xF01, true);
    EXPECT_TRUE(blast->CanSaveGame(reason, false, false));
}

}  // namespace
