// Sprites and shapes, drawn through the view.
#include "support/game/test_view.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr uint32_t GRASS = Rgb(0, 100, 0), COAT = Rgb(200, 0, 0);
constexpr CRect FIGURE{0, 0, 20, 40};
constexpr CPoint FEET{4, 40};

// The view shows the world from (600, 400), where four wall groups meet.
class Sprites : public testing::Test, public TestView {
protected:
    Sprites() {
        ServePlainTiles("LAND", {GRASS});
        dimmServiceFromMemory("FIGURE", RES_BAM, WriteBam({{{Image(20, 40, COAT), FEET}}}));
        figure.SetResRef("FIGURE");
        Build({});
    }

    void Build(std::vector<LayoutSource::Wall> walls) {
        LayoutSource layout = PlainLayout("LAND", {20, 15});
        layout.walls = std::move(walls);
        Load(layout);
        view.SetViewPosition(600, 400);
    }

    // What shows of the figure, in world pixels.
    CRect DrawFigure(CPoint at, uint32_t flags = 0, bool dither = false) {
        const CRect bounds = FIGURE + (at - CPoint{flags & CZorbelin::MIRROR_FX ? 16 : FEET.x, FEET.y});
        Draw([&] {
            EXPECT_TRUE(view.FXPrep(FIGURE, flags, at, FEET) && view.FXLock(FIGURE, flags));
            view.FXRender(&figure, FEET.x, FEET.y, flags, 0);
            view.FXRenderClippingPolys(at.x, at.y, 0, bounds, dither, flags);
            view.FXUnlock(flags);
            view.FXBltFrom(FIGURE, at.x, at.y, FEET.x, FEET.y, flags);
        });
        return screen.PaintedBounds(GRASS & RGB_MASK) + view.m_ptViewPos;
    }

    CVidCell figure;
};

TEST_F(Sprites, AreHiddenByTheWallsTheyStandBehind) {
    Build({{{{640, 500}, {720, 500}, {720, 470}, {640, 470}}}});
    EXPECT_EQ(DrawFigure({680, 490}), CRect(676, 450, 696, 470));
    KeepPicture("behind_wall", screen.ReadScreen());
    EXPECT_EQ(DrawFigure({680, 500}), CRect(676, 460, 696, 500)) << "in front";
    EXPECT_EQ(DrawFigure({680, 490}, CZorbelin::CLIPPING_IGNORE_VERTICAL), CRect(676, 450, 696, 490));
    DrawFigure({680, 490}, 0, true);
    EXPECT_EQ(screen.CountPixels(COAT), 400 + 200);

    DrawFigure({644, 490}, CZorbelin::MIRROR_FX);
    EXPECT_TRUE(IsColor(screen.Pixel(39, 80), COAT));
    EXPECT_TRUE(IsColor(screen.Pixel(40, 80), GRASS));
}

TEST_F(Sprites, WallsCoverByTheirFlagsAndBaseLines) {
    const std::vector<CPoint> slanted{{740, 540}, {640, 440}, {640, 400}, {740, 400}};
    const std::tuple<uint8_t, CPoint, bool> cases[] = {
        {WedPolygon::BASE_LINE, {690, 490}, true},
        {WedPolygon::BASE_LINE, {690, 491}, false},
        {0, {690, 491}, true},
        {WedPolygon::DISABLED, {690, 480}, false},
        {WedPolygon::BASE_LINE | WedPolygon::SEPARATE_BASE_LINE, {690, 480}, false},
    };
    for (const auto& [flags, at, covered] : cases) {
        Build({{slanted, flags}});
        DrawFigure(at);
        EXPECT_EQ(screen.CountPixels(COAT) < 800, covered) << int(flags) << " at " << at.y;
    }
}

TEST_F(Sprites, TakeTheGamesToneUnlessExempt) {
    figure.SetTintColor(Rgb(255, 100, 40));
    host.world.timeStopGrey = true;
    DrawFigure({680, 490});
    // The coat's brightness of 60, times a quarter of the tint's sum.
    EXPECT_TRUE(IsColor(screen.Pixel(80, 80), Rgb(23, 23, 23)));
    EXPECT_EQ(figure.GetTintColor(), MakeColor(255, 100, 40));
    DrawFigure({680, 490}, RENDER_EXEMPT_GREY);
    EXPECT_TRUE(IsColor(screen.Pixel(80, 80), COAT));
}

