#include "ui/draw/draw_menus.h"
#include "ui/draw/icon.h"
#include "ui/draw/sliced_frame.h"
#include "ui/lua_api.h"
#include "ui/menu_fixture.h"
#include "ui/placement.h"
#include "video/bitmap.h"
#include "video/draw.h"
#include "video/res_webm.h"
#include "writers/canvas.h"
#include "writers/webm_writer.h"

namespace {

using MenuDrawing = MenuTest;

constexpr uint32_t DIMMED_WHITE = 0x4F4F4F;

// ---- Menus

TEST_F(MenuDrawing, PlacesMenusInTheSafeWindow) {
    host.safeWindow = CRect{10, 20, 391, 280};
    const std::pair<const char*, CPoint> cases[] = {{"align left top", {10, 20}},
                                                    {"align right bottom", {360, 259}},
                                                    {"align center center offset -5 3", {180, 143}}};
    for (const auto& [attributes, corner] : cases) {
        OpenItems(CString(attributes) + " label { area 0 0 31 21 fill 255 0 0 255 }");
        Draw();
        EXPECT_EQ(screen.PaintedBounds(), CRect::FromSize(corner, {31, 21})) << attributes;
    }
}

TEST_F(MenuDrawing, OnlyTheHighestModalMenuDimsWhatLiesUnderIt) {
    Load(R"(menu { name BACK label { area 0 0 10 10 fill 255 255 255 255 } }
            menu { name A modal label { area 10 0 10 10 fill 255 255 255 255 } }
            menu { name B modal label { area 20 0 10 10 fill 255 255 255 255 } }
            menu { name OFF enabled "false" greyscale 1 label { area 30 0 10 10 fill 255 255 255 255 } }
            menu { name GREY greyscale 1 label { loop } })");
    g_backgroundMenu = findMenu("BACK");
    for (const char* name : {"A", "B", "OFF"}) uiPush(name);
    Draw();
    EXPECT_TRUE(Shows({5, 5}, DIMMED_WHITE));
    EXPECT_TRUE(Shows({15, 5}, DIMMED_WHITE));
    EXPECT_TRUE(Shows({25, 5}, WHITE));
    EXPECT_TRUE(Shows({35, 5}, BLACK));

    g_overlayMenu = findMenu("GREY");
    Draw();
    EXPECT_TRUE(Shows({25, 5}, DIMMED_WHITE));
}

TEST_F(MenuDrawing, DrawsNothingWhileHiddenOnTheWorldScreenOrLeaving) {
    OpenItems("label { area 0 0 10 10 fill 255 0 0 255 }");
    const std::tuple<bool, bool, bool, uint32_t> cases[] = {
        {true, false, false, RED}, {false, true, false, RED}, {true, true, false, BLACK}, {false, false, true, BLACK}};
    for (const auto& [hidden, world, leaving, color] : cases) {
        std::tie(menusHidden, host.worldScreenActive, host.screenLeaving) = std::tie(hidden, world, leaving);
        Draw();
        EXPECT_TRUE(Shows({5, 5}, color)) << hidden << world << leaving;
    }
}

TEST_F(MenuDrawing, DrawsAMenuByNameWithTheOneForAnyState) {
    Load(R"(menu { name A state 2 label { area 0 0 20 10 fill 255 0 0 255 } }
            menu { name A state -1 label { area 10 0 20 10 fill 0 0 255 255 } })");
    EXPECT_TRUE(uiDrawMenu("A", 0, 2, screen.GetScreenRect()));
    EXPECT_TRUE(Shows({5, 5}, RED));
    EXPECT_TRUE(Shows({15, 5}, BLUE));
    EXPECT_FALSE(uiDrawMenu("A", 1, 2, screen.GetScreenRect()));
}

TEST_F(MenuDrawing, ATransitionChangesTheVeryMenusInTheDark) {
    Load(R"(menu { name A panel 1 label { area 0 0 10 10 fill 255 0 0 255 } }
            menu { name B state 3 label { area 0 0 10 10 fill 0 0 255 255 } })");
    uiPush(*findMenu("A", 1, 0));
    menuTransition = {.transitionState = uiTransition::DARKENING,
                      .transitionFrom = uiGetTopMenu(),
                      .transitionTo = findMenu("B", 0, 3)};
    for (const uint32_t color : {255, 180, 105, 30, 0, 75 << 16, 150 << 16, 225 << 16}) {
        Draw();
        EXPECT_TRUE(Shows({5, 5}, color));
    }
    EXPECT_EQ(menuTransition.transitionState, uiTransition::NONE);
    EXPECT_EQ(Stack(), "B");
}

TEST_F(MenuDrawing, CentersTheDraggedIconOverItsPlace) {
    AddBam("SWORD", {20, 10}, {RED, BLUE});
    OpenItems("offset 100 50 label { loop }");
    slotDrag = {.menu = uiGetTopMenu(), .icon = "SWORD", .iconX = 10, .iconY = 10, .iconWidth = 10, .iconHeight = 30};
    Draw();
    EXPECT_EQ(screen.PaintedBounds(), (CRect{105, 70, 125, 80}));
    EXPECT_TRUE(Shows({110, 75}, RED));
}

TEST_F(MenuDrawing, TheEditorMarksItemsAndTheEdgeItHolds) {
    dimmServiceFromMemory("WIDE", RES_MOS, WriteMosaic(Image(20, 10, OPAQUE_BLACK)));
    OpenItems(R"(label { area 0 0 40 20 mosaic WIDE } label { area 50 0 20 20 mosaic WIDE }
                 label { name held area 100 100 40 40 })");
    editorMode = true;
    itemCapture = {.item = &Item("held"), .editFlags = uiItemCapture::EDIT_RIGHT};
    Draw();
    EXPECT_TRUE(Shows({1, 10}, YELLOW));
    EXPECT_TRUE(Shows({2, 10}, BLACK));
    EXPECT_TRUE(Shows({51, 10}, RED));
    EXPECT_TRUE(Shows({101, 120}, 0xFFBE00));
    EXPECT_TRUE(Shows({138, 120}, 0x00FF00));
}

// ---- Items

TEST_F(MenuDrawing, AnItemsOpacityReplacesItsMenus) {
    AddBam("PIC", {4, 4}, {WHITE});
    OpenItems("opacity lua '0.5' label { area 0 0 10 10 bam PIC } label { area 10 0 10 10 bam PIC opacity 200 }");
    Draw();
    EXPECT_TRUE(Shows({8, 8}, GreyLevel(127)));
    EXPECT_TRUE(Shows({18, 8}, GreyLevel(200)));
}

TEST_F(MenuDrawing, AButtonsStateChoosesItsFrame) {
    const std::vector<uint32_t> frames = {RED, LIME, BLUE, YELLOW, CYAN, WHITE};
    AddBam("BUTTON", {10, 10}, frames);
    struct Case {
        const char* attributes;
        bool captured;
        bool selected;
        int frame;
    };
    const Case cases[] = {
        {"", false, false, 0},
        {"frame 1", true, true, 2},
        {"", false, true, 2},
        {"highlight selected 1", false, true, 0},
        {"clickable 0", false, false, 3},
        {"toggle 'switchedOn'", false, false, 2},
        {"toggle 'switchedOff'", false, false, 0},
        {"clickable 0 highlightgroup 'g'", false, false, 5},
        {"highlightgroup 'g' } button { area 0 0 10 10 bam 'BUTTON' highlightgroup 'g'", false, false, 0},
    };
    for (const auto& [attributes, captured, selected, frame] : cases) {
        OpenItems(FormatString("button { name b area 0 0 10 10 bam 'BUTTON' %s }", attributes));
        LuaRun("switchedOn, switchedOff, g = 3, 0, nil");
        itemCapture.item = captured ? &Item("b") : nullptr;
        selectedItem = selected ? &Item("b") : nullptr;
        Draw();
        EXPECT_TRUE(Shows({5, 5}, frames[frame])) << attributes;
    }
}

TEST_F(MenuDrawing, ColorsAndOutlinesAPicture) {
    AddBam("PIC", {10, 10}, {WHITE, WHITE, WHITE, BLUE});
    AddBam("VEIL", {10, 10}, {RED});
    const std::tuple<const char*, CPoint, uint32_t> cases[] = {
        {"useOverlayTint 'true' overlayTint 10 20 30", {5, 5}, 0x1E140A},
        {"useOverlayTint 'false' overlayTint 10 20 30", {5, 5}, WHITE},
        {"frame 3 greyscale 1", {5, 5}, GreyLevel(24)},
        {"frame 3", {1, 5}, 0x00FF00},
        {"tint VEIL", {5, 5}, 0x3F3FFF},
        {"highlight 1", {9, 5}, 0xAC08F3},
        {"highlight 5", {9, 5}, WHITE},
    };
    for (const auto& [attributes, point, color] : cases) {
        OpenItems(FormatString("slot { area 0 0 10 10 bam PIC %s }", attributes));
        Draw();
        EXPECT_TRUE(Shows(point, color)) << attributes;
    }
}

TEST_F(MenuDrawing, ASlidersKnobStandsInItsCell) {
    AddBam("KNOB", {6, 14}, {RED});
    const std::pair<const char*, int> cases[] = {
        {"settings 10 position 'volume.level'", 67}, {"settings 10 position 'no.such'", 37}, {"settings 0", 82}};
    LuaRun("volume = {level = 3}");
    for (const auto& [attributes, left] : cases) {
        OpenItems(FormatString("size 200 50 slider { area 30 10 110 10 pad 5 0 5 0 bam KNOB %s }", attributes));
        Draw();
        EXPECT_EQ(screen.PaintedBounds(), CRect::FromSize({left, 8}, {6, 14})) << attributes;
    }
}

TEST_F(MenuDrawing, ABitmapHandleIsOnlyGoodWhileItsBitmapLives) {
    auto bitmap = CResBitmap::FromFile(EncodeBmp(Image(2, 2, RED | ALPHA_MASK)));
    LuaSetGlobal("picture", LuaLightUserdata{bitmap.get()});
    OpenItems(R"(label { name a area 10 10 40 40 bitmap res "picture" bitmap area 5 5 10 20 }
                 label { area 60 10 40 40 bitmap res "nameToItem.a" })");
    Draw();
    EXPECT_EQ(screen.PaintedBounds(), (CRect{15, 15, 25, 35}));
    bitmap.reset();
    Draw();
    EXPECT_TRUE(screen.PaintedBounds().IsRectEmpty());
}

TEST_F(MenuDrawing, PlaysAMovieOverItsAreaWithRoomForSubtitles) {
    const std::vector<uint32_t> white(16 * 16, OPAQUE_WHITE);
    dimmServiceFromMemory("FILM", RES_WBM, WriteWebm({.size = {16, 16}, .pictures = {white, white}}));
    OpenItems("offset 10 10 movie { name m area 0 0 40 30 subtitle area 0 40 40 10 subtitle background 0 0 255 255 }");
    uiLoadFunctions();
    ASSERT_TRUE(LuaRun("Zorbelin_PlayMovie('FILM', 'm') Zorbelin_PlayMovie('NONE', 'm')"));
    Draw();
    EXPECT_EQ(screen.PaintedBounds(), (CRect{10, 10, 50, 60}));
    EXPECT_TRUE(Shows({45, 35}, WHITE, 8));
    EXPECT_TRUE(Shows({30, 55}, BLUE));
    EXPECT_THAT(host.TakeNotes(), ElementsAre("subtitles 0 at 10 50 50 60"));
}

TEST_F(MenuDrawing, LeavesToTheGameWhatIsTheGames) {
    AddBam("STONSLOT", {4, 4}, {RED, BLUE});
    OpenItems(R"(offset 1 1 button { name b area 0 0 9 9 actionbar 7 frameTimes colordisplay 6 worldmap encumbrance
                                     paperdoll 5 healthbar 4 portrait 0 palette 2 })");
    itemCapture.item = &Item("b");
    Draw();
    EXPECT_THAT(host.TakeNotes(),
                ElementsAre("palette 2 at 1 1 10 10", "portrait 0 at 1 1 10 10", "healthbar 4 at 1 1 10 10",
                            "appearance 5 at 1 1 10 10", "encumbrance", "world map", "pressed color 6 at 1 1 10 10",
                            "frame times", "action button 7 at 1 1 10 10", "action icon 7 at 1 1 10 10"));
    EXPECT_TRUE(Shows({2, 2}, BLUE));
}

