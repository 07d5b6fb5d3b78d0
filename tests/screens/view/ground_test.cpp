// The layout, its tiles and the passes that draw them.
#include "support/damage.h"
#include "support/game/test_view.h"
#include "video/draw.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr uint32_t GRASS = Rgb(40, 200, 40), FIRE = Rgb(240, 80, 0), EMBER = Rgb(120, 0, 0), DOOR = Rgb(120, 80, 40);
constexpr uint32_t WATER = Rgb(0, 0, 200), RIPPLE = Rgb(0, 80, 240), RAINY = Rgb(80, 80, 120);
// As in any layout, a tile over water is drawn there alone: its slot's texture holds it with its water.
enum Tile : uint16_t { TILE_GRASS, TILE_FIRE, TILE_EMBER, TILE_DOOR, TILE_SHORE, TILE_SHORE_GRASS, TILE_POND_GRASS };

// Along the top row: grass, a fire, a doorway and a shore whose right half is water. Below the grass, open water.
class Ground : public testing::Test, public TestView {
protected:
    Ground() {
        dimmServiceFromMemory("LAND", RES_TIS, WriteTileSet(LandTiles()));
        ServePlainTiles("SEA", {WATER, RIPPLE});
        ServePlainTiles("SEAR", {RAINY, RAINY});
        LayoutSource::Layer& base = layout.layers[0];
        base.At(1, 0) = {.tiles = {TILE_FIRE, TILE_EMBER}, .ticksPerFrame = 3};
        base.At(2, 0).alternateTile = TILE_DOOR;
        base.At(3, 0) = {.tiles = {TILE_SHORE_GRASS}, .alternateTile = TILE_SHORE, .mask = 1 << 1};
        base.At(0, 1).mask = WedTileData::NO_BASE_TILE | 1 << 1;
        layout.layers.push_back({"SEA", {1, 1}, {{{0, 1}}}});
        layout.doors = {{"DOOR", {2}, {}, {{{{128, 60}, {191, 60}, {191, 0}}}}}};
        layout.walls = {{{{600, 90}, {700, 90}, {700, 10}}}};
    }

    static std::vector<Image> LandTiles() {
        return {Image(64, 64, GRASS),
                Image(64, 64, FIRE),
                Image(64, 64, EMBER),
                Image(64, 64, DOOR),
                Canvas(64, 64).Rect({0, 0, 32, 64}, GRASS),
                Image(64, 64, GRASS),
                Image(64, 64, GRASS)};
    }

    // At the right of the tile.
    testing::AssertionResult TileShows(int column, int row, uint32_t color, int tolerance = 2) {
        Draw();
        return IsColor(screen.Pixel(64 * column + 48, 64 * row + 32), color, tolerance);
    }

    int References(int tile) const {
        // Only the base layer has a tile above 1.
        for (const CVRamSlot& slot : pool.GetSlots()) {
            if (slot.nTile == tile) return slot.nRefCount;
        }
        return 0;
    }

    LayoutSource layout = PlainLayout("LAND", {12, 8});
};

TEST_F(Ground, TilesAnimateByTheGameClock) {
    Load(layout);
    const std::array<uint32_t, 3> cases[] = {
        {0, FIRE, WATER}, {2, FIRE, RIPPLE}, {3, EMBER, RIPPLE}, {4, EMBER, WATER}, {7, FIRE, RIPPLE}};
    for (const auto [time, fire, water] : cases) {
        host.world.gameTime = time;
        EXPECT_TRUE(TileShows(1, 0, fire)) << time;
        EXPECT_TRUE(TileShows(0, 1, water)) << time;
    }
    KeepPicture("ground", screen.ReadScreen());
    host.world = {.gameTime = 3, .timeStop = true, .timeStopGrey = true};
    EXPECT_TRUE(TileShows(1, 0, GreyColor(FIRE)));
}