TEST_F(Sprites, CanBeClippedAndCastAGlow) {
    dimmServiceFromMemory("GRNDGLOW", RES_BAM,
                          WriteBam({{{Image(2, 2, RGB_WHITE | ALPHA_MASK)}, {Image(60, 20, OPAQUE_WHITE), {30, 10}}}}));
    CZorbelin lit;
    lit.AttachWED(view.m_pResWED, 0, CZorbelin::DAY);
    lit.InitViewPort(CVidMode::GetScreenRect());
    lit.Render(&screen);
    ASSERT_TRUE(lit.FXLockPrepForLighting(FIGURE, {100, 100}, FEET, {8, 8}, 0x808080, RGB_WHITE, RENDER_TINT));
    lit.FXRender(&figure, FEET.x, FEET.y, 0, 0);
    lit.FXUnlock();
    lit.FXBltFromClipped(FIGURE, 100, 100, FEET.x, FEET.y, 0, {1, 1, 19, 21});
    EXPECT_EQ(screen.CountPixels(COAT), 18 * 20);
    EXPECT_EQ(screen.PaintedBounds(GRASS & RGB_MASK), CRect(70, 61, 130, 110));
    EXPECT_TRUE(IsColor(screen.Pixel(75, 100), Rgb(0, 150, 0)));
}

TEST_F(Sprites, APolygonLooksTheSameWhicheverWayItIsFilled) {
    const CPoint box[] = {{620, 420}, {700, 420}, {700, 480}, {620, 480}};
    const CPoint cup[] = {{620, 420}, {640, 420}, {660, 450}, {680, 420}, {700, 420}, {700, 480}, {620, 480}};
    const CRect clip{600, 400, 800, 600};
    Draw([&] { view.FillPoly(box, std::size(box), clip, COAT); });
    const uint32_t fill = screen.Pixel(60, 70);
    EXPECT_FALSE(IsColor(fill, GRASS));
    Draw([&] { view.FillPoly(cup, std::size(cup), clip, COAT); });
    EXPECT_TRUE(IsColor(screen.Pixel(60, 70), fill));
    EXPECT_TRUE(IsColor(screen.Pixel(60, 25), GRASS));
    EXPECT_FALSE(view.OutlinePoly(cup, 1, clip, COAT));
}

TEST(JaggedLine, RunsFromItsUpperEndWithAPointEveryTenPixels) {
    const std::vector<CPoint> points = CZorbelin::GetSegmentPoints({0, 10}, {25, 0});
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], CPoint(25, 0));
    EXPECT_TRUE(CRect(15, 4, 25, 14).PtInRect(points[1]));
    EXPECT_TRUE(CRect(5, 8, 6, 13).PtInRect(points[2]));
    EXPECT_EQ(points[3], CPoint(0, 10));
    EXPECT_EQ(CZorbelin::GetSegmentPoints({3, 3}, {3, 3}).size(), 2u);

    // Steeper than it is wide, it walks down, and near its end strays only sideways.
    const std::vector<CPoint> steep = CZorbelin::GetSegmentPoints({40, 35}, {30, 0});
    ASSERT_EQ(steep.size(), 5u);
    EXPECT_EQ(steep.front(), CPoint(30, 0));
    EXPECT_EQ(steep.back(), CPoint(40, 35));
    const CPoint onLine[] = {{33, 10}, {36, 20}, {39, 30}};
    for (size_t i = 0; i < std::size(onLine); ++i) {
        const CPoint stray = steep[i + 1] - onLine[i];
        EXPECT_TRUE(CRect(0, 0, 10, 10).PtInRect(stray)) << i;
    }
    EXPECT_EQ(steep[3].y, 30) << "five steps left";
    EXPECT_LT(steep[3].x - 39, 5);
}

}  // namespace
