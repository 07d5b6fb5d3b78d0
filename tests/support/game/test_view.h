// An area view without a game behind it, on a real screen.
//
//     TestView area;
//     ServePlainTiles("GRASS", {green});
//     area.Load(PlainLayout("GRASS", {10, 8}));
//     area.host.world.gameTime = 30;
//     area.Draw();
//     area.screen.Pixel(5, 5);
#pragma once

#include "screens/view/tile_set.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "support/installation.h"
#include "support/screen.h"
#include "writers/wed_writer.h"

// Answers from its members, and keeps what it is told in them.
class TestViewHost : public ViewHost {
public:
    TestViewHost() { Install(this); }
    ~TestViewHost() override { Install(nullptr); }

    ViewOptions Options() const override { return options; }
    ViewWorld World() const override { return world; }
    ViewScreen Screen() const override { return screen; }
    uint8_t GetEdgeScroll() const override { return edgeScroll; }
    void SetEdgeScroll(uint8_t direction) override { edgeScroll = direction; }
    void SetNewResWED(CGameArea*, CResWED* layout) override { newLayout = layout; }
    void SetListenPosition(CGameArea*) override {}
    void OnLightningStrike(CGameArea*) override { ++groundStrikes; }
    bool ReadyTwilightMovie(const CResRef& movie, Twilight, bool) override {
        return movies.push_back(movie), acceptsMovies;
    }
    void RenderPrecipitation(Precipitation, CVidMode*, const CRect&, uint32_t color) override { rainColor = color; }

    ViewOptions options;
    ViewWorld world;
    ViewScreen screen;
    uint8_t edgeScroll = SCROLL_NONE;
    CResWED* newLayout = nullptr;
    int groundStrikes = 0;
    bool acceptsMovies = false;
    std::vector<CResRef> movies;
    uint32_t rainColor = 0;
};

// Serves a tile set whose tiles have one colour each.
void ServePlainTiles(const CResRef& name, const std::vector<uint32_t>& colors);
// Tile 0 of that tile set everywhere.
LayoutSource PlainLayout(const CResRef& tileSet, CSize tiles);

class TestView {
public:
    explicit TestView(CSize screenSize = {256, 192}) : screen(screenSize) { pool.AttachSurfaces(&screen); }

    // Serves the layout under that name, and shows it on the whole screen from its corner.
    void Load(const LayoutSource& layout, uint16_t areaFlags = 0, const CResRef& name = "AREA");
    // A fresh frame of the ground, with whatever `objects` draws on it.
    void Draw(const std::function<void()>& objects = {});
    int CountUsedSlots() const;

    ScopedLua lua;
    ScopedResources resources;
    TestScreen screen;
    TestViewHost host;
    CVRamPool pool;
    CZorbelin view;
};