TEST_F(Ground, WaterShowsThroughAsTheLayoutSays) {
    const uint32_t halfAndHalf = Rgb(20, 100, 120);
    Load(layout, CZorbelin::AREA_WEATHER);
    EXPECT_TRUE(TileShows(3, 0, WATER));
    EXPECT_TRUE(IsColor(screen.Pixel(200, 32), GRASS));
    view.SetCurrentWeather(RGB_WHITE, CZorbelin::WEATHER_RAIN, 4, 0);
    EXPECT_TRUE(TileShows(3, 0, RAINY));

    layout.layers[0].flags = WedLayerHeader::TRANSLUCENT_OVERLAYS;
    layout.layers[0].At(1, 1) = {.tiles = {TILE_POND_GRASS}, .mask = 1 << 1};
    Load(layout);
    EXPECT_TRUE(TileShows(3, 0, halfAndHalf)) << "no rain tiles without weather";
    EXPECT_TRUE(IsColor(screen.Pixel(200, 32), GRASS));
    EXPECT_TRUE(TileShows(1, 1, halfAndHalf));

    PageSet pages(CResPVR::FORMAT_DXT1);
    dimmServiceFromMemory("PAGED", RES_TIS, WritePagedTileSet(LandTiles(), pages));
    for (const PageSet::File& page : pages.WriteForTileSet("PAGED"))
        dimmServiceFromMemory(page.name, RES_PVRZ, page.bytes);
    layout.layers[0].tileSet = "PAGED";
    Load(layout);
    EXPECT_TRUE(TileShows(1, 1, halfAndHalf, 8));
    EXPECT_TRUE(TileShows(2, 1, GRASS, 8));
}

// Rain tiles are made when rain begins or ends; a change of its strength leaves them as they are.
TEST_F(Ground, OverlaysAreUploadedAgainWhenRainBeginsOrEnds) {
    Load(layout, CZorbelin::AREA_WEATHER);
    const auto uploadsToDraw = [&] {
        const uint32_t before = DrawGetStatistics().uploads;
        Draw();
        return DrawGetStatistics().uploads - before;
    };
    uploadsToDraw();
    const std::tuple<int, uint32_t, uint32_t> cases[] = {{2, RAINY, 1}, {4, RAINY, 0}, {0, WATER, 1}};
    for (const auto& [level, water, uploads] : cases) {
        view.SetCurrentWeather(RGB_WHITE, level ? CZorbelin::WEATHER_RAIN : CZorbelin::WEATHER_NONE, level, 0);
        EXPECT_EQ(uploadsToDraw(), uploads) << level;
        EXPECT_TRUE(IsColor(screen.Pixel(64 * 3 + 48, 32), water)) << level;
    }
}

TEST_F(Ground, ADoorSwapsItsTileAndItsReference) {
    Load(layout);
    EXPECT_TRUE(TileShows(2, 0, GRASS));
    CResWED& wed = *view.m_pResWED;
    const WED_TiledObject_st& door = wed.GetTiledObjects().front();
    EXPECT_TRUE(wed.GetPrimaryPolygons(door).empty());
    EXPECT_EQ(wed.GetSecondaryPolygons(door).front().right, 191);

    wed.GetTileData(0, wed.GetTiledObjectList(door).front())->flags = WedTileData::USE_ALTERNATE;
    view.SwapVRamTiles(TILE_GRASS, TILE_DOOR);
    EXPECT_TRUE(TileShows(2, 0, DOOR));
    EXPECT_EQ(References(TILE_DOOR), 1);
    view.DetachVRamRect();
    EXPECT_EQ(CountUsedSlots(), 0);
}

