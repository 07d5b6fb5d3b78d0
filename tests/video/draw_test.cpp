#include "foundation/engine_settings.h"
#include "foundation/files.h"
#include "video/image_cache.h"
#include "video/image_fixture.h"

#include <memory>
#include <set>

namespace {

using Drawing = ImageDrawing;

int MakeTexture(const Image& image, DrawFilter filter = DrawFilter::Nearest) {
    const int texture = DrawGenTexture(filter);
    DrawSetTexture(texture, DrawFormat::Rgba, image.Size(), image.pixels.data());
    return texture;
}

TEST_F(Drawing, BlendFactorsAndTonesGiveTheirColours) {
    const struct {
        DrawBlend source, destination;
        DrawTone tone;
        uint32_t expected;
    } cases[] = {
        {DrawBlend::SrcAlpha, DrawBlend::OneMinusSrcAlpha, DrawTone::None, Rgb(150, 100, 70)},
        {DrawBlend::One, DrawBlend::One, DrawTone::None, Rgb(255, 200, 140)},
        {DrawBlend::DstColor, DrawBlend::Zero, DrawTone::None, Rgb(78, 39, 16)},
        {DrawBlend::OneMinusDstColor, DrawBlend::One, DrawTone::None, Rgb(222, 161, 124)},
        {DrawBlend::SrcColor, DrawBlend::OneMinusSrcColor, DrawTone::None, Rgb(178, 100, 91)},
        {DrawBlend::One, DrawBlend::Zero, DrawTone::Grey, Rgb(124, 124, 124)},
        {DrawBlend::One, DrawBlend::Zero, DrawTone::Sepia, Rgb(124, 112, 93)},
    };
    DrawBindTexture(MakeTexture(Image(1, 1, WHITE)));
    for (const auto& [source, destination, tone, expected] : cases) {
        screen.Fill(GREY);
        const DrawStateScope scope;
        DrawEnable(DrawFeature::Blend);
        DrawBlendFunc(source, destination);
        DrawColorTone(tone);
        DrawColor(Rgb(200, 100, 40));
        DrawAlpha(0x80000000);
        DrawQuad({0, 0, 8, 8}, everywhere);
        DrawQuad({8, 0, 16, 8}, {0, 0, 1, 1}, everywhere);
        EXPECT_TRUE(IsColor(screen.Pixel(4, 4), expected)) << "untextured";
        EXPECT_TRUE(IsColor(screen.Pixel(12, 4), expected)) << "textured";
    }
    EXPECT_EQ(DrawGetColorTone(), DrawTone::None);
}

TEST_F(Drawing, ClippingTrimsTheTextureInProportion) {
    DrawBindTexture(MakeTexture(Quarters(4, 4)));
    DrawQuad({0, 0, 40, 40}, {0, 0, 2, 2}, {2, 2}, {15, 18, 30, 100});
    EXPECT_EQ(screen.PaintedBounds(), (CRect{15, 18, 30, 40}));
    EXPECT_TRUE(Shows(screen.ReadScreen(), Quarters(40, 40).Cropped({15, 18, 30, 40}), {15, 18}));
}

TEST_F(Drawing, ChangingOrDeletingATextureLeavesEarlierQuadsAsTheyWere) {
    const int texture = MakeTexture(Image(1, 1, RED));
    DrawBindTexture(texture);
    DrawQuad({0, 0, 4, 4}, {0, 0, 1, 1}, everywhere);
    DrawSetTexture(texture, DrawFormat::Rgba, {1, 1}, &BLUE);
    DrawQuad({4, 0, 8, 4}, {0, 0, 1, 1}, everywhere);
    DrawDeleteTexture(texture);
    DrawQuad({8, 0, 12, 4}, {0, 0, 1, 1}, everywhere);
    EXPECT_TRUE(IsColor(screen.Pixel(1, 1), RED));
    EXPECT_TRUE(IsColor(screen.Pixel(5, 1), BLUE));
    EXPECT_EQ(screen.Pixel(9, 1), 0u);
}

TEST_F(Drawing, SortingJoinsQuadsButKeepsOneLaidOnAnotherAbove) {
    const int textures[] = {MakeTexture(Image(1, 1, RED)), MakeTexture(Image(1, 1, BLUE))};
    const auto put = [&](int x, int texture) {
        DrawBindTexture(textures[texture]);
        DrawQuad({x, 0, x + 1, 1}, {0, 0, 1, 1}, everywhere);
    };
    DrawBeginSort();
    for (int x = 0; x < 100; ++x) put(x, x % 2);
    put(100, 1);
    put(100, 0);
    DrawEndSort();
    EXPECT_EQ(screen.CountPixels(RED), 51);
    EXPECT_EQ(screen.CountPixels(BLUE), 50);
    EXPECT_EQ(DrawGetStatistics().drawCalls, 3u);
}

// The pool's tiles share a page: a row of them is one call, and each shows what a texture of its own shows, at one
// texel a pixel and smoothed across a zoom, with its edges its own. A slot given back takes the next tile, and what
// was drawn from it before keeps the old tile's texels; a tile that must repeat leaves the page with its own.
TEST_F(Drawing, TileTexturesShareAPageAndShowWhatTexturesOfTheirOwnShow) {
    const Image pictures[] = {Quarters(64, 64), Canvas(64, 64).Fill(Brush::Mottled(RED, BLUE, 3)),
                              Canvas(64, 64, LIME).Rect({0, 0, 64, 1}, RED).Rect({63, 0, 64, 64}, BLUE)};
    const auto draw = [&](auto makeTexture, bool zoomed, uint32_t* calls) {
        screen.Fill(GREY);
        std::vector<int> textures;
        for (const Image& picture : pictures) {
            textures.push_back(makeTexture());
            DrawSetTexture(textures.back(), DrawFormat::Rgba, picture.Size(), picture.pixels.data());
        }
        DrawFlush();
        const uint32_t before = DrawGetStatistics().drawCalls;
        if (zoomed) DrawBeginScaled({0, 0, 200, 150}, everywhere);
        DrawBeginSort();
        for (int i = 0; i < int(textures.size()); ++i) {
            DrawBindTexture(textures[size_t(i)]);
            DrawQuad(CRect::FromSize({i * 64, i * 4}, {64, 64}), {0, 0, 64, 64}, everywhere);
        }
        DrawEndSort();
        if (zoomed) DrawEndScaled();
        Image shown = screen.ReadScreen();
        *calls = DrawGetStatistics().drawCalls - before;
        for (const int texture : textures) DrawDeleteTexture(texture);
        return shown;
    };
    for (const bool zoomed : {false, true}) {
        uint32_t ownCalls = 0, tileCalls = 0;
        const Image own = draw([] { return DrawGenTexture(DrawFilter::Linear); }, zoomed, &ownCalls);
        const Image tiles = draw(DrawGenTileTexture, zoomed, &tileCalls);
        EXPECT_TRUE(Shows(tiles, own, {}, 0)) << zoomed;
        EXPECT_EQ(ownCalls, 3u);
        EXPECT_EQ(tileCalls, 1u);
    }

    const int gone = DrawGenTileTexture();
    DrawSetTexture(gone, DrawFormat::Rgba, pictures[1].Size(), pictures[1].pixels.data());
    screen.Fill(GREY);
    DrawBindTexture(gone);
    DrawQuad({0, 0, 64, 64}, {0, 0, 64, 64}, everywhere);
    DrawDeleteTexture(gone);
    const int repeating = DrawGenTileTexture();
    DrawSetTexture(repeating, DrawFormat::Rgba, pictures[0].Size(), pictures[0].pixels.data());
    DrawSetTextureRepeat(repeating, true);
    const int next = DrawGenTileTexture();
    DrawSetTexture(next, DrawFormat::Rgba, pictures[2].Size(), pictures[2].pixels.data());
    DrawBindTexture(repeating);
    DrawQuad({64, 0, 192, 64}, {0, 0, 128, 64}, everywhere);
    DrawBindTexture(next);
    DrawQuad({0, 64, 64, 128}, {0, 0, 64, 64}, everywhere);
    const Image shown = screen.ReadScreen();
    EXPECT_TRUE(Shows(shown, pictures[1], {}, 0));
    EXPECT_TRUE(Shows(shown, pictures[0], {64, 0}, 0));
    EXPECT_TRUE(Shows(shown, pictures[0], {128, 0}, 0));
    EXPECT_TRUE(Shows(shown, pictures[2], {0, 64}, 0));
}

// A tile that comes into view mid-frame is written to a free slot of the page without handing over what the page's
// other tiles have drawn, so that they still go in one call.
TEST_F(Drawing, ATileWrittenBesideTilesDrawnThisFrameLeavesThemInOneCall) {
    const uint32_t colors[] = {RED, BLUE, LIME};
    screen.Fill(GREY);
    DrawFlush();
    const uint32_t before = DrawGetStatistics().drawCalls;
    std::vector<int> tiles;
    DrawBeginSort();
    for (int i = 0; i < 3; ++i) {
        const Image picture(64, 64, colors[i]);
        tiles.push_back(DrawGenTileTexture());
        DrawSetTexture(tiles.back(), DrawFormat::Rgba, picture.Size(), picture.pixels.data());
        DrawBindTexture(tiles.back());
        DrawQuad(CRect::FromSize({i * 64, 0}, {64, 64}), {0, 0, 64, 64}, everywhere);
    }
    DrawEndSort();
    const Image shown = screen.ReadScreen();
    EXPECT_EQ(DrawGetStatistics().drawCalls - before, 1u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shows(shown, Image(64, 64, colors[i]), {i * 64, 0}, 0)) << i;
    for (const int tile : tiles) DrawDeleteTexture(tile);
}

TEST_F(Drawing, ALockedSurfaceTexturesTheTrianglesThatFollow) {
    uint32_t* texels = DrawLockSurface(2, 2, DrawFilter::Nearest);
    texels[1] = RED;
    texels[DrawSurfacePitch() / 4] = BLUE;
    DrawBegin(DrawMode::TriangleStrip);
    for (const CPoint corner : {CPoint{0, 0}, {2, 0}, {0, 2}, {2, 2}}) {
        DrawTexCoord(float(corner.x), float(corner.y));
        DrawVertex(float(corner.x * 10), float(corner.y * 10));
    }
    DrawEnd();
    EXPECT_TRUE(Shows(screen.ReadScreen(), Canvas(20, 20).Rect({10, 0, 20, 10}, RED).Rect({0, 10, 10, 20}, BLUE)));
}

TEST_F(Drawing, IndexedTrianglesAreMovedAndShaded) {
    const CPoint corners[] = {{0, 0}, {100, 0}, {100, 10}, {0, 10}};
    const uint32_t colors[] = {OPAQUE_BLACK, RED, RED, OPAQUE_BLACK};
    const int16_t indices[] = {0, 1, 2, 0, 2, 3};
    DrawTris(colors, corners, indices, 6, {20, 30});
    EXPECT_EQ(screen.PaintedBounds(), (CRect{20, 30, 120, 40}));
    EXPECT_TRUE(IsColor(screen.Pixel(70, 35), Rgb(128, 0, 0)));

    // Past the list's limit, and a triangle left unfinished, nothing is drawn.
    std::vector<int16_t> many(MAX_TRIANGLE_CORNERS + 6, 0);
    std::copy(std::begin(indices), std::end(indices), many.end() - 6);
    DrawClear();
    DrawTris(colors, corners, many.data(), int(many.size()), {});
    DrawTris(colors, corners, indices, 2, {});
    DrawTris(colors, nullptr, indices, 6, {});
    EXPECT_TRUE(screen.PaintedBounds().IsRectEmpty());
}

TEST_F(Drawing, TheCacheGivesTheRightPictureAfterItHasOverflowed) {
    // Shared pages first, then textures of their own; each round is more than the cache keeps of that kind.
    for (const auto& [side, count] : {std::pair(500, 110), std::pair(2100, 9)}) {
        int painted = 0;
        const auto put = [&, side = side](int x, int number) {
            const auto paint = [&] { return ++painted, Image(side, side, Rgb(number, 0, 9)); };
            GetCachedImage(ImageKey().With(side, number), paint).Draw({x, 0, x + 1, 1}, everywhere);
        };
        for (int i = 0; i < count; ++i) put(i, i);
        put(count, count - 1);
        EXPECT_EQ(painted, count);
        put(count + 1, 0);
        EXPECT_EQ(painted, count + 1);

        const Image shown = screen.ReadScreen();
        for (int i = 0; i < count; ++i) EXPECT_TRUE(IsColor(shown.At(i, 0), Rgb(i, 0, 9), 0));
        EXPECT_TRUE(IsColor(shown.At(count + 1, 0), Rgb(0, 0, 9), 0));
    }
}

TEST_F(Drawing, TheCacheGrowsAPageAgainOnceTheDriverHasDrawnIt) {
    const auto put = [&](int number) {
        const CachedImage image = GetCachedImage(ImageKey().With(40, number), [&] { return Image(40, 40, RED); });
        image.Draw({number, 0, number + 1, 1}, everywhere);
        return image.texture;
    };
    ClearImageCache();
    const int first = put(0);
    EXPECT_EQ(put(1), first);  // nothing drawn from it has gone to the driver yet
    // Just after the frame, the driver may still be drawing it; while it is, the next picture goes elsewhere.
    screen.Flip();
    // The driver may finish between two questions, never start again: busy before and after the picture means busy
    // while it was placed, and idle before means idle then.
    const bool busyBefore = DrawIsTextureBusy(first);
    const int next = put(2);
    const bool busyAfter = DrawIsTextureBusy(first);
    if (!busyBefore) {
        EXPECT_EQ(next, first);
    } else if (busyAfter) {
        EXPECT_NE(next, first);
    }
    // Once that frame is drawn, the page in use takes more again.
    screen.Flip();
    screen.ReadScreen();
    EXPECT_FALSE(DrawIsTextureBusy(next));
    EXPECT_EQ(put(3), next);
}

TEST_F(Drawing, PicturesOfAFamilyThatIsGoneLeaveTheCacheAndGiveBackTheirRoom) {
    ClearImageCache();
    int painted = 0;
    const auto put = [&](ImageKey key, int side) {
        return GetCachedImage(key, [&] { return ++painted, Image(side, side, RED); }).texture;
    };
    // Four of 500 fill a page.
    auto gone = std::make_unique<ImageFamily>(ImageKey::Unique());
    const ImageKey goneKey = gone->Key();
    const ImageKey kept = ImageKey::Unique();
    std::set<int> pages;
    for (int i = 0; i < 8; ++i) pages.insert(put(goneKey.With(i), 500));
    ASSERT_EQ(pages.size(), 2u);
    const int own = put(goneKey.With(99), 600);
    put(ImageKey().With(goneKey).With(7), 40);  // drawn from one of its pictures: of its family
    const int keptPage = put(kept.With(0), 40);
    gone.reset();

    EXPECT_FALSE(DrawIsTexture(own));
    painted = 0;
    put(kept.With(0), 40);
    EXPECT_EQ(painted, 0);
    put(goneKey.With(0), 500);
    put(ImageKey().With(goneKey).With(7), 40);
    EXPECT_EQ(painted, 2);
    // The emptied pages take the next ones: no texture is added.
    pages.insert(keptPage);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(pages.contains(put(ImageKey::Unique(), 500))) << i;
    ClearImageCache();
}

TEST_F(Drawing, AFullPageThatHoldsLittleStillInUseIsEmptiedBeforeAnotherIsMade) {
    ClearImageCache();
    int painted = 0;
    const auto put = [&](ImageKey key) {
        return GetCachedImage(key, [&] { return ++painted, Image(500, 500, RED); }).texture;
    };
    const ImageKey survivor = ImageKey::Unique();
    const int page = put(survivor);
    {
        const ImageFamily gone{ImageKey::Unique()};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(put(gone.Key().With(i)), page);
    }
    // A quarter of the page is still shown; the rest of its room is lost to the shelves until it starts again.
    EXPECT_EQ(put(ImageKey::Unique()), page);
    painted = 0;
    EXPECT_EQ(put(survivor), page);
    EXPECT_EQ(painted, 1);
    ClearImageCache();
}

TEST_F(Drawing, ReadingTheScreenLeavesNoTextureBusy) {
    const int texture = MakeTexture(Image(1, 1, RED));
    DrawBindTexture(texture);
    DrawQuad({0, 0, 4, 4}, {0, 0, 1, 1}, everywhere);
    screen.ReadScreen();
    EXPECT_FALSE(DrawIsTextureBusy(texture));
    DrawDeleteTexture(texture);
}

TEST_F(Drawing, ASuppliedShaderWinsUnlessItIsBroken) {
    const auto fillWith = [&](std::string_view shader) {
        dimmServiceFromMemory("fpDraw", RES_GLSL, shader);
        DrawReloadShaders();
        screen.Fill(RED);
        return screen.Pixel(0, 0);
    };
    EXPECT_TRUE(IsColor(fillWith("varying vec4 vColor; void main() { gl_FragColor = vColor.bgra; }"), BLUE));
    const LogCapture log;
    EXPECT_TRUE(IsColor(fillWith("void main() { nonsense }"), RED));
    EXPECT_TRUE(log.Contains("fpDraw"));
}

TEST_F(Drawing, ShapesLieWhereTheyAreToldAndInsideTheirClip) {
    const CRect clip{0, 0, 50, 100};
    const CPoint notched[] = {{110, 110}, {120, 120}, {130, 110}, {130, 130}, {110, 130}};
    const struct {
        const char* name;
        std::function<void()> draw;
        CRect bounds;
        CPoint hollow;
    } cases[] = {
        {"rect",
         [&] {
             screen.DrawRect({10, 10, 80, 30}, clip, RED);
         },
         {10, 10, 50, 30},
         {12, 12}},
        {"line", [&] { screen.DrawLine(10, 20, 80, 20, clip, RED); }, {10, 20, 50, 21}},
        {"upright", [&] { screen.DrawLine(7, 30, 7, 20, clip, RED); }, {7, 20, 8, 31}},
        {"dashes",
         [&] { screen.DrawLine2d(0, 9, 46, 9, clip, RED, 3, 5.5f, 6.5f, 4, 6, false); },
         {6, 8, 40, 11},
         {12, 9}},
        {"gaps inside the clip",
         [&] { screen.DrawLine2d(30, 50, 80, 50, clip, RED, 3, 5.5f, 5.5f, -1, 0, false); },
         {36, 49, 44, 52}},
        {"outside the clip", [&] { screen.DrawLine2d(60, 5, 90, 5, clip, RED, 3, 0, 0, -1, 0, false); }, {}},
        {"all gap", [&] { screen.DrawLine2d(0, 9, 10, 9, clip, RED, 3, 6, 6, -1, 0, false); }, {}},
        {"ellipse",
         [&] {
             screen.DrawEllipse({40, 40}, {20, 10}, clip, RED);
         },
         {20, 30, 50, 51},
         {40, 40}},
        {"ellipse on a locked surface, counted from its corner and kept inside its clip",
         [&] {
             screen.BKLock({100, 50, 160, 100});
             screen.BKRenderEllipse({20, 20}, {10, 5}, {0, 0, 25, 50}, RED);
             screen.BKUnlock();
         },
         {110, 65, 125, 76},
         {120, 70}},
        {"fill",
         [&] {
             screen.FillPoly3d(notched, 5, clip, RED, {100, 100});
         },
         {10, 10, 30, 30},
         {20, 15}},
        {"outline",
         [&] {
             screen.OutlinePoly(notched, 5, clip, RED, {100, 100});
         },
         {10, 10, 31, 31},
         {20, 25}},
    };
    for (const auto& [name, draw, bounds, hollow] : cases) {
        DrawClear();
        draw();
        const CRect painted = screen.PaintedBounds();
        // A corner that points upward may miss the centres of its first row.
        EXPECT_TRUE(painted == bounds || painted == (CRect{bounds.left, bounds.top + 1, bounds.right, bounds.bottom}))
            << name << testing::PrintToString(painted);
        EXPECT_EQ(screen.Pixel(hollow.x, hollow.y), 0u) << name;
    }
}

TEST_F(Drawing, ScreenshotsTakeTheNextFreeNameAndShowTheCorrectedPicture) {
    const TemporaryFolder home;
    SetHomeRoot(home.Path());
    ASSERT_TRUE(WriteFile("home:/ScrnShot/Tavsh000.png", AsBytes("taken")));
    const struct {
        int engineMode;
        float gamma;
        uint8_t brightness;
        const char* name;
        uint32_t expected;
    } cases[] = {
        {0, 1.0f, 0, "Tavsh001", Rgb(40, 80, 0)},
        {2, 0.5f, 0, "Duvln002", Rgb(20, 40, 0)},
        {3, 3.0f, 0, "Vssmr003", Rgb(120, 240, 0)},
        {0, 1.0f, 64, "Tavsh004", Rgb(148, 168, 128)},
    };
    for (const auto& [engineMode, gamma, brightness, name, expected] : cases) {
        g_engineMode = engineMode;
        screen.m_gamma = gamma;
        screen.m_brightness = brightness;
        screen.m_screenshotRequested = true;
        DrawClear();
        screen.FillRect3d({0, 0, 8, 8}, everywhere, Rgb(40, 80, 0));
        screen.Flip();
        const auto shot = DecodePng(ReadFile(FormatString("home:/ScrnShot/%s.png", name)).value_or(Bytes()));
        ASSERT_TRUE(shot) << name;
        EXPECT_TRUE(IsColor(shot->At(1, 1), expected)) << name;
    }
    screen.Flip();
    EXPECT_EQ(CFileFind("home:/ScrnShot/*").size(), 5u);
    SetHomeRoot("");
}

TEST(VideoMode, MapsInterfaceWorldAndWindowOntoEachOther) {
    TestScreen screen({256, 192}, {100, 96});
    ASSERT_EQ(CVidMode::GetScreenRect(), (CRect{0, 0, 128, 96}));
    EXPECT_EQ(screen.mouseToScreen(21, 40), (CPoint{10, 20}));
    EXPECT_EQ(screen.uiToScreen(10, 20), (CPoint{21, 41}));

    const auto placeOfSquare = [&] {
        DrawClear();
        DrawQuad({10, 10, 20, 20}, {0, 0, 999, 999});
        return screen.PaintedBounds();
    };
    EXPECT_EQ(placeOfSquare(), (CRect{20, 20, 40, 40}));

    DrawBeginScaled({0, 0, 64, 48}, CVidMode::GetScreenRect());
    EXPECT_EQ(placeOfSquare(), (CRect{40, 40, 80, 80}));
    DrawOrtho11Begin();
    EXPECT_EQ(XScreenToZoomed(10), 40);
    EXPECT_EQ(placeOfSquare(), (CRect{10, 10, 20, 20}));
    DrawOrtho11End();
    screen.EnableScissoring();
    screen.Set3dClipRect({0, 25, 30, 96});
    EXPECT_EQ(placeOfSquare(), (CRect{40, 50, 60, 80}));
    screen.DisableScissoring();
    DrawEndScaled();

    screen.ScrollViewportY(6);
    EXPECT_EQ(placeOfSquare(), (CRect{20, 14, 40, 34}));
    EXPECT_EQ(screen.mouseToScreen(20, 14), (CPoint{10, 10}));

    screen.SetScaleInterface(false);
    EXPECT_EQ(CVidMode::GetScreenRect(), (CRect{0, 0, 256, 192}));
}

TEST(VideoMode, FadesOutHoldsAndFadesBackIn) {
    TestScreen screen;
    const auto update = [&](int times) {
        while (times-- > 0) screen.UpdateFade();
    };
    screen.SetFade(true, 0x7704);
    update(1);
    screen.SetFade(true, 50);
    EXPECT_EQ(screen.GetFadeLevel(), 3);
    screen.Fill(Rgb(200, 200, 200));
    screen.RenderBlackFade3d(CVidMode::GetScreenRect());
    EXPECT_TRUE(IsColor(screen.Pixel(0, 0), Rgb(150, 150, 150)));

    update(3 + 3);
    EXPECT_FALSE(screen.IsHeldBlack());
    update(1);
    EXPECT_TRUE(screen.IsHeldBlack());
    update(20);
    EXPECT_TRUE(screen.IsHeldBlack());

    screen.SetFade(false, 1);
    screen.HoldFadeIn(2);
    update(2 + 3);
    EXPECT_EQ(screen.GetFadeLevel(), 3);
    update(20);
    EXPECT_TRUE(screen.IsFadedIn());

    screen.SetFade(true, 0);
    update(2);
    EXPECT_EQ(screen.GetFadeLevel(), 2);
    screen.StopFade();
    update(1);
    EXPECT_TRUE(screen.IsFadedIn());
}

TEST(VideoMode, ListsTheStepsOfAnEllipse) {
    Bytes steps(6);
    steps.resize(CVidMode::GetEllipseArcPixelList(5, 5, steps.data()));
    EXPECT_EQ(steps, (Bytes{0, 0, 1, 1}));
}

}  // namespace