TEST_F(MenuDrawing, FillsAProgressBar) {
    const std::tuple<const char*, uint32_t, uint32_t> cases[] = {{"-20", 0x646464, 0x646464},
                                                                 {"50", RED, 0x646464},
                                                                 {"150", BLUE, BLUE},
                                                                 {"50 greyscale 1", GreyLevel(84), 0x646464}};
    for (const auto& [value, left, right] : cases) {
        OpenItems(FormatString(
            "label { area 10 10 100 40 progressbar color 255 0 0 0 progressbar full 0 0 255 0 progressbar %s }",
            value));
        Draw();
        EXPECT_TRUE(Shows({55, 10}, left)) << value;
        EXPECT_TRUE(Shows({65, 10}, right)) << value;
        EXPECT_EQ(screen.PaintedBounds(), (CRect{8, 8, 112, 52}));
    }
}

TEST_F(MenuDrawing, SetsTextInItsBoxAndColor) {
    struct Case {
        const char* attributes;
        bool captured;
        CRect bounds;
        uint32_t color;
    };
    const Case cases[] = {
        {"text 'ab' pad 3 4 0 0", false, {13, 14, 25, 24}, RED},
        {"text 'ab' pad 0 0 3 4 align right bottom", false, {95, 36, 107, 46}, RED},
        {"text 'ab'", true, {12, 12, 24, 22}, BLUE},
        {"text 'ab' clickable 0", false, {10, 10, 22, 20}, 0x808080},
        {"text 'ab' align right top scrollbar NONE", false, {80, 10, 92, 20}, RED},
        {"text 7", false, {10, 10, 58, 20}, RED},  // "string 7"
    };
    for (const auto& [attributes, captured, bounds, color] : cases) {
        OpenItems(FormatString("button { name b area 10 10 100 40 text color 255 0 0 0 focus color 0 0 255 0 %s }",
                               attributes));
        itemCapture.item = selectedItem = captured ? &Item("b") : nullptr;
        Draw();
        EXPECT_EQ(screen.PaintedBounds(), bounds) << attributes;
        EXPECT_TRUE(Shows(bounds.TopLeft() + CPoint{2, 5}, color)) << attributes;
        EXPECT_EQ(Item("b").contentHeight, LETTER.cy);
    }
}