TEST_F(Ground, ThePoolFollowsTheViewAndIsEmptyAfterUnloading) {
    layout.layers[0].At(2, 3).tiles = layout.layers[0].At(9, 3).tiles = {TILE_DOOR};
    Load(layout);
    view.AttachVRamRect(-5, -5, 1000, 1000);
    EXPECT_EQ(References(TILE_DOOR), 2);
    EXPECT_EQ(CountUsedSlots(), 7);
    view.AttachVRamRect(3, 0, 9, 7);
    EXPECT_EQ(References(TILE_DOOR), 1);
    EXPECT_EQ(References(TILE_EMBER), 0);
    EXPECT_TRUE(view.FreeWED());
    EXPECT_EQ(CountUsedSlots(), 0);
    EXPECT_EQ(view.Render(&screen), CZorbelin::RENDER_ERROR);
}

TEST_F(Ground, TilesBeyondThePoolStillDrawAndUploadOnce) {
    std::vector<uint32_t> colors;
    for (int i = 0; i < 14 * 11; ++i) colors.push_back(Rgb(i, 0, 100));
    ServePlainTiles("MANY", colors);
    Load({{LayoutSource::Layer::InOrder("MANY", {14, 11})}});
    view.SetZoom(3.5f, true);
    view.SetViewPosition(0, 0);
    Draw();
    EXPECT_EQ(CountUsedSlots(), 128);
    EXPECT_TRUE(IsColor(screen.Pixel(250, 190), colors.back(), 0));

    const uint32_t uploads = DrawGetStatistics().uploads;
    view.SetCurrentWeather(0x808080, CZorbelin::WEATHER_NONE, 0, 0);
    Draw();
    EXPECT_TRUE(IsColor(screen.Pixel(250, 190), Rgb(77, 0, 50)));
    EXPECT_EQ(DrawGetStatistics().uploads, uploads);
}

TEST_F(Ground, DuskSwapsInTheNightLayoutAndDawnSwapsItOut) {
    ServePlainTiles("MOONLIT", {RAINY});
    dimmServiceFromMemory("AREAN", RES_WED, WriteWed(PlainLayout("MOONLIT", {12, 8})));
    Load(layout, CZorbelin::AREA_DAY_NIGHT | CZorbelin::AREA_NIGHT_LAYOUT);
    view.SetDusk(128, false);
    EXPECT_TRUE(TileShows(0, 0, Rgb(40, 157, 31)));

    host.screen.worldScreenActive = host.acceptsMovies = true;
    view.SetDusk(127, true);
    EXPECT_EQ(host.movies, std::vector<CResRef>{"DAYNITE"});
    EXPECT_EQ(view.m_nDayNight, CZorbelin::DAY) << "the world screen switches after the movie";
    view.SetDusk(126, false);
    EXPECT_TRUE(TileShows(0, 0, RAINY)) << "night art is not darkened again";
    EXPECT_EQ(host.newLayout, dimmGet<CResWED>("AREAN"));
    EXPECT_EQ(CountUsedSlots(), 1);

    view.SetDay();
    EXPECT_TRUE(TileShows(0, 0, GRASS));
}

