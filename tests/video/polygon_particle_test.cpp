// Polygons and particles.
#include "support/screen.h"
#include "video/draw.h"
#include "video/particle.h"
#include "video/vid_poly.h"

namespace {

// Open at the top.
constexpr CPoint CUP[] = {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 0}, {6, 0}, {6, 3}, {0, 3}};

std::string Filled(const CRect& clip, uint32_t mode) {
    CVidPoly poly;
    poly.SetPoly(CUP, std::size(CUP));
    Image surface(clip.Width(), clip.Height(), '.');
    poly.FillPoly(surface.Row(0), surface.width, clip, '#', mode);
    std::string rows;
    for (int y = 0; y < surface.height; ++y) rows.append(surface.Row(y), surface.Row(y + 1)) += '|';
    return rows;
}

TEST(Polygon, FillsClipsMirrorsAndDithers) {
    EXPECT_EQ(Filled({-1, 1, 7, 4}, CVidPoly::FILL_SOLID), ".##..##.|.######.|........|");
    EXPECT_EQ(Filled({1, 1, 4, 3}, CVidPoly::FILL_MIRROR), "..#|###|");
    EXPECT_EQ(Filled({1, 1, 4, 3}, CVidPoly::FILL_MIRROR_UPDOWN), "###|#..|");
    EXPECT_EQ(Filled({1, 1, 6, 3}, CVidPoly::FILL_DITHER), "#...#|.#.#.|");
}

TEST(Polygon, HoldsItsInsideAndItsOutline) {
    const std::pair<CPoint, bool> cases[] = {{{1, 1}, true},   {{3, 1}, false}, {{3, 2}, true},
                                             {{6, 3}, true},   {{1, 2}, true},  {{3, 0}, false},
                                             {{-1, 2}, false}, {{7, 0}, false}, {{5, 2}, true}};
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(CVidPoly::IsPtInPoly(CUP, std::size(CUP), point), inside) << point.x << ", " << point.y;
    }
    EXPECT_TRUE(CVidPoly::IsPtInPoly(CUP, 1, {0, 0}));
    EXPECT_TRUE(CVidPoly::IsPtInPoly(CUP, 2, {1, 0}));
    EXPECT_FALSE(CVidPoly::IsPtInPoly(CUP, 2, {3, 0}));
    EXPECT_FALSE(CVidPoly::IsMonotone(CUP, std::size(CUP)));
    EXPECT_TRUE(CVidPoly::IsMonotone(CUP + 4, 4));
    int monotone = -1, turns = -1;
    CVidPoly::PolygonTest(CUP, std::size(CUP), monotone, turns);
    EXPECT_EQ(monotone, 0);
    EXPECT_GT(turns, 2);
    CVidPoly::PolygonTest(nullptr, 3, monotone, turns);
    EXPECT_EQ(monotone, 1);
    EXPECT_EQ(turns, 0);
}

TEST(Polygon, AnArcReachesHalfItsWidthToEitherSide) {
    for (const int east : {10, -10}) {
        for (const int side : {1, -1}) {
            EXPECT_TRUE(CVidPoly::IsPtInArc({east, side}, 90, {east, -side * 7}));
            EXPECT_FALSE(CVidPoly::IsPtInArc({east, side}, 90, {east, -side * 10}));
        }
    }
    EXPECT_TRUE(CVidPoly::IsPtInArc({1, 0}, 0, {0, 0}));
}

TEST(Particle, FliesLandsAndDies) {
    CParticle thrown(0, 0, 0, 1024, 0, 3072, 0, 2, CParticle::GRAVITY, CParticle::NORMAL_VELOCITY);
    for (const int height : {2048, 3072, 3072, 2048}) {
        EXPECT_EQ(thrown.AsynchronousUpdate(), CParticle::AIRBORN);
        EXPECT_EQ(thrown.m_pos.z, height);
    }
    for (const auto state : {CParticle::GROUNDED, CParticle::GROUNDED, CParticle::DEAD}) {
        EXPECT_EQ(thrown.AsynchronousUpdate(), state);
    }
    EXPECT_EQ(thrown.m_pos.x, 4096);

    CParticle flake(0, 0, 5000, 0, 0, 900, 0, 0, 500, CParticle::NORMAL_VELOCITY | CParticle::CONSTANT_VELOCITY);
    flake.m_life = 2;
    flake.m_suppressSplash = true;
    for (const auto state : {CParticle::AIRBORN, CParticle::AIRBORN, CParticle::DEAD}) {
        EXPECT_EQ(flake.AsynchronousUpdate(), state);
    }
    EXPECT_EQ(flake.m_pos.z, 4000);
    EXPECT_FALSE(CParticle(flake).m_suppressSplash);
}

TEST(Particle, IsDrawnAsItsTrailOrAsALine) {
    TestScreen screen;
    CParticle spark(110 << 10, 80 << 10, 20 << 10, 10 << 10, 0, 0, 0x0000FF, 2, 0, CParticle::CONSTANT_VELOCITY);
    for (int i = 0; i < 4; ++i) spark.AsynchronousUpdate();
    spark.Render({100, 10}, CVidMode::GetScreenRect(), CParticle::DOTS);
    EXPECT_EQ(screen.PaintedBounds(), CRect(30, 30, 51, 31));
    EXPECT_EQ(screen.CountPixels(0x0000FF), 3);

    DrawClear();
    spark.Render({100, 10}, CVidMode::GetScreenRect(), CParticle::CONNECT);
    EXPECT_NEAR(screen.CountPixels(0x0000FF), 10, 1);
    EXPECT_EQ(screen.Pixel(45, 30), 0x0000FFu);
}

}  // namespace
