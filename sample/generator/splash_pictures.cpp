// The pictures of the closing sequence: the maker's mark, then the ford by night. The table that lists them is in
// data/rules/texts.
#include "generator/sample.h"
#include "writers/canvas.h"

namespace {

// Smaller than the screen, so that black shows round them.
constexpr int WIDTH = 480;
constexpr int HEIGHT = 360;
constexpr CPoint MIDDLE{WIDTH / 2, HEIGHT / 2};

constexpr uint32_t NIGHT = Rgb(16, 22, 58);
constexpr uint32_t BRASS = Rgb(214, 170, 84);
constexpr uint32_t MEADOW = Rgb(24, 70, 40);
constexpr uint32_t MOONLIGHT = Rgb(236, 236, 250);

// A brass ring round a lamp flame, on the night blue.
Image PaintMark() {
    Canvas canvas(WIDTH, HEIGHT);
    canvas.Fill(Brush::Gradient(0, Shaded(NIGHT, 0.15f), HEIGHT, Shaded(NIGHT, -0.4f)));
    canvas.Ellipse(MIDDLE, {110, 110}, BRASS).Ellipse(MIDDLE, {92, 92}, NIGHT);
    canvas.Ellipse(MIDDLE, {40, 40}, Shaded(BRASS, 0.4f));
    canvas.Polygon({{MIDDLE.x - 14, MIDDLE.y + 24}, {MIDDLE.x, MIDDLE.y - 52}, {MIDDLE.x + 14, MIDDLE.y + 24}},
                   Rgb(255, 220, 140));
    return canvas;
}

// The meadow under a full moon, with the river across it.
Image PaintFordByNight() {
    Canvas canvas(WIDTH, HEIGHT);
    canvas.Fill(Brush::Gradient(0, Shaded(NIGHT, -0.5f), HEIGHT / 2, NIGHT));
    canvas.Rect({0, HEIGHT / 2, WIDTH, HEIGHT}, Brush::Mottled(Shaded(MEADOW, -0.3f), MEADOW, 9));
    canvas.Rect({0, HEIGHT / 2 + 40, WIDTH, HEIGHT / 2 + 70}, Shaded(NIGHT, 0.2f));
    canvas.Ellipse({360, 80}, {34, 34}, MOONLIGHT);
    canvas.Rect({MIDDLE.x - 60, MIDDLE.y - 6, MIDDLE.x + 60, MIDDLE.y + 6}, MOONLIGHT);
    return canvas;
}

}  // namespace

SAMPLE_TOPIC(SplashPictures) {
    sample.AddResource("splash1.bmp", EncodeBmp(PaintMark()));
    sample.AddResource("splash2.bmp", EncodeBmp(PaintFordByNight()));
}
