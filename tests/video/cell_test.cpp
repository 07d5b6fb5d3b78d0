#include "video/cell.h"

#include <algorithm>
#include <ranges>

#include "video/bitmap.h"
#include "video/image_fixture.h"
#include "video/ranged_palette.h"
#include "video/vid_poly.h"

namespace {

class Cells : public ImageDrawing {
protected:
    static CResRef Animation(Image image, CPoint center = {}, const char* name = "CELL") {
        return Serve(name, RES_BAM, OneFrame(std::move(image), center));
    }

    // Row r, column c of the gradients is (10 r, 200 - 10 c, 40).
    static CVidBitmap Gradients() {
        const Brush gradient = [](int x, int y) { return Rgb(10 * y, 200 - 10 * x, 40); };
        return CVidBitmap(Serve("MPALETTE", RES_BMP, EncodeBmp(Canvas(12, 20).Fill(gradient))));
    }

    // Side by side: metal, skin, and a shadow.
    static Canvas Inks() {
        return Canvas(3, 1)
            .Dot(0, 0, RangeInk(CVidPalette::RANGE_METAL, 0))
            .Dot(1, 0, RangeInk(CVidPalette::RANGE_SKIN, 11))
            .Dot(2, 0, SHADOW_INK);
    }

    // Through the effect surface onto grey, with the surface's point (10, 10) at (50, 50).
    void Compose(uint32_t flags, const std::function<void()>& paint) {
        const CRect rect{0, 0, 40, 30};
        screen.Fill(GREY);
        ASSERT_TRUE(screen.FXPrep(rect, flags) && screen.FXLock(rect, flags));
        paint();
        screen.FXUnlock();
        screen.FXBltToBack(rect, 50, 50, 10, 10, everywhere, flags);
    }

