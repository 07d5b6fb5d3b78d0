#include "video/font.h"

#include <gmock/gmock.h>

#include "foundation/options.h"
#include "support/damage.h"
#include "video/image_fixture.h"
#include "video/res_font.h"
#include "video/truetype.h"
#include "video/vid_font.h"
#include "writers/fonts.h"

using testing::ElementsAreArray;

namespace {

// In the font "BLOCKS" every character up to 255 is a white block, 8 wide and 10 high, in a cell 10 wide.
class Fonts : public ImageResources {
protected:
    Fonts() {
        AnimationArt art{.frames = {{Canvas(10, 10).Rect({0, 0, 8, 10}, WHITE), {0, 8}}}};
        art.sequences.assign(255, {0});
        blocks = fontLoad(Serve("BLOCKS", RES_BAM, WriteBam(art)));
        sans = fontLoad(Serve("SANS", RES_TTF, ReadDejaVu()));
        LuaRun("fontcolors = {R = 'FF0000FF'}");
    }
    ~Fonts() override { fontUnloadAll(); }

    ScopedLua lua;
    Font* blocks = nullptr;
    Font* sans = nullptr;
};

class FontDrawing : public Fonts {
protected:
    CRect Draw(std::string_view text, Font* font, const TextStyle& style, const CRect& box = {20, 20, 120, 80}) {
        DrawClear();
        DrawColor(OPAQUE_WHITE);
        fontDraw(text, box, CVidMode::GetScreenRect(), font, style);
        return screen.PaintedBounds();
    }