TEST_F(MenuDrawing, AnEmptyEditFieldShowsItsPlaceholder) {
    OpenItems("edit { area 0 0 100 20 var line placeholder 'type' text color 255 0 0 0 }");
    const std::pair<const char*, int> cases[] = {{"line = nil", 4}, {"line = ''", 4}, {"line = 'ab'", 2}};
    for (const auto& [script, letters] : cases) {
        LuaRun(script);
        Draw();
        EXPECT_EQ(screen.PaintedBounds().Width(), letters * LETTER.cx) << script;
    }
}

TEST_F(MenuDrawing, TheSelectionFrameFadesInUnlessTheWorldIsRunning) {
    OpenItems("button { name b area 10 10 40 40 highlight selected 1 }");
    selectedItem = &Item("b");
    selectedHighlightPercent = SELECTION_HIGHLIGHT_START;
    Draw();
    const uint32_t first = screen.Pixel(12, 30);
    Draw(9);
    EXPECT_EQ(selectedHighlightPercent, 110);
    EXPECT_GT(RedOf(screen.Pixel(12, 30)), 4 * RedOf(first));
    EXPECT_TRUE(Shows({15, 30}, BLACK));

    host.worldScreenActive = true;
    Draw();
    EXPECT_TRUE(Shows({12, 30}, BLACK));
}

