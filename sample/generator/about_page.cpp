// The title's About page: the village's crest, and its name in letters of the sign-painter's own, enough of them for
// the name in English and in German. Both come in the paged forms that later installations use: the crest a mosaic on
// an opaque texture page, the letters a picture font whose frames lie on a page with sharp transparency.
#include <array>
#include <cmath>
#include <string_view>

#include "generator/sample.h"
#include "generator/synthesizer.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/webm_writer.h"

namespace {

constexpr CSize CREST_SIZE{96, 120};
constexpr uint32_t CREST_FIELD = Rgb(40, 80, 150);  // the play tests look for it
constexpr uint32_t CREST_GOLD = Rgb(236, 196, 110);
constexpr uint32_t CREST_RIM = Rgb(30, 22, 14);
constexpr uint32_t CREST_BACK = Rgb(44, 34, 26);  // the window's own brown around the shield
constexpr int PAGE_SIDE = 256;
// The numbers of the pages, in a range of the sample's own.
constexpr uint32_t CREST_PAGE = 7300;
constexpr uint32_t LETTER_PAGE = 7301;

// A shield on the window's brown, its field crossed by the ford, an alder above it.
Image PaintCrest() {
    Canvas crest(CREST_SIZE.cx, CREST_SIZE.cy, CREST_BACK);
    const std::vector<CPoint> shield = {{6, 6}, {90, 6}, {90, 70}, {48, 114}, {6, 70}};
    crest.Polygon(shield, CREST_RIM);
    crest.Polygon({{10, 10}, {86, 10}, {86, 68}, {48, 108}, {10, 68}}, CREST_FIELD);
    for (int wave = 0; wave < 3; ++wave) {
        const int y = 70 + wave * 9;
        crest.Line({16 + wave * 5, y}, {80 - wave * 5, y}, 3.0f, CREST_GOLD);
    }
    crest.Rect({46, 30, 50, 62}, CREST_GOLD);
    crest.Ellipse({48, 28}, {16, 12}, CREST_GOLD);
    return crest;
}

// Five by seven, the rows top first.
struct Letter {
    char32_t code;
    std::array<std::string_view, 7> rows;
};
constexpr Letter LETTERS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    // What the font shows for a character that it lacks.
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};
constexpr int LETTER_DOT = 4;  // pixels to a dot of the rows
constexpr int LETTER_GAP = 4;  // pixels after each letter
constexpr int SPACE_WIDTH = 14;
constexpr uint32_t LETTER_INK = Rgb(240, 204, 128);
constexpr uint32_t LETTER_EDGE = Rgb(34, 20, 8);

// The frame's centre lies on the base line, at the pen.
ArtFrame PaintLetter(const Letter& letter) {
    constexpr int WIDTH = 5 * LETTER_DOT + 2 + LETTER_GAP;
    constexpr int HEIGHT = 7 * LETTER_DOT + 2;
    Canvas picture(WIDTH, HEIGHT);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (letter.rows[row][column] != '#') continue;
            const CPoint corner{1 + column * LETTER_DOT, 1 + row * LETTER_DOT};
            picture.Rect(CRect::FromSize(corner, {LETTER_DOT, LETTER_DOT}), LETTER_INK);
        }
    }
    picture.Outline(LETTER_EDGE);
    return {picture, {0, HEIGHT - 1}};
}

// Character n is the first frame of sequence n - 1.
AnimationArt PaintLetters() {
    AnimationArt font;
    const auto place = [&font](char32_t code, ArtFrame frame) {
        if (font.sequences.size() < code) font.sequences.resize(code);
        font.sequences[code - 1] = {uint16_t(font.frames.size())};
        font.frames.push_back(std::move(frame));
    };
    place(' ', {Image(SPACE_WIDTH, 1), {0, 0}});
    for (const Letter& letter : LETTERS) place(letter.code, PaintLetter(letter));
    return font;
}

// A candle beside the crest, its flame swaying, which the page plays over and over with its soft crackle.
constexpr CSize CANDLE_SIZE{48, 64};
constexpr int CANDLE_PICTURES = 20;  // four fifths of a second
constexpr uint32_t WAX = Rgb(232, 220, 190);
constexpr uint32_t WICK = Rgb(40, 30, 24);
constexpr uint32_t FLAME_OUTER = Rgb(250, 170, 60);
constexpr uint32_t FLAME_INNER = Rgb(255, 240, 170);

std::vector<uint32_t> PaintCandle(int picture) {
    Canvas frame(CANDLE_SIZE.cx, CANDLE_SIZE.cy, CREST_BACK);
    frame.Rect({18, 34, 30, 62}, WAX).Rect({23, 28, 25, 34}, WICK);
    const double turn = 2 * M_PI * picture / CANDLE_PICTURES;
    const int sway = int(std::lround(3 * std::sin(turn)));
    const int reach = 10 + int(std::lround(3 * std::cos(2 * turn)));
    frame.Ellipse({24 + sway, 28 - reach / 2}, {6, reach}, FLAME_OUTER);
    frame.Ellipse({24 + sway / 2, 30 - reach / 3}, {3, reach / 2}, FLAME_INNER);
    return frame.pixels;
}

Bytes Candle() {
    MovieSource movie{.size = CANDLE_SIZE};
    for (int picture = 0; picture < CANDLE_PICTURES; ++picture) movie.pictures.push_back(PaintCandle(picture));
    const double seconds = double(CANDLE_PICTURES) / movie.picturesPerSecond;
    Synthesizer crackle(1, seconds);
    for (double at = 0.05; at < seconds; at += 0.23) crackle.Noise(at, 0.04, 0.12f, 0.8f);
    Recording sound = crackle.Take();
    movie.samplesPerSecond = sound.samplesPerSecond;
    movie.samples = std::move(sound.samples);
    return WriteWebm(movie);
}

}  // namespace

SAMPLE_TOPIC(AboutPage) {
    sample.AddResource("sncandle.wbm", Candle());
    PageSet crestPages(CResPVR::FORMAT_DXT1, PAGE_SIDE, CREST_PAGE);
    sample.AddResource("sncrest.mos", WritePagedMosaic(PaintCrest(), crestPages));
    PageSet letterPages(CResPVR::FORMAT_DXT3, PAGE_SIDE, LETTER_PAGE);
    sample.AddResource("snrunes.bam", WritePagedBam(PaintLetters(), letterPages));
    for (const PageSet* pages : {&crestPages, &letterPages}) {
        for (const PageSet::File& page : pages->Write())
            sample.AddResource(page.name.GetResRefStr() + ".pvrz", page.bytes);
    }
}
