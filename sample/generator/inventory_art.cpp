// What the inventory draws of its own: the box behind the carried weight, which reddens when the pack is full, and the
// digits of the weight in three colours, light, heavy and too heavy to walk, each followed by a small weight sign.
#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr uint32_t INK = Rgb(14, 10, 8);
constexpr uint32_t WELL = Rgb(24, 20, 16);
constexpr uint32_t FULL = Rgb(88, 24, 20);
constexpr uint32_t BRASS = Rgb(198, 158, 82);

constexpr CSize BOX{150, 44};
constexpr CSize DIGIT{12, 18};

// Which of the seven strokes each digit has: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr uint8_t SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

Canvas Background(uint32_t fill) {
    Canvas box(BOX.cx, BOX.cy, fill);
    box.Bevel(box.Bounds(), 1, INK, INK);
    box.Bevel({1, 1, BOX.cx - 1, BOX.cy - 1}, 1, BRASS, Shaded(BRASS, -0.4f));
    // The line between what is carried and what may be.
    return box.Line({BOX.cx - 20, 6}, {20, BOX.cy - 6}, 1, Shaded(BRASS, -0.4f));
}

Canvas Digit(int value, uint32_t color) {
    Canvas digit(DIGIT.cx, DIGIT.cy, 0u);
    const int left = 1, right = DIGIT.cx - 2, top = 1, middle = DIGIT.cy / 2, bottom = DIGIT.cy - 2;
    const std::pair<CPoint, CPoint> strokes[] = {
        {{left, top}, {right, top}},       {{right, top}, {right, middle}},  {{right, middle}, {right, bottom}},
        {{left, bottom}, {right, bottom}}, {{left, middle}, {left, bottom}}, {{left, top}, {left, middle}},
        {{left, middle}, {right, middle}},
    };
    for (int k = 0; k < 7; ++k) {
        if (SEGMENTS[value] & (1 << k)) digit.Line(strokes[k].first, strokes[k].second, 2.0f, color);
    }
    return digit;
}

// The weight sign: a small bell of a weight with its handle.
Canvas WeightSign(uint32_t color) {
    Canvas sign(DIGIT.cx + 2, DIGIT.cy, 0u);
    sign.Ellipse({7, 5}, {3, 3}, color).Ellipse({7, 5}, {1, 1}, 0u);
    return sign.Polygon({{2, 16}, {12, 16}, {10, 8}, {4, 8}}, color);
}

Bytes Digits(uint32_t color) {
    AnimationArt cells;
    std::vector<ArtFrame> frames;
    for (int value = 0; value < 10; ++value) frames.push_back({Digit(value, color), {}});
    frames.push_back({WeightSign(color), {}});
    cells.AddSequence(std::move(frames));
    return WriteBam(cells);
}

}  // namespace

SAMPLE_TOPIC(InventoryArt) {
    AnimationArt background;
    background.AddSequence({{Background(WELL), {}}, {Background(FULL), {}}});
    sample.AddResource("contback.bam", WriteBam(background));
    sample.AddResource("number.bam", Digits(Rgb(230, 222, 200)));
    sample.AddResource("number2.bam", Digits(Rgb(236, 196, 70)));
    sample.AddResource("number3.bam", Digits(Rgb(220, 60, 50)));
}