TEST_F(MenuDrawing, AGlowLightensOnlyItemsLargeEnoughForIt) {
    OpenItems(
        "label { area 0 0 40 40 fill 100 100 100 255 glow 1 } label { area 50 0 40 19 fill 100 100 100 255 glow 1 }");
    Draw();
    EXPECT_TRUE(Shows({20, 20}, GreyLevel(175)));
    EXPECT_LT(RedOf(screen.Pixel(1, 20)), 120);
    EXPECT_TRUE(Shows({70, 10}, GreyLevel(100)));
}

// ---- Icons and frames

TEST_F(MenuDrawing, FitsAnIconToItsSlot) {
    const CRect slot{10, 10, 62, 62};
    const std::tuple<CSize, uint32_t, CRect, uint32_t> cases[] = {
        {{64, 64}, 0, {12, 12, 60, 60}, WHITE},
        {{32, 32}, CIcon::FLAGS_DISABLED | CIcon::FLAGS_INVALID, {20, 20, 52, 52}, 0x3C3C3C},
        {{96, 48}, 0, {12, 24, 60, 48}, WHITE},
        {{60, 120}, 0, {24, 12, 48, 60}, WHITE},
    };
    for (const auto& [size, flags, bounds, color] : cases) {
        AddBam("ICON", size, {RED, WHITE});
        DrawClear();
        CIcon::RenderIcon(slot.TopLeft(), slot, "ICON", flags, 0, false, 0, false, slot);
        EXPECT_EQ(screen.PaintedBounds(), bounds);
        EXPECT_TRUE(Shows({36, 36}, color));
    }
}

