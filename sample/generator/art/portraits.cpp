// Heads and shoulders, painted large and shrunk.
#include "generator/art/figures.h"
#include "generator/sample.h"
#include "writers/canvas.h"

namespace {

struct Sitter {
    uint32_t skin, hair, clothes, backdrop;
    bool longHair, beard, hood;
};

constexpr Sitter SITTERS[] = {
    {Rgb(222, 166, 128), Rgb(104, 62, 34), Rgb(150, 160, 176), Rgb(130, 48, 40), false, true, false},
    {Rgb(238, 192, 160), Rgb(186, 84, 36), Rgb(60, 90, 176), Rgb(66, 52, 112), true, false, false},
    {Rgb(164, 112, 78), Rgb(40, 34, 36), Rgb(56, 112, 62), Rgb(126, 104, 56), false, false, true},
    {Rgb(224, 178, 148), Rgb(214, 214, 210), Rgb(126, 86, 52), Rgb(56, 92, 104), true, true, false},
    {Rgb(150, 100, 70), Rgb(34, 28, 30), Rgb(232, 228, 214), Rgb(150, 126, 60), true, false, true},
    {Rgb(236, 196, 164), Rgb(222, 180, 96), Rgb(170, 60, 52), Rgb(52, 84, 128), false, false, false},
    {Rgb(196, 140, 104), Rgb(120, 70, 40), Rgb(86, 110, 58), Rgb(60, 86, 54), false, true, true},
    {Rgb(230, 186, 156), Rgb(150, 44, 30), Rgb(96, 70, 130), Rgb(120, 96, 60), true, false, false},
    {Rgb(120, 80, 58), Rgb(24, 22, 26), Rgb(120, 126, 138), Rgb(110, 40, 44), true, false, false},
};
static_assert(std::size(SITTERS) == std::size(PORTRAITS));

Brush SideLit(uint32_t color) {
    return [=](int x, int y) { return Shaded(color, float(70 - x) / 170 + 0.08f * Noise(4 * x, y, 12)); };
}

Canvas PaintSitter(const Sitter& s) {
    constexpr int MIDDLE = 84;
    const uint32_t crease = Shaded(s.skin, -0.35f);
    Canvas c(168, 264);
    c.Fill(Brush::Gradient(0, Shaded(s.backdrop, -0.6f), 264, s.backdrop));
    if (s.hood) c.Ellipse({MIDDLE, 118}, {68, 92}, SideLit(s.clothes));
    c.Ellipse({MIDDLE, s.longHair ? 128 : 96}, {54, s.longHair ? 92 : 58}, SideLit(s.hair));
    c.Ellipse({MIDDLE, 262}, {96, 72}, SideLit(s.clothes))
        .Ellipse({MIDDLE, 182}, {22, 32}, SideLit(Shaded(s.skin, -0.2f)));
    c.Ellipse({MIDDLE, 226}, {7, 7}, Rgb(220, 176, 70)).Ellipse({MIDDLE, 116}, {43, 58}, SideLit(s.skin));
    if (s.beard)
        c.Polygon({{42, 126}, {62, 144}, {84, 138}, {106, 144}, {126, 126}, {116, 168}, {84, 196}, {52, 168}},
                  SideLit(s.hair));
    c.Polygon({{38, 108}, {42, 66}, {84, 48}, {126, 66}, {130, 108}, {112, 80}, {72, 72}, {52, 86}}, SideLit(s.hair));
    for (const int side : {-1, 1}) {
        const CPoint eye{MIDDLE + 19 * side, 110};
        c.Ellipse(eye - CPoint{0, 2}, {11, 5}, crease)
            .Ellipse(eye, {9, 4}, Rgb(236, 230, 220))
            .Ellipse(eye, {4, 4}, Rgb(40, 44, 52));
        c.Line(eye + CPoint{-9 * side, -11}, eye + CPoint{11 * side, -13}, 4, Shaded(s.hair, -0.3f));
    }
    c.Line({87, 112}, {91, 134}, 3, crease).Line({91, 134}, {79, 136}, 3, crease);
    return c.Ellipse({MIDDLE, 152}, {13, 3}, TintColor(s.skin, Rgb(210, 130, 130)));
}

// The empty place of a party, as the party creation screen shows it.
Canvas PaintSilhouette() {
    constexpr int MIDDLE = 84;
    const uint32_t shadow = Rgb(58, 52, 46);
    Canvas c(168, 264);
    c.Fill(Brush::Gradient(0, Rgb(26, 22, 20), 264, Rgb(44, 38, 34)));
    return c.Ellipse({MIDDLE, 262}, {96, 72}, shadow)
        .Ellipse({MIDDLE, 182}, {22, 32}, shadow)
        .Ellipse({MIDDLE, 112}, {46, 60}, shadow);
}

}  // namespace

Canvas PaintPortrait(size_t index) { return PaintSitter(SITTERS[index]); }

SAMPLE_TOPIC(Portraits) {
    for (size_t i = 0; i < std::size(SITTERS); ++i) {
        const Canvas large = PaintPortrait(i);
        sample.AddResource(CString(PORTRAITS[i]) + "L.bmp", EncodeBmp(large));
        sample.AddResource(CString(PORTRAITS[i]) + "M.bmp", EncodeBmp(large.Resampled(large.Bounds(), {54, 84})));
    }
    const Canvas empty = PaintSilhouette();
    sample.AddResource("NOPORTLS.bmp", EncodeBmp(empty.Resampled(empty.Bounds(), {54, 84})));
}
