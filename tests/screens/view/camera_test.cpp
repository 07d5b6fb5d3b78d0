// Where the view is, how it gets there, and its light.
#include "foundation/clock.h"
#include "foundation/random.h"
#include "support/game/test_view.h"
#include "support/test_menus.h"
#include "ui/menu_stack.h"
#include "writers/canvas.h"

namespace {

class Camera : public testing::Test, public SteppedClock, public TestView {
protected:
    Camera() : TestView({1024, 768}) {
        ServePlainTiles("LAND", {Rgb(0, 100, 0), Rgb(255, 0, 0)});
        LayoutSource layout = PlainLayout("LAND", {60, 50});
        layout.layers[0].At(30, 24).tiles = {1};
        Load(layout, CZorbelin::AREA_DAY_NIGHT | CZorbelin::AREA_WEATHER);
        view.SetViewPosition(1000, 1000);
    }

    CPoint Moved() const { return view.m_ptViewPos - CPoint{1000, 1000}; }
};

TEST_F(Camera, AScreenPointShowsTheWorldPointItMapsToAtEachZoom) {
    const CPoint marked{30 * 64, 24 * 64};
    view.SetViewPosition(marked.x - 512, marked.y - 384);
    for (const float zoom : {0.625f, 1.0f, 1.5f, 2.25f}) {
        view.SetZoom(zoom, false);
        EXPECT_EQ(view.ScreenToWorld({512, 384}), marked) << zoom;
        Draw();
        const CRect tile = screen.PaintedBounds(0x006400);
        const CPoint from = view.ScreenToWorld(tile.TopLeft()), to = view.ScreenToWorld(tile.BottomRight());
        for (const int error : {from.x - marked.x, from.y - marked.y, to.x - marked.x - 64, to.y - marked.y - 64}) {
            EXPECT_LE(std::abs(error), 2) << zoom;
        }
        EXPECT_EQ(view.GetWorldCoordinates(view.GetScreenCoordinates(marked)), marked);
    }
    EXPECT_EQ(view.GetScreenCoordinates(view.m_ptViewPos + CPoint{2304, 0}), CPoint(2304, 0));
    EXPECT_EQ(view.GetScreenCoordinates(view.m_ptViewPos + CPoint{2305, 0}), CZorbelin::NO_POINT);
}

TEST_F(Camera, FindsTheTilesThatCoverTheView) {
    host.options.showBlackSpace = true;
    struct Case {
        int x, firstCol, offsetX, visibleCols;
    };
    // 1024 wide: a view that begins on a tile's edge needs 17 columns, one that begins inside a tile 18.
    const Case cases[] = {{0, 0, 64, 17}, {64, 1, 64, 17}, {65, 1, 63, 18}, {-10, -1, 10, 18}, {-64, -1, 0, 17}};
    for (const Case& c : cases) {
        view.SetViewPosition(c.x, 640);
        Draw();
        EXPECT_EQ(view.m_nFirstCol, c.firstCol) << c.x;
        EXPECT_EQ(view.m_nTileOffsetX, c.offsetX) << c.x;
        EXPECT_EQ(view.m_nVisibleCols, c.visibleCols) << c.x;
        EXPECT_EQ(view.m_nFirstRow, 10) << c.x;
        EXPECT_EQ(view.m_nVisibleRows, 13) << c.x;
    }
    // The marked tile stands at column 30: from there it begins at the view's edge, a pixel on one pixel before it.
    for (const auto& [x, right] : {std::pair{30 * 64, 63}, {30 * 64 + 1, 62}}) {
        view.SetViewPosition(x, 24 * 64);
        Draw();
        EXPECT_TRUE(IsColor(screen.Pixel(0, 10), Rgb(255, 0, 0))) << x;
        EXPECT_TRUE(IsColor(screen.Pixel(right, 10), Rgb(255, 0, 0))) << x;
        EXPECT_TRUE(IsColor(screen.Pixel(right + 1, 10), Rgb(0, 100, 0))) << x;
    }
}

TEST_F(Camera, StaysInTheAreaAndSteersEdgeScrolling) {
    view.SetViewPosition(-50, 9999);
    EXPECT_EQ(view.m_ptViewPos, CPoint(0, 3200 - 768));
    EXPECT_EQ(host.edgeScroll, SCROLL_BLOCKED);
    host.options.showBlackSpace = true;
    view.SetViewPosition(-9999, 9999);
    EXPECT_EQ(view.m_ptViewPos, CPoint(-512, 3200 - 384));

    host.options.showBlackSpace = false;
    Load(PlainLayout("LAND", {12, 50}));
    for (const auto& [direction, steered] :
         {std::pair{SCROLL_DOWN_LEFT, SCROLL_DOWN}, {SCROLL_RIGHT, SCROLL_BLOCKED}}) {
        host.edgeScroll = direction;
        view.SetViewPosition(300, 300);
        EXPECT_EQ(view.m_ptViewPos, CPoint(-128, 300));
        EXPECT_EQ(host.edgeScroll, steered);
    }
    Draw();
    EXPECT_EQ(screen.PaintedBounds(), CRect(128, 0, 896, 768));
}

TEST(CameraMargins, LeaveRoomForTheOpenMenus) {
    TestMenus menus;
    TestViewHost host;
    CString text;
    for (const char* name : {"LEFT_SIDEBAR", "WORLD_ACTIONBAR", "WORLD_MESSAGES"}) {
        text += FormatString("menu { name '%s' label { area 0 0 10 10 } }\n", name);
    }
    menus.Open(text, "LEFT_SIDEBAR");
    LuaRun("local sizes = {leftSidebarBackground = 30, rightSidebarBackground = 35, WORLD_ACTIONBAR = 40, messagesRect "
           "= 7}"
           "function Zorbelin_GetArea(name) return 0, 0, sizes[name], sizes[name] end");
    CZorbelin view;
    view.m_nAreaWidth = view.m_nAreaHeight = 1000;
    view.m_fZoom = 2;
    const auto fitted = [&](CPoint point) {
        view.FitViewPosition(point.x, point.y, {0, 0, 200, 100});
        return point;
    };
    EXPECT_EQ(fitted({-999, -999}), CPoint(-60, 0));
    uiPush("WORLD_MESSAGES");
    EXPECT_EQ(fitted({9999, 9999}), CPoint(800, 900));
    uiPush("WORLD_ACTIONBAR");
    EXPECT_EQ(fitted({9999, 9999}), CPoint(800, 900 + 80 + 14));
    host.screen.areaMapActive = true;
    EXPECT_EQ(fitted({9999, 9999}), CPoint(800, 900));
}

TEST_F(Camera, ScrollsTowardADestination) {
    struct Case {
        CPoint way;
        int16_t speed;
        uint32_t milliseconds;
        CPoint moved;
        bool arrives;
    };
    const Case cases[] = {
        {{500, 0}, 2, 25, {1, 0}, false},       {{500, 0}, 2, 600, {20, 0}, false},
        {{3, -500}, 20, 50, {3, -15}, false},   {{-500, 500}, 20, 50, {-15, 10}, false},
        {{20, -15}, 20, 50, {20, -15}, true},   {{500, 90}, 0, 0, {500, 90}, true},
        {{400, -80}, -4, 0, {100, -20}, false}, {{400, 3}, -4, 0, {400, 3}, true},
    };
    for (const Case& c : cases) {
        view.SetViewPosition(1000, 1000);
        view.SetScrollDest(c.way + CPoint{1000, 1000});
        Advance(c.milliseconds);
        view.Scroll(view.m_ptScrollDest, c.speed);
        EXPECT_EQ(Moved(), c.moved);
        EXPECT_EQ(view.m_ptScrollDest == CZorbelin::NO_POINT, c.arrives) << c.way.x << ", " << c.way.y;
    }

    view.SetScrollDest({3800, 1000});
    for (int frame = 0; frame < 100 && view.m_ptScrollDest != CZorbelin::NO_POINT; ++frame, Advance(50)) {
        view.Scroll(view.m_ptScrollDest, 100);
    }
    EXPECT_EQ(view.m_ptScrollDest, CZorbelin::NO_POINT) << "a destination beyond the edge is reached at the edge";
}

TEST_F(Camera, ScrollsByHand) {
    host.options.scrollSpeed = 90;  // 40 at this zoom
    const std::tuple<uint8_t, uint8_t, CPoint> cases[] = {
        {SCROLL_RIGHT, 0, {40, 0}}, {SCROLL_UP, 0, {0, -30}}, {SCROLL_DOWN_LEFT, 0, {-30, 20}},
        {SCROLL_LEFT, 12, {-8, 0}}, {SCROLL_BLOCKED, 0, {}},  {200, 0, {}},
    };
    for (const auto& [direction, delay, moved] : cases) {
        view.SetViewPosition(1000, 1000);
        view.m_nScrollDelay = delay;
        Advance(50);
        view.AdjustViewPosition(direction);
        EXPECT_EQ(Moved(), moved);
    }
}

TEST_F(Camera, ZoomObeysItsLimitsAndItsLock) {
    view.AdjustZoom(-10);
    EXPECT_EQ(view.m_fZoom, 0.625f);
    view.AdjustZoom(10);
    view.ReleaseZoom();
    EXPECT_EQ(view.m_fZoom, 2.25f);
    view.SetZoom(0, false);
    view.ReleaseZoom();
    EXPECT_FLOAT_EQ(view.m_fZoom, 1.825f);

    view.SetZoomEnabled(false);
    EXPECT_FALSE(view.AdjustZoom(0.5f));
    EXPECT_EQ(view.m_rectView, view.m_rectScreen);
    view.SetZoomEnabled(true);
    host.options.zoomLock = true;
    view.SetZoom(0.8f, false);
    EXPECT_FLOAT_EQ(view.m_fZoom, 1.825f);
    view.SetZoomViewport(2048, 1152);
    EXPECT_EQ(view.m_rectView, CRect(0, 0, 1536, 1152));
}

TEST_F(Camera, AShakeDiesDownAndLeavesTheViewWhereItWas) {
    view.SetScreenShake(true, 0, {8, 8});
    EXPECT_FALSE(view.m_bShake);

    view.SetScreenShake(true, 10, {8, -5});
    view.RenderShakeDisplace();
    EXPECT_EQ(Moved(), CPoint(8, -5));
    view.RenderShakeRestore();
    for (; view.m_bShake && host.world.gameTime < 200; ++host.world.gameTime) {
        view.RenderShakeDisplace();
        view.RenderShakeRestore();
        ASSERT_EQ(Moved(), CPoint());
    }
    EXPECT_FALSE(view.m_bShake);
}

TEST_F(Camera, LightFollowsTheHourAndTheWeather) {
    const std::tuple<bool, uint8_t, uint32_t, uint32_t> cases[] = {
        {true, 0, 0xC86464, 0x5A4646},    {true, 64, 0xE3968C, 0x5F5050},   {true, 128, 0xFFC8B4, 0x645A5A},
        {false, 127, 0xC8C7FD, 0x635959}, {false, 255, 0xFEFEFF, 0x6D6D6D},
    };
    for (const auto& [dawn, progress, light, rain] : cases) {
        dawn ? view.SetDawn(progress, false) : view.SetDusk(progress, false);
        EXPECT_EQ(view.GetGlobalLighting(), light) << int(progress);
        EXPECT_EQ(view.m_rgbDayNightRain, rain) << int(progress);
    }
    view.SetNight();
    view.SetCurrentWeather(0x808080, CZorbelin::WEATHER_FOG, 1, 0);
    EXPECT_EQ(view.GetGlobalLighting(), 0x806464u);
    EXPECT_EQ(view.GetGlobalLighting(true), 0x808080u);
}

TEST_F(Camera, OnlyAHeavyStormStrikesTheGround) {
    SeedRandom(1);
    view.m_nStrikeChance = 100;
    for (const int level : {4, 12}) {
        view.SetCurrentWeather(0x404040, CZorbelin::WEATHER_RAIN, level, CZorbelin::LIGHTNING_FREQUENT);
        int flashes = 0;
        for (int update = 0; update < 1000; ++update) {
            const bool wasDark = view.m_rgbRain != RGB_WHITE;
            view.AIUpdate();
            flashes += wasDark && view.m_rgbRain == RGB_WHITE;
            EXPECT_TRUE(view.m_rgbRain == RGB_WHITE || view.GetGlobalLighting() == 0x404040);
        }
        EXPECT_GE(flashes, 4);
        EXPECT_LE(flashes, 23);
        EXPECT_EQ(host.groundStrikes, level == 12 ? flashes : 0);
    }
    view.m_rgbRain = 0x112233;
    Draw([&] { view.PostRender(&screen); });
    EXPECT_EQ(host.rainColor, 0x55112233u);
}

TEST_F(Camera, ACalledBoltShowsForThirtyUpdatesWhileTheClockRuns) {
    view.CallLightning(1200, 1100);
    EXPECT_TRUE(view.m_bBolt);
    host.world.clockRunning = false;
    view.AIUpdate();
    host.world.clockRunning = true;
    for (int update = 1; update < 30; ++update) view.AIUpdate();
    EXPECT_TRUE(view.m_bBolt);
    view.AIUpdate();
    EXPECT_FALSE(view.m_bBolt);

    view.SetCurrentWeather(RGB_WHITE, CZorbelin::WEATHER_RAIN, 4, CZorbelin::LIGHTNING_RARE);
    EXPECT_TRUE(view.m_bLightning);
    view.SetCurrentWeather(RGB_WHITE, CZorbelin::WEATHER_RAIN, 4, 0);
    EXPECT_FALSE(view.m_bLightning);
}

TEST_F(Camera, AMessageScreenEndsOnTime) {
    view.SetMessageScreen(77, 1000);
    Draw();
    EXPECT_EQ(LuaGetGlobal<int>("messageScreenText"), 77);
    for (const auto& [wait, shown] : {std::pair{1000u, true}, {1u, false}}) {
        Advance(wait);
        view.AIUpdate();
        EXPECT_EQ(CZorbelin::m_bRenderMessage, shown);
    }
}

}  // namespace