TEST_F(MenuDrawing, PutsAnIconsNumbersInItsLowerCorners) {
    AddBam("ICON", {1, 1}, {BLACK, BLACK});
    const CRect slot{0, 0, 52, 52};
    const auto numbers = [&](const char* bam, uint16_t count, bool showUses) {
        DrawClear();
        CIcon::RenderIcon({}, slot, bam, 0, count, false, 0, showUses, slot);
        return screen.PaintedBounds();
    };
    EXPECT_EQ(numbers("ICON", 12, false), (CRect{34, 37, 46, 47}));
    EXPECT_EQ(numbers("ICON", 0, true), (CRect{4, 37, 10, 47}));
    EXPECT_TRUE(numbers("NONE", 12, true).IsRectEmpty());
}

TEST_F(MenuDrawing, BuildsAFrameFromItsSlicesAtAnyTextureSize) {
    for (const int scale : {1, 2}) {
        const auto scaled = [scale](int l, int t, int r, int b) {
            return CRect{l * scale, t * scale, r * scale, b * scale};
        };
        // Red corners, a blue centre, and a top side that is yellow and then cyan.
        Canvas texture(256 * scale, 256 * scale, RED | ALPHA_MASK);
        texture.Rect(scaled(64, 64, 192, 192), BLUE | ALPHA_MASK);
        texture.Rect(scaled(64, 0, 128, 64), YELLOW | ALPHA_MASK).Rect(scaled(128, 0, 192, 64), CYAN | ALPHA_MASK);
        dimmServiceFromMemory("BOX3", RES_PVRZ, WritePvrz(texture, CResPVR::FORMAT_DXT1));

        DrawClear();
        uiDrawSlicedRect(2, {0, 0, 300, 200}, 255, screen.GetScreenRect());
        EXPECT_EQ(screen.PaintedBounds(), (CRect{0, 0, 300, 200}));
        const std::pair<int, uint32_t> alongTheTop[] = {{63, RED},   {64, YELLOW},  {95, YELLOW}, {96, CYAN},
                                                        {159, CYAN}, {160, YELLOW}, {224, CYAN},  {236, RED}};
        for (const auto& [x, color] : alongTheTop) EXPECT_TRUE(Shows({x, 10}, color)) << x << " at scale " << scale;
        EXPECT_TRUE(Shows({150, 100}, BLUE));
    }

    dimmServiceFromMemory("BOX1", RES_PVRZ, WritePvrz(Image(64, 64, OPAQUE_WHITE), CResPVR::FORMAT_DXT1));
    OpenItems("label { area 0 0 100 100 rectangle 9 rectangle opacity 100 } label { area 200 0 99 99 rectangle 1 }");
    Draw();
    EXPECT_EQ(screen.PaintedBounds(), (CRect{0, 0, 100, 100}));
    EXPECT_TRUE(Shows({50, 50}, GreyLevel(100)));
}

}  // namespace
