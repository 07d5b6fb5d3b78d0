// "MPALETTE": a row for each colour that a figure's range can take, from light to dark.
#include <cmath>

#include "generator/art/figures.h"
#include "generator/sample.h"
#include "video/palette.h"
#include "writers/canvas.h"

namespace {

constexpr uint32_t NAMED_DYES[] = {Rgb(58, 54, 60),    Rgb(112, 72, 42),   Rgb(222, 184, 96), Rgb(190, 88, 36),
                                   Rgb(214, 214, 210), Rgb(230, 174, 138), Rgb(150, 100, 68), Rgb(112, 140, 70),
                                   Rgb(164, 174, 188), Rgb(216, 168, 56),  Rgb(132, 88, 50),  Rgb(196, 180, 146),
                                   Rgb(184, 46, 42),   Rgb(58, 128, 66),   Rgb(60, 96, 186),  Rgb(130, 70, 166)};
static_assert(std::size(NAMED_DYES) == DYE_PURPLE + 1);

}  // namespace

uint32_t DyeColor(int row) {
    if (row <= DYE_PURPLE) return NAMED_DYES[row];
    if (row == DYE_BLOOD) return Rgb(160, 16, 16);
    const auto channel = [&](float turn) {
        return int(140 + float(40 + row % 3 * 30) * std::cos(float(row) * 0.39f + turn));
    };
    return Rgb(channel(0), channel(2.1f), channel(4.2f));
}

SAMPLE_TOPIC(Gradients) {
    constexpr int ROWS = 256, PURE_COLUMN = 4;
    Canvas gradients(CVidPalette::RANGE_SIZE, ROWS);
    gradients.Fill([](int x, int y) { return Shaded(DyeColor(y), float(PURE_COLUMN - x) * 0.115f); });
    sample.AddResource("mpalette.bmp", EncodeBmp(gradients));
}