TEST_F(Ground, WithoutANightLayoutTheDayLayoutStaysAndDarkens) {
    for (const char* name : {"AREA", "EIGHTLET"}) {
        CZorbelin own;
        dimmServiceFromMemory(name, RES_WED, WriteWed(layout));
        own.AttachWED(dimmGet<CResWED>(name), CZorbelin::AREA_DAY_NIGHT | CZorbelin::AREA_NIGHT_LAYOUT, CZorbelin::DAY);
        own.InitViewPort(CVidMode::GetScreenRect());
        own.SetNight();
        const LogCapture log;
        for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(own.Render(&screen), CZorbelin::RENDER_OK);
        EXPECT_TRUE(IsColor(screen.Pixel(10, 10), Rgb(16, 78, 31))) << name;
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(Ground, IsCoveredByFogEdgesArrowsAndFlashes) {
    dimmServiceFromMemory("CURSORS", RES_BAM,
                          WriteBam({{{Image(4, 4, FIRE)}}, std::vector<std::vector<uint16_t>>(35, {0})}));
    Load(PlainLayout("LAND", {4, 3}));
    Bytes terrain(16 * 16, 1);
    std::fill_n(terrain.begin() + 4, 4, 14);
    terrain[16 * 10] = 14;
    CSearchBitmap searchMap;
    searchMap.Init({16, 16}, terrain);
    Draw([&] { view.RenderTransitions(searchMap); });
    EXPECT_EQ(screen.CountPixels(FIRE), 32);
    EXPECT_TRUE(IsColor(screen.Pixel(97, 2), FIRE));
    EXPECT_TRUE(IsColor(screen.Pixel(1, 121), FIRE));

    host.options.showBlackSpace = true;
    Draw([&] { view.RenderEdgeFade(); });
    for (const CPoint at : {CPoint{100, 8}, {8, 100}, {247, 100}, {100, 183}}) {
        EXPECT_TRUE(IsColor(screen.Pixel(at.x, at.y), Rgb(21, 106, 21), 4));
    }

    CVisibilityMap fog;
    fog.Init(nullptr, searchMap, {256, 192}, false);
    Draw([&] { view.RenderFog(fog); });
    EXPECT_EQ(screen.CountPixels(0, 4), 256 * 192);

    for (const auto& [alpha, color] : {std::pair{0, WATER}, {255, GRASS}}) {
        Draw([&] { view.RenderFlash(&screen, WATER, uint8_t(alpha)); });
        EXPECT_TRUE(IsColor(screen.Pixel(50, 50), color));
    }

    view.CallLightning(128, 150);
    Draw([&] { view.PostRender(&screen); });
    EXPECT_GT(screen.CountPixels(RGB_WHITE, 30), 60);
    KeepPicture("bolt", screen.ReadScreen());
}

TEST_F(Ground, ALayoutThatDoesNotLoadIsAttachedWithoutTiles) {
    dimmServiceFromMemory("BROKEN", RES_WED, "not a layout", false);
    CZorbelin own;
    EXPECT_FALSE(own.FreeWED()) << "nothing attached";
    EXPECT_FALSE(own.AttachWED(dimmGet<CResWED>("BROKEN"), 0, CZorbelin::DAY));
    EXPECT_TRUE(own.m_bWEDAttached);
    EXPECT_FALSE(own.InitViewPort(CVidMode::GetScreenRect()));
    EXPECT_EQ(own.Render(&screen), CZorbelin::RENDER_ERROR);
    EXPECT_TRUE(own.FreeWED());
    EXPECT_FALSE(own.m_bWEDAttached);
    EXPECT_FALSE(own.FreeWED());
}

TEST_F(Ground, ADamagedLayoutIsRefusedOrDrawn) {
    layout.layers[0].size = {4, 2};
    layout.layers[0].positions.resize(8);
    layout.walls = {{{{10, 90}, {100, 90}, {100, 10}}}};
    ExpectResourceSurvivesDamage<CResWED>(WriteWed(layout), [&](CResWED& wed) {
        ASSERT_TRUE(view.AttachWED(&wed, CZorbelin::AREA_WEATHER, CZorbelin::DAY));
        view.AttachVRamPool(&pool);
        view.InitViewPort(CVidMode::GetScreenRect());
        view.Render(&screen);
        view.FXLockPrepForLighting({0, 0, 200, 100}, {}, {}, {}, 0, 0, 0);
        view.FXRenderClippingPolys(50, 20, 0, {0, 0, 200, 100}, false, 0);
        view.FXUnlock();
        for (const WED_TiledObject_st& door : wed.GetTiledObjects()) {
            for (const uint16_t cell : wed.GetTiledObjectList(door)) wed.GetTileData(0, cell);
            for (WedPolygon& wall : wed.GetSecondaryPolygons(door)) wall.flags = 0;
        }
        view.FreeWED();
        EXPECT_EQ(CountUsedSlots(), 0);
    });
}

}  // namespace