    TestScreen screen;
};

TEST_F(Fonts, WrapAtBlanksLineFeedsAndBetweenIdeographs) {
    const std::pair<const char*, std::vector<std::string_view>> cases[] = {
        {"", {}},
        {"ab cd ef", {"ab cd", "ef"}},
        {"abcde   fg", {"abcde", "fg"}},
        {"abcdefghijkl", {"abcde", "fghij", "kl"}},
        {"a\n\n b\n", {"a", "", " b", ""}},
        {"äöü éè x", {"äöü", "éè x"}},
        {"^Rab^- ^0xFF00FF00cd^- ^Ref", {"^Rab^- ^0xFF00FF00cd^-", "^Ref"}},
        {"^Qab ^0x12", {"^Qab", "^0x12"}},
        {"一二三四五。六", {"一二三四", "五。六"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_THAT(fontSplitString(blocks, 50, text, 0), ElementsAreArray(lines)) << text;
        EXPECT_EQ(fontStringHeight(blocks, 50, text, 0), 10 * int(lines.size())) << text;
    }
    EXPECT_EQ(fontStringLength(blocks, 50, "a bcd efgh", 0), 50);
    EXPECT_EQ(fontStringHeight(blocks, 0, "abc", 0), 30) << "a line takes one character, however narrow";
    EXPECT_EQ(fontStringHeight(blocks, 50, "abcde ab cd\nabcde", 0, 10), 40) << "only wrapped lines are indented";
}

TEST_F(Fonts, TrueTypeSizesAreLimited) {
    EXPECT_EQ(fontStringHeight(sans, 999, "a\nb", 14), 28);
    EXPECT_EQ(fontStringHeight(sans, 999, "a", 500), 79);
    EXPECT_EQ(fontStringHeight(sans, 999, "a", 4, 0, true), 10);
    // A digit of this font is 1303 units wide, in a line of 2384.
    EXPECT_EQ(fontStringLength(sans, 999, "0123", 44), 4 * 24);
    EXPECT_EQ(fontLoad("NONE"), nullptr);
}

TEST_F(Fonts, ALanguageWithItsOwnScriptReplacesTrueTypeFonts) {
    const int regular = fontStringLength(sans, 999, "Привет", 20);
    const int bold = fontStringLength(fontLoad(Serve("PTSERIF", RES_TTF, ReadDejaVu("Sans-Bold"))), 999, "Привет", 20);
    ASSERT_NE(regular, bold);
    for (const auto& [language, width] : {std::pair{"ru_RU", bold}, {"ko_KR", regular}, {"de_DE", regular}}) {
        TQWritePrivateProfileString("Language", "Text", language);
        fontUnloadAll();
        EXPECT_EQ(fontStringLength(fontLoad("SANS"), 999, "Привет", 20), width) << language;
    }
}

TEST_F(Fonts, APointFindsTheNearestCharacter) {
    const CRect box{100, 100, 150, 200};
    const std::pair<CPoint, int> cases[] = {
        {{0, 0}, 0},     {{104, 105}, 0}, {{106, 105}, 3}, {{149, 105}, 5},
        {{100, 115}, 6}, {{124, 115}, 8}, {{999, 999}, 9},
    };
    for (const auto& [point, index] : cases) {
        EXPECT_EQ(fontGetCursorPos("ä^Rbc def", box, box, blocks, {}, point), index) << point.x << ", " << point.y;
    }
    EXPECT_EQ(fontLineCount("one\n", box, box, blocks, {}), 2);
}

TEST_F(Fonts, CaseChangesLeaveColourCommandsAlone) {
    std::string text = "^0xff00ff00éßÿ^R Ωы^-ł\xE9";
    upperUTF8(text.data());
    EXPECT_EQ(text, "^0xff00ff00ÉßŸ^R ΩЫ^-Ł\xE9");
    lowerUTF8(text.data());
    EXPECT_EQ(text, "^0xff00ff00éßÿ^R ωы^-ł\xE9");
}

TEST(FontOverflow, FadesByTheShareOutsideTheClip) {
    const CRect clip{0, 100, 10, 200};
    const std::array<int, 3> cases[] = {{100, 200, 200}, {95, 115, 150}, {185, 205, 150},
                                        {50, 250, 100},  {0, 20, 0},     {5, 5, 0}};
    for (const auto [top, bottom, alpha] : cases) EXPECT_EQ(fontGetOverflowAlpha(top, bottom, clip, 200), alpha) << top;
}

TEST_F(FontDrawing, AlignsWrapsAndClips) {
    EXPECT_EQ(Draw("abcdef ghijk", blocks, {}), CRect(20, 20, 78, 40));
    EXPECT_EQ(Draw("ab", blocks, {FONT_ALIGN_END, FONT_ALIGN_END}), CRect(100, 70, 118, 80));
    EXPECT_EQ(Draw("ab", blocks, {FONT_ALIGN_CENTER, FONT_ALIGN_CENTER}), CRect(60, 45, 78, 55));

    DrawClear();
    EXPECT_EQ(fontDraw("abc\ndef", {20, 20, 120, 80}, {25, 22, 42, 33}, blocks, {}), 20);
    EXPECT_EQ(screen.PaintedBounds(), CRect(25, 22, 42, 33));
}

TEST_F(FontDrawing, CommandsColourTheTextButNotItsAlphaOrShadow) {
    screen.Fill(GREY);
    DrawColor(Rgb(255, 255, 0));
    fontDraw("a^Rb^0x00FF0000c^-d", {0, 0, 99, 99}, CVidMode::GetScreenRect(), blocks, {.shadow = true});
    const uint32_t colors[] = {Rgb(255, 255, 0), RED, BLUE, Rgb(255, 255, 0)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(IsColor(screen.Pixel(10 * i + 4, 5), colors[i])) << i;
        EXPECT_TRUE(IsColor(screen.Pixel(10 * i + 4, 11), 0)) << i;
    }

    DrawClear();
    CVidFont font;
    font.SetResRef("BLOCKS");
    font.SetColor(0x00FFFF);
    font.SetTintColor(0xFFFF80FF);
    font.RenderTextWrap("a", 0, 0, 99, 99, CVidMode::GetScreenRect(), 0, 0, false, false, 128);
    EXPECT_TRUE(IsColor(screen.Pixel(4, 5), Rgb(128, 64, 0)));
}

TEST_F(FontDrawing, ShowsTheCaretAndTheSelection) {
    Draw("a   b", blocks, {.cursor = {.position = 3, .selectionStart = 1, .selectionEnd = 2, .glyph = 'I'}});
    EXPECT_TRUE(IsColor(screen.Pixel(35, 25), Rgb(80, 80, 80)));
    EXPECT_TRUE(IsColor(screen.Pixel(42, 25), 0));
    EXPECT_TRUE(IsColor(screen.Pixel(50, 25), WHITE));
    EXPECT_EQ(Draw("", blocks, {.cursor = {.position = 0, .glyph = 'I'}}), CRect(20, 20, 28, 30));
}

TEST_F(FontDrawing, FittedTextShrinksIntoItsBoxAndUploadsOnce) {
    const CRect box{20, 20, 120, 50};
    const char* text = "Unbreakable words in a small box";
    EXPECT_GT(Draw(text, sans, {.point = 30}, box).bottom, 100);
    const CRect fitted = Draw(text, sans, {.alignH = FONT_FIT_BOX, .point = 30}, box);
    EXPECT_EQ(fitted.Union(box), box);
    EXPECT_GT(fitted.Width(), 70);

    const uint32_t uploads = DrawGetStatistics().uploads;
    Draw(text, sans, {.alignH = FONT_FIT_BOX, .point = 30}, box);
    EXPECT_EQ(DrawGetStatistics().uploads, uploads);
}

TEST_F(Fonts, GlyphsAreMadeAtTheWindowsScaleAndOutliveAWindow) {
    const auto draw = [&](CSize window, CSize design, int point) {
        TestScreen screen(window, design);
        DrawColor(OPAQUE_WHITE);
        const CRect all = CVidMode::GetScreenRect();
        fontDraw("^RGrüße^- aus dem Dorf, ждём — ^0xFF40C0FFwrapped^- here.", all, all, sans, {.point = point});
        return screen.ReadScreen();
    };
    const Image large = draw({400, 120}, {}, 32);
    KeepPicture("font", large);
    EXPECT_GT(std::count(large.pixels.begin(), large.pixels.end(), RED), 200);
    EXPECT_TRUE(Shows(draw({400, 120}, {200, 60}, 16), large));
}

TEST_F(Fonts, SurviveDamage) {
    ExpectResourceSurvivesDamage<CResFont>(ReadDejaVu("Serif"), [](CResFont& font) {
        for (const char32_t code : U"Agé@ǺЖ\U0001D400一") {
            font.GetFile()->Advance(code, 16);
            font.GetFile()->Rasterize(code, 16);
        }
    });

    // Damage that is spread over a whole font seldom hits an outline that is drawn, so here is a lot of it.
    const Bytes good = ReadDejaVu("Serif");
    for (size_t stride = 41; stride < 60; stride += 3) {
        Bytes bytes = good;
        for (size_t at = 12'000; at < 200'000; at += stride) bytes[at] = uint8_t(at * 151);
        const auto file = TrueTypeFile::Open(bytes);
        ASSERT_TRUE(file);
        for (char32_t code = ' '; code < 0x250; ++code) EXPECT_LE(file->Rasterize(code, 16).pixels.size(), 64u * 64u);
    }
}

}  // namespace