    void ExpectRow(CVidCell& cell, uint32_t flags, const std::vector<uint32_t>& expected) {
        screen.Fill(GREY);
        cell.Render(0, 0, everywhere, flags);
        for (size_t x = 0; x < expected.size(); ++x) EXPECT_TRUE(IsColor(screen.Pixel(int(x), 0), expected[x])) << x;
    }
};

TEST_F(Cells, EveryKindOfFileShowsItsFrameAboutItsCentre) {
    const Image frame = Quarters(200, 16).Rect({0, 4, 200, 12}, 0);
    const AnimationArt art{.frames = {{Image(4, 4, RED)}, {frame, {8, -2}}}, .sequences = {{0}, {0, 1}}};
    AnimationArt withoutRuns = art;
    withoutRuns.runs = false;
    PageSet pages(CResPVR::FORMAT_DXT5, 128);
    const Bytes files[] = {WriteBam(art), WriteBam(withoutRuns), CompressImageFile(WriteBam(art)),
                           WritePagedBam(art, pages), CompressImageFile(WritePagedBam(art, pages))};
    Serve(pages.Write());

    for (const Bytes& file : files) {
        CVidCell cell(Serve("CELL", RES_BAM, file));
        cell.SequenceSet(1);
        cell.FrameAdvance();
        screen.Fill(GREY);
        EXPECT_TRUE(cell.Render(20, 30, everywhere));
        EXPECT_TRUE(Shows(screen.ReadScreen(), frame, {12, 32}, 8, GREY)) << &file - files;
    }
}

TEST_F(Cells, AFileWrittenByHandIsRead) {
    ByteWriter file;
    file.WriteText("BAM V1  ");
    file(uint16_t(1), uint8_t(1), uint8_t(2), 24, 40, 1064);  // one frame, one sequence; index 2 is clear
    file(uint16_t(5), uint16_t(1), int16_t(-1), int16_t(0), 1066, uint16_t(1), uint16_t(0));
    file(0x00FF0000, 0, 0x00FFFFFF, 0x800000FF, Padding{252 * 4}, uint16_t(0));
    file.WriteBytes(Bytes{0, 2, 2, 3});
    CVidCell cell(Serve("CELL", RES_BAM, file.Data()));
    ExpectRow(cell, 0, {GREY, RED, GREY, GREY, GREY, Rgb(50, 50, 178)});
}

// A frame of no pixels may point anywhere, past the file's end too: it is read as empty.
TEST_F(Cells, AnEmptyFrameThatPointsPastTheFileIsReadAsEmpty) {
    ByteWriter file;
    file.WriteText("BAM V1  ");
    file(uint16_t(2), uint8_t(1), uint8_t(2), 24, 52, 1076);  // two frames, one sequence; index 2 is clear
    file(uint16_t(5), uint16_t(1), int16_t(-1), int16_t(0), 1080);
    file(uint16_t(0), uint16_t(0), int16_t(0), int16_t(0), 0x7FFFFFF0);
    file(uint16_t(2), uint16_t(0));
    file(0x00FF0000, 0, 0x00FFFFFF, 0x800000FF, Padding{252 * 4}, uint16_t(0), uint16_t(1));
    file.WriteBytes(Bytes{0, 2, 2, 3});
    CVidCell cell(Serve("CELL", RES_BAM, file.Data()));
    ExpectRow(cell, 0, {GREY, RED, GREY, GREY, GREY, Rgb(50, 50, 178)});
}

TEST_F(Cells, FramesWrapHoldAndCountBackward) {
    const AnimationArt art{.frames = {{Image(1, 1)}, {Image(2, 1)}, {Image(3, 1)}}, .sequences = {{0, 1, 2}, {}, {9}}};
    CVidCell cell(Serve("CELL", RES_BAM, WriteBam(art)));
    const struct {
        int sequence, frame;
        bool loops;
        int width;
        bool atEnd;
    } cases[] = {
        {0, 1, true, 2, false}, {0, 2, true, 3, true}, {0, 3, true, 1, false}, {0, 7, false, 3, true},
        {0, -1, true, 3, true}, {1, 0, true, 0, true}, {2, 0, true, 0, true},  {3, 0, true, 0, false},
    };
    for (const auto& [sequence, frame, loops, width, atEnd] : cases) {
        SCOPED_TRACE(FormatString("sequence %d, frame %d", sequence, frame).c_str());
        // Even for a sequence or a frame that the file does not have.
        EXPECT_TRUE(cell.SequenceSet(uint16_t(sequence)));
        EXPECT_TRUE(cell.FrameSet(frame));
        cell.m_bLoops = loops;
        CSize size{9, 9};
        cell.GetCurrentFrameSize(size);
        EXPECT_EQ(size.cx, width);
        EXPECT_EQ(cell.IsEndOfSequence(), atEnd);
        EXPECT_EQ(cell.Render(0, 0, everywhere), width != 0);
        EXPECT_EQ(cell.m_nCurrentFrame, std::max(width - 1, 0));
    }
    EXPECT_FALSE(CVidCell("MISSING").IsEndOfSequence());
}

TEST_F(Cells, AreClippedAndStretched) {
    CVidCell cell(Animation(Quarters(8, 8), {2, 2}));
    cell.Render(12, 12, {13, 0, 99, 15});
    EXPECT_EQ(screen.PaintedBounds(), (CRect{13, 10, 18, 15}));
    EXPECT_EQ(screen.CountPixels(RED), 4);

    cell.Render(0, 0, {10, 10, 42, 26}, RENDER_SCALED | RENDER_NEAREST);
    EXPECT_TRUE(Shows(screen.ReadScreen(), Quarters(32, 16), {10, 10}));

    DrawClear();
    cell.Render3d(52, 52, {0, 0, 20, 30}, everywhere, RENDER_SCALED);
    EXPECT_EQ(screen.PaintedBounds(), (CRect{50, 50, 70, 80}));
}

TEST_F(Cells, FlagsChooseTintToneAndBlendAlikeOnScreenAndOnTheSurface) {
    const struct {
        uint32_t flags;
        int transparency;
        uint32_t expected;
    } cases[] = {
        {0, 0, Rgb(200, 100, 40)},
        {RENDER_TINT, 0, Rgb(100, 100, 40)},
        {RENDER_GLOBAL_TINT, 0, Rgb(100, 50, 40)},
        {RENDER_TINT | RENDER_GLOBAL_TINT, 0, Rgb(100, 50, 40)},
        {RENDER_GREY, 0, Rgb(124, 124, 124)},
        {RENDER_SEPIA, 0, Rgb(124, 112, 93)},
        {RENDER_TRANSLUCENT, 191, Rgb(125, 100, 85)},
        {RENDER_BLEND_BRIGHTEST, 0, Rgb(222, 161, 124)},
        {RENDER_BLEND_BRIGHTEST | RENDER_TRANSLUCENT, 127, Rgb(161, 130, 112)},
        {RENDER_BLEND_GLOW, 0, Rgb(178, 139, 116)},
        {RENDER_ADDITIVE, 0, Rgb(255, 139, 106)},
    };
    const Image frame = Canvas(8, 4).Rect({0, 0, 4, 4}, Rgb(200, 100, 40));
    PageSet pages;
    const Bytes files[] = {OneFrame(frame), WritePagedBam({.frames = {{frame}}}, pages)};
    Serve(pages.Write());
    screen.SetGlobalTintColor(Rgb(255, 128, 255));

    for (const Bytes& file : files) {
        CVidCell cell(Serve("CELL", RES_BAM, file));
        cell.SetTintColor(Rgb(128, 255, 255));
        for (const auto& row : cases) {
            SCOPED_TRACE(row.flags);
            Compose(row.flags, [&] { screen.FXRender(&cell, 10, 10, row.flags, row.transparency); });
            cell.Render(0, 0, everywhere, row.flags, 255 - row.transparency);
            const Image expected = Canvas(8, 4).Rect({0, 0, 4, 4}, row.expected);
            EXPECT_TRUE(Shows(screen.ReadScreen(), expected, {50, 50}, 3, GREY));
            EXPECT_TRUE(Shows(screen.ReadScreen(), expected, {0, 0}, 3, GREY));
        }
        // Projectiles give a transparency whether they are translucent or not.
        Compose(0, [&] { screen.FXRender(&cell, 10, 10, 0, 128); });
        EXPECT_TRUE(IsColor(screen.Pixel(50, 50), Rgb(200, 100, 40)));
    }
}

TEST_F(Cells, RangesAreRecolouredThroughASharedPalette) {
    CVidCell cell(Serve("CELL", RES_BAM, OneFrame(Inks(), {}, InkPalette())));
    {
        CVidPalette palette(CVidPalette::TYPE_RANGE);
        cell.SetPalette(palette);
        palette.SetRange(CVidPalette::RANGE_METAL, 3, Gradients());
        palette.SetRange(CVidPalette::RANGE_SKIN, 5, Gradients());
        ExpectRow(cell, 0, {Rgb(30, 200, 40), Rgb(50, 90, 40), OPAQUE_BLACK});

        CVidPalette(palette).SetRange(CVidPalette::RANGE_METAL, 9, Gradients());
        palette.SetRange(CVidPalette::RANGE_SKIN, 19, Gradients());
        palette.SetRange(15, 1, Gradients());
        CVidPLT(Serve("DOLL", RES_PLT, WritePlt(Canvas(3, 2, RangeInk(0, 4)).Paste(Inks(), {}))))
            .Render({0, 0, 3, 2}, everywhere, palette);
        EXPECT_TRUE(IsColor(screen.Pixel(1, 0), Rgb(190, 90, 40)));
        EXPECT_TRUE(IsColor(screen.Pixel(1, 1), Rgb(30, 160, 40)));
    }
    ExpectRow(cell, RENDER_TRANSLUCENT_SHADOW, {Rgb(30, 200, 40), Rgb(190, 90, 40), Rgb(50, 50, 50)});
    EXPECT_EQ(CVidPalette::RANGE_COLORS[7], MakeColor(70, 160, 40));

    cell.SetPalette(nullptr, 0);
    cell.m_bDrawShadow = false;
    ExpectRow(cell, 0, {Inks().At(0, 0), Inks().At(1, 0), GREY});
}

TEST_F(Cells, AffectsAndSuppressedTintsKeepToTheirRanges) {
    CVidPalette palette(CVidPalette::TYPE_RANGE);
    palette.SetRange(CVidPalette::RANGE_METAL, 4, Gradients());
    palette.SetRange(CVidPalette::RANGE_SKIN, 4, Gradients());
    CVidCell cell(Serve("CELL", RES_BAM, OneFrame(Inks(), {}, InkPalette())));
    cell.SetPalette(palette);
    cell.SetTintColor(Rgb(128, 128, 128));

    cell.AddRangeAffect(PaletteAffect::LIGHT, CVidPalette::RANGE_SKIN, Rgb(9, 9, 9), 1);
    cell.AddRangeAffect(PaletteAffect::LIGHT, CVidPalette::RANGE_SKIN, Rgb(0, 200, 100), 1);
    cell.SuppressTint(CVidPalette::RANGE_SKIN);
    ExpectRow(cell, RENDER_TINT, {Rgb(20, 100, 20), Rgb(40, 255, 140), OPAQUE_BLACK});

    cell.DeleteRangeAffects(CVidPalette::RANGE_SKIN);
    cell.UnsuppressTint(CVidPalette::RANGE_SKIN);
    cell.AddRangeAffect(PaletteAffect::TINT, CVidPalette::RANGE_METAL, Rgb(255, 0, 255), 1);
    cell.AddResPaletteAffect(PaletteAffect::LIGHT, Rgb(50, 0, 0), 1);
    ExpectRow(cell, RENDER_TINT, {Rgb(70, 0, 20), Rgb(70, 45, 20), OPAQUE_BLACK});

    // A pulse of two frames' rise: half, full, half, nothing.
    cell.DeleteResPaletteAffect();
    cell.AddRangeAffect(PaletteAffect::GLOW, CVidPalette::RANGE_SKIN, Rgb(170, 0, 0), 2);
    palette.SetAUCounter(1);
    for (const int red : {110, 180, 110, 40, 110}) {
        ExpectRow(cell, 0, {Rgb(40, 0, 40), Rgb(red, 90, 40)});
        screen.Flip();
    }
}

TEST_F(Cells, AFadingCellIsAsSolidAsItIsBright) {
    const auto grey = [](int level) { return Rgb(level, level, level); };
    CVidCellFade cell(Animation(Canvas(3, 1).Dot(0, 0, grey(40)).Dot(1, 0, grey(140)).Dot(2, 0, grey(240))));
    ExpectRow(cell, 0, {GREY, grey(120), grey(240)});
    EXPECT_EQ(cell.GetMinBrightness(), 40);

    const int maximum = 80, minimum = 0;
    cell.ComputeTransparencyTable(0, &maximum, &minimum);
    ExpectRow(cell, 0, {grey(70), grey(140), grey(240)});

    // A cell asked not to load measures nothing until its animation is loaded.
    CVidCellFade unloaded(Animation(Canvas(2, 1).Dot(0, 0, grey(40)).Dot(1, 0, grey(140)), {}, "UNLOADED"));
    unloaded.ComputeTransparencyTable(1);
    EXPECT_EQ(unloaded.GetMaxBrightness(), 255);
    unloaded.ComputeTransparencyTable(0);
    EXPECT_EQ(unloaded.GetMaxBrightness(), 140);
    unloaded.ComputeTransparencyTable(1);
    EXPECT_EQ(unloaded.GetMaxBrightness(), 140);
}

TEST(RangedPalette, PacksTheUsedSlotsAtTheEnd) {
    AnimColorData colors{.library = 32, .cycleLibrary = 8};
    colors.slotFlags[0] = colors.slotFlags[4] = AnimColorData::SLOT_USED;
    colors.slotFlags[2] = AnimColorData::SLOT_USED | AnimColorData::SLOT_CYCLES;
    COVRangedPalette palette;
    EXPECT_FALSE(palette.HasRanges());
    palette.DefineRanges(colors);
    EXPECT_EQ(palette.GetStaticCount(), 184);

    const auto row = [](uint8_t mark) { return std::vector<tagRGBQUAD>(256, {mark}); };
    for (uint16_t range = 0; range < 9; ++range) palette.SetRange(range, row(uint8_t(10 + range)));
    palette.SetStaticPart(row(99).data());
    for (const auto& [entry, mark] : {std::pair(183, 99), {184, 12}, {191, 12}, {192, 10}, {223, 10}, {224, 14}}) {
        EXPECT_EQ(palette.GetColorTable()[entry].rgbBlue, mark) << entry;
    }

    colors.library = 200;
    palette.DefineRanges(colors);
    EXPECT_FALSE(palette.DefinesRange(0));
}

TEST_F(Cells, TheSurfaceIsMirroredAboutItsAnchor) {
    CVidCell cell(Animation(Quarters(8, 6), {2, 1}));
    const struct {
        uint32_t flags;
        CRect bounds;
        uint32_t firstCorner;
    } cases[] = {
        {0, {48, 49, 56, 55}, RED},
        {RENDER_MIRROR, {44, 49, 52, 55}, LIME},
        {RENDER_MIRROR_UPDOWN, {48, 45, 56, 51}, BLUE},
        {RENDER_MIRROR | RENDER_MIRROR_UPDOWN, {44, 45, 52, 51}, WHITE},
    };
    for (const auto& row : cases) {
        Compose(row.flags, [&] { screen.FXRender(&cell, 10, 10, row.flags, 0); });
        EXPECT_EQ(screen.PaintedBounds(GREY), row.bounds);
        EXPECT_TRUE(IsColor(screen.Pixel(row.bounds.left, row.bounds.top), row.firstCorner));

        const Image composed = screen.ReadScreen();
        screen.Fill(GREY);
        cell.Render(50, 50, everywhere, row.flags);
        EXPECT_TRUE(Shows(screen.ReadScreen(), composed));
    }
}

TEST_F(Cells, LayersMasksAndWallsAreAppliedInOrder) {
    CVidCell body(Animation(Image(100, 100, RED), {50, 50}, "BODY"));
    CVidCell sword(Animation(Image(4, 4, BLUE), {}, "SWORD"));
    CVidCell mask(Animation(Image(2, 2, Rgb(128, 128, 128)), {}, "MASK"));
    CVidPoly wall;
    const CPoint corners[] = {{1030, 0}, {2000, 0}, {2000, 2000}, {1030, 2000}};
    wall.SetPoly(corners, 4);
    const CRect world{1000, 500, 1040, 530};

    for (const uint32_t flags : {0u, RENDER_MIRROR}) {
        Compose(flags, [&] {
            screen.FXRender(&body, 10, 10, flags, 0);
            sword.Render(10, 10, {0, 0, 13, 99});
            screen.FXRenderPoly(&wall, world, 0, CVidPoly::FILL_SOLID | (flags ? CVidPoly::FILL_MIRROR : 0));
        });
        // Mirrored or not, the wall hides the right quarter.
        EXPECT_EQ(screen.PaintedBounds(GREY), flags ? (CRect{20, 40, 50, 70}) : (CRect{40, 40, 70, 70}));
        EXPECT_EQ(screen.CountPixels(BLUE), 12);
    }

    Compose(0, [&] {
        screen.FXRender(&body, 10, 10, 0, 0);
        screen.FXRenderAlpha(&mask, 10, 10, 0, 0);
    });
    EXPECT_EQ(screen.PaintedBounds(GREY), (CRect{50, 50, 52, 52}));
    EXPECT_TRUE(IsColor(screen.Pixel(50, 50), Rgb(178, 50, 50)));

    Compose(0, [&] { screen.FXRenderPoly(&wall, world, BLUE, CVidPoly::FILL_SOLID); });
    EXPECT_EQ(screen.PaintedBounds(GREY), (CRect{70, 40, 80, 70}));
    EXPECT_FALSE(screen.FXRender(&body, 0, 0, 0, 0));
}

TEST_F(Cells, EdgeTonesSurroundTheFigureButNotItsShadow) {
    CVidCell cell(Animation(Canvas(10, 4, WHITE).Rect({4, 0, 10, 4}, 0).Rect({4, 0, 10, 4}, SHADOW_INK)));
    const auto drawIn = [&](DrawTone tone) {
        Compose(0, [&] {
            screen.FXRender(&cell, 10, 10, RENDER_TRANSLUCENT_SHADOW, 0);
            DrawColorTone(tone);
        });
        DrawColorTone(DrawTone::None);
        return screen.PaintedBounds(GREY);
    };
    EXPECT_EQ(drawIn(DrawTone::Outline), (CRect{49, 49, 60, 55}));
    EXPECT_TRUE(IsColor(screen.Pixel(49, 51), Rgb(50, 50, 50)));

    DrawSetSelectionColor(DrawSelectionColor::Red);
    EXPECT_EQ(drawIn(DrawTone::Highlight), (CRect{48, 48, 60, 56}));
    EXPECT_TRUE(IsColor(screen.Pixel(48, 51), Rgb(255, 0, 32)));
    EXPECT_TRUE(IsColor(screen.Pixel(51, 51), WHITE));

    cell.m_bOutline = true;
    drawIn(DrawTone::None);
    EXPECT_EQ(screen.CountPixels(WHITE), 6);
}

// A tint may be left to the drawing, which must come to the very pixels that a frame painted in that light gives: here
// a frame whose palette was tinted beforehand. Every entry is another colour, and some cases are half clear.
TEST_F(Cells, ARelitFrameShowsThePixelsOfOnePaintedInItsLight) {
    FilePalette colors{};
    colors[0] = tagRGBQUAD::FromColor(COLOR_KEY);
    Canvas art(16, 16);
    art.Dot(1, 0, SHADOW_INK);
    for (int i = 2; i < CVidPalette::NUM_ENTRIES; ++i) {
        const uint32_t color = MakeColor(i * 37, i * 91, i * 53);
        colors[i] = tagRGBQUAD::FromColor(color);
        art.Dot(i % 16, i / 16, color | ALPHA_MASK);
    }
    const CResRef name = Serve("CELL", RES_BAM, OneFrame(art, {}, colors));
    const struct {
        uint32_t flags;
        int transparency;
    } kinds[] = {{0, 0}, {RENDER_TRANSLUCENT, 100}, {RENDER_TRANSLUCENT_SHADOW | RENDER_MIRROR, 0}};
    const auto differences = [](const Image& a, const Image& b) {
        return std::ranges::count_if(std::views::iota(size_t(0), a.pixels.size()),
                                     [&](size_t i) { return a.pixels[i] != b.pixels[i]; });
    };

    for (const uint32_t tint : {Rgb(128, 255, 255), Rgb(90, 200, 255), Rgb(255, 17, 133)}) {
        FilePalette lit = colors;
        for (int i = 2; i < CVidPalette::NUM_ENTRIES; ++i)
            lit[i] = tagRGBQUAD::FromColor(TintColor(colors[i].ToColor(), tint));
        CVidCell relit(name);
        relit.SetTintColor(tint);
        CVidCell painted(name);
        painted.SetPalette(lit.data(), CVidPalette::NUM_ENTRIES);

        for (const DrawTone tone : {DrawTone::None, DrawTone::Outline, DrawTone::Highlight}) {
            for (const auto [flags, transparency] : kinds) {
                SCOPED_TRACE(testing::Message() << tint << " " << int(tone) << " " << flags);
                const auto draw = [&](CVidCell& cell, uint32_t tinted) {
                    Compose(flags, [&] {
                        screen.FXRender(&cell, 10, 10, flags | tinted, transparency);
                        DrawColorTone(tone);
                    });
                    cell.Render(0, 0, everywhere, flags | tinted, 255 - transparency);
                    DrawColorTone(DrawTone::None);
                    return screen.ReadScreen();
                };
                EXPECT_EQ(differences(draw(relit, RENDER_TINT), draw(painted, 0)), 0);
            }
        }
    }
}

TEST_F(Cells, AnUnchangedFrameUploadsNothingAndJoinsItsSprites) {
    CVidCell cell(Animation(Quarters(8, 8)));
    const auto drawFrame = [&] {
        for (int i = 0; i < 50; ++i) {
            cell.SetTintColor(GreyLevel(i));
            screen.FXPrep({0, 0, 8, 8}, 0);
            screen.FXLock({0, 0, 8, 8}, 0);
            screen.FXRender(&cell, 0, 0, RENDER_TINT, 0);
            screen.FXUnlock();
            screen.FXBltToBack({0, 0, 8, 8}, i, i, 0, 0, everywhere, 0);
        }
        screen.Flip();
        return DrawGetStatistics();
    };
    const DrawStatistics first = drawFrame();
    const DrawStatistics second = drawFrame();
    EXPECT_EQ(second.uploads, first.uploads);
    EXPECT_EQ(second.drawCalls - first.drawCalls, 1u);
}

TEST_F(Cells, ThePointerShowsItsFrameWithTheExtraImageBeneath) {
    Serve("ARROW", RES_BAM, WriteBam({.frames = {{Image(2, 2, RED)}, {Image(2, 2, BLUE), {1, 1}}}}));
    CVidCell pointer;
    CVidCell tooltip(Animation(Image(9, 9, WHITE)));
    EXPECT_FALSE(screen.SetPointer(&pointer, "MISSING", false, 1));
    ASSERT_TRUE(screen.SetPointer(&pointer, "ARROW", false, 1));
    screen.m_extraPointer = &tooltip;
    screen.m_hardwareCursor = false;

    screen.m_pointerVisible = false;
    screen.RenderPointer({20, 20});
    EXPECT_TRUE(screen.PaintedBounds().IsRectEmpty());

    screen.m_pointerVisible = true;
    screen.RenderPointer({20, 20});
    EXPECT_EQ(screen.PaintedBounds(), (CRect{19, 19, 29, 29}));
    EXPECT_EQ(screen.CountPixels(BLUE), 4);
}

}  // namespace
