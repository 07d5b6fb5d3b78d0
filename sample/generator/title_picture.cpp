// The picture behind the title menu: the village at its ford, at dusk.
#include <cmath>

#include "generator/sample.h"
#include "writers/canvas.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 400;
constexpr int WATERLINE = 318;
constexpr uint32_t SILHOUETTE = Rgb(17, 17, 31);
constexpr uint32_t LAMPLIGHT = Rgb(255, 198, 96);

float Chance(int number, uint32_t seed) { return Noise(number, 0, 1, seed); }
int Upto(int limit, int number, uint32_t seed) {
    return static_cast<int>(Chance(number, seed) * static_cast<float>(limit));
}

void PaintSky(Canvas& canvas) {
    const std::pair<int, uint32_t> stops[] = {{0, Rgb(12, 16, 44)},
                                              {110, Rgb(44, 42, 92)},
                                              {190, Rgb(134, 78, 110)},
                                              {250, Rgb(240, 150, 92)},
                                              {WATERLINE, Rgb(255, 208, 130)}};
    for (size_t i = 1; i < std::size(stops); ++i) {
        const Brush band = Brush::Gradient(stops[i - 1].first, stops[i - 1].second, stops[i].first, stops[i].second);
        for (int y = stops[i - 1].first; y < stops[i].first; ++y) std::fill_n(&canvas.At(0, y), WIDTH, band(0, y));
    }

    for (int star = 0; star < 150; ++star) {
        const int y = Upto(170, star, 2);
        canvas.Dot(Upto(WIDTH, star, 1), y, Rgb(255, 246, 220, Upto(250 - y, star, 3)));
    }
    constexpr CPoint MOON{506, 142};
    for (int radius = 46; radius > 18; radius -= 3) canvas.Ellipse(MOON, {radius, radius}, Rgb(255, 236, 200, 5));
    canvas.Ellipse(MOON, {18, 18}, Brush::Mottled(Rgb(224, 210, 184), Rgb(255, 248, 224), 7));
}

// Gives the height of its crest at each column.
std::vector<int> PaintRidge(Canvas& canvas, int foot, int height, int grain, uint32_t color) {
    std::vector<int> crest(WIDTH);
    for (int x = 0; x < WIDTH; ++x) {
        const float rise = Noise(x, foot, grain) * 0.8f + Noise(x, foot, grain / 4) * 0.16f + Noise(x, foot, 7) * 0.04f;
        crest[x] = foot - static_cast<int>(rise * static_cast<float>(height));
        for (int y = crest[x]; y < WATERLINE; ++y) canvas.At(x, y) = color;
    }
    return crest;
}

void PaintFir(Canvas& canvas, CPoint foot, int height, uint32_t color) {
    constexpr int TIERS = 5;
    canvas.Rect({foot.x - 1 - height / 50, foot.y - height / 2, foot.x + 1 + height / 50, foot.y}, color);
    for (int tier = 0; tier < TIERS; ++tier) {
        const int bottom = foot.y - height / 10 - tier * height / 6;
        const int reach = height * (TIERS + 1 - tier) / 26;
        canvas.Polygon({{foot.x - reach, bottom}, {foot.x + reach, bottom}, {foot.x, bottom - height * 3 / 10}}, color);
    }
}

void PaintHouse(Canvas& canvas, int left, int width, int height, int roof) {
    const int eaves = WATERLINE - 4 - height;
    const int right = left + width;
    canvas.Rect({left, eaves, right, WATERLINE}, SILHOUETTE);
    canvas.Polygon({{left - 4, eaves + 1}, {left + width / 2, eaves - roof}, {right + 4, eaves + 1}}, SILHOUETTE);
    if (roof < width) canvas.Rect({right - 9, eaves - roof, right - 5, eaves}, SILHOUETTE);
    for (int x = left + 6; x + 8 < right; x += 12) canvas.Rect({x, eaves + 6, x + 4, eaves + 12}, LAMPLIGHT);
}

void PaintVillage(Canvas& canvas) {
    canvas.Rect({0, WATERLINE - 4, WIDTH, WATERLINE}, SILHOUETTE);
    const int houses[][4] = {{84, 40, 20, 17},  {130, 18, 52, 30}, {148, 44, 24, 18}, {200, 28, 15, 13},
                             {412, 28, 15, 13}, {448, 52, 25, 22}, {508, 30, 18, 15}};
    for (const auto& [left, width, height, roof] : houses) PaintHouse(canvas, left, width, height, roof);
    for (const int x : {70, 240, 254, 392, 548, 562}) PaintFir(canvas, {x, WATERLINE}, 34 + Upto(20, x, 4), SILHOUETTE);
}

// The river shows what stands over it, darker and rippled.
void PaintRiver(Canvas& canvas) {
    for (int y = WATERLINE; y < HEIGHT; ++y) {
        const int depth = y - WATERLINE;
        const int ripple = static_cast<int>((Chance(y, 5) - 0.5f) * (3 + static_cast<float>(depth) / 8));
        for (int x = 0; x < WIDTH; ++x) {
            canvas.At(x, y) = canvas.At(std::clamp(x + ripple, 0, WIDTH - 1), WATERLINE - 1 - depth * 2);
        }
    }
    canvas.Rect({0, WATERLINE, WIDTH, HEIGHT}, Rgb(14, 22, 52, 130));
    for (int glint = 0; glint < 60; ++glint) {
        const CPoint start{Upto(WIDTH, glint, 6), WATERLINE + Upto(HEIGHT - WATERLINE, glint, 7)};
        canvas.Rect(CRect::FromSize(start, {6 + Upto(22, glint, 8), 1}), Rgb(255, 214, 170, 28));
    }
}

void PaintNearBank(Canvas& canvas) {
    constexpr uint32_t SHADOW = Rgb(7, 8, 16);
    canvas.Ellipse({0, HEIGHT + 6}, {170, 36}, SHADOW).Ellipse({WIDTH, HEIGHT + 8}, {150, 34}, SHADOW);
    PaintFir(canvas, {14, 386}, 200, SHADOW);
    PaintFir(canvas, {58, 392}, 110, SHADOW);
    PaintFir(canvas, {622, 390}, 170, SHADOW);
}

}  // namespace

SAMPLE_TOPIC(TitlePicture) {
    Canvas canvas(WIDTH, HEIGHT);
    PaintSky(canvas);
    PaintRidge(canvas, 282, 90, 110, Rgb(112, 74, 108));
    PaintRidge(canvas, 300, 60, 90, Rgb(72, 54, 90));

    constexpr uint32_t WOODS = Rgb(42, 37, 64);
    const std::vector<int> crest = PaintRidge(canvas, 312, 34, 130, WOODS);
    for (int x = 3; x < WIDTH; x += 4 + Upto(9, x, 9)) PaintFir(canvas, {x, crest[x] + 3}, 10 + Upto(10, x, 10), WOODS);

    PaintVillage(canvas);
    PaintRiver(canvas);
    PaintNearBank(canvas);
    sample.AddResource("title.png", EncodePng(canvas));
}
