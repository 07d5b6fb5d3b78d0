// The tile pool: which tiles hold a slot, when a slot's texture is filled, and tiles that find no slot.
#include "support/game/test_view.h"
#include "video/draw.h"
#include "writers/canvas.h"

namespace {

constexpr int SLOTS = 128;

class TilePool : public testing::Test, public TestView {
protected:
    // Each tile a colour of its own, as many as the pool has slots and one more.
    TilePool() {
        for (int i = 0; i <= SLOTS; ++i) colors.push_back(Rgb(i, 255 - i, 90));
        ServePlainTiles("LAND", colors);
        land.SetResID("LAND");
    }

    // As the area view draws its ground.
    int DrawTile(int tile, CPoint at, const TILE_CODE& code = {}, const CRect& clip = CVidMode::GetScreenRect()) {
        const DrawStateScope state;
        DrawColor(OPAQUE_WHITE);
        DrawEnable(DrawFeature::Texture);
        DrawAlphaBlending();
        return land.Render(tile, CZorTileSet::NO_TILE, clip, at.x, at.y, code, 0, CZorTileSet::KIND_TILE);
    }

    // What drawing it again uploads.
    uint32_t UploadsToDraw(int tile, CPoint at = {}, const TILE_CODE& code = {}) {
        const uint32_t before = DrawGetStatistics().uploads;
        DrawTile(tile, at, code);
        return DrawGetStatistics().uploads - before;
    }

    std::vector<uint32_t> colors;
    CZorTileSet land{&pool};
};

TEST_F(TilePool, ASlotIsSharedByItsReferencesAndFreedWithItsTextureByTheLast) {
    EXPECT_EQ(land.AttachToVRam(5), 1);
    EXPECT_EQ(land.AttachToVRam(5), 2);
    DrawTile(5, {});
    const CVRamSlot slot = pool.GetSlots()[0];
    EXPECT_EQ(slot.nTile, 5);
    EXPECT_TRUE(DrawIsTexture(slot.nTexture));
    EXPECT_TRUE(IsColor(screen.Pixel(32, 32), colors[5], 0));

    EXPECT_EQ(land.DettachFromVRam(5), 1);
    EXPECT_TRUE(DrawIsTexture(slot.nTexture));
    EXPECT_EQ(land.DettachFromVRam(5), 0);
    EXPECT_EQ(pool.GetSlots()[0].nTile, CVRamSlot::FREE);
    EXPECT_FALSE(DrawIsTexture(slot.nTexture));
    EXPECT_EQ(land.DettachFromVRam(5), CZorTileSet::NOT_ATTACHED) << "the tile holds no slot now";

    for (const int tile : {-1, SLOTS + 1}) {
        TILE_CODE code;
        EXPECT_EQ(land.AttachToVRam(tile), CZorTileSet::NOT_ATTACHED) << tile;
        EXPECT_EQ(land.DettachFromVRam(tile), CZorTileSet::NOT_ATTACHED) << tile;
        EXPECT_EQ(DrawTile(tile, {}), 0) << tile;
        EXPECT_EQ(land.GetTileRenderCode(tile, code), 0) << tile;
    }
    EXPECT_EQ(CZorTileSet().AttachToVRam(0), CZorTileSet::NOT_ATTACHED) << "no pool";
    EXPECT_EQ(pool.EmptyTile(SLOTS), 0);
    EXPECT_EQ(pool.EmptyTile(-1), 0);
    EXPECT_EQ(pool.EmptyTile(SLOTS - 1), 1);
}

// Its picture is painted once all the same: there are many more such tiles on a large screen than slots.
TEST_F(TilePool, ATileBeyondTheLastSlotGetsNoneAndStillDraws) {
    for (int tile = 0; tile < SLOTS; ++tile) ASSERT_EQ(land.AttachToVRam(tile), 1) << tile;
    EXPECT_EQ(land.AttachToVRam(SLOTS), 0);
    EXPECT_EQ(CountUsedSlots(), SLOTS);

    DrawTile(SLOTS - 1, {0, 0});
    DrawTile(SLOTS, {64, 0});
    EXPECT_TRUE(IsColor(screen.Pixel(32, 32), colors[SLOTS - 1], 0));
    EXPECT_TRUE(IsColor(screen.Pixel(96, 32), colors[SLOTS], 0));
    EXPECT_EQ(UploadsToDraw(SLOTS - 1) + UploadsToDraw(SLOTS, {64, 0}), 0u);
    EXPECT_TRUE(IsColor(screen.Pixel(96, 32), colors[SLOTS], 0));
}

// Light and tone come from the drawing state, so nothing else asks for a new upload.
TEST_F(TilePool, ATileIsUploadedOnceForANewCodeAndOnceAfterInvalidation) {
    constexpr TILE_CODE HALF_SEEN = {0x10, 0x10, 0, 0};
    land.AttachToVRam(3);
    EXPECT_GE(UploadsToDraw(3), 1u);
    EXPECT_EQ(UploadsToDraw(3), 0u);

    struct Case {
        const char* change;
        TILE_CODE code;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"new code", HALF_SEEN, [] {}},
        {"pool invalidated", HALF_SEEN, [&] { EXPECT_EQ(pool.InvalidateAll(), &pool); }},
        {"set invalidated", HALF_SEEN, [&] { EXPECT_EQ(land.Invalidate(), SLOTS + 1); }},
        {"slot taken again", HALF_SEEN, [&] { land.DettachFromVRam(3), land.AttachToVRam(3); }},
    };
    for (const auto& [change, code, make] : cases) {
        make();
        EXPECT_EQ(UploadsToDraw(3, {}, code), 1u) << change;
        EXPECT_EQ(UploadsToDraw(3, {}, code), 0u) << change;
    }
    TILE_CODE stored;
    EXPECT_EQ(land.GetTileRenderCode(3, stored), 1);
    EXPECT_EQ(stored, HALF_SEEN);
    EXPECT_TRUE(IsColor(screen.Pixel(32, 32), colors[3], 0));
}

// Culled tiles are not prepared; those whose edge touches the clipping rectangle are.
TEST_F(TilePool, OnlyTilesWhollyOutsideTheClipAreCulled) {
    const CRect clip{64, 64, 128, 128};
    const std::pair<CPoint, bool> cases[] = {{{0, 64}, true},   {{-1, 64}, false}, {{64, 0}, true},
                                             {{64, -1}, false}, {{128, 64}, true}, {{129, 64}, false},
                                             {{64, 128}, true}, {{64, 129}, false}};
    int tile = 0;
    for (const auto& [at, drawn] : cases) {
        land.AttachToVRam(tile);
        const uint32_t before = DrawGetStatistics().uploads;
        EXPECT_EQ(DrawTile(tile, at, {}, clip), 1);
        EXPECT_EQ(DrawGetStatistics().uploads != before, drawn) << at.x << ", " << at.y;
        ++tile;
    }
}

}  // namespace
