// Grass, roads, flagstones and water.
#include <numbers>

#include "generator/art/painting.h"

namespace {

constexpr uint32_t POND = Rgb(38, 84, 108);

uint32_t Grass(int x, int y) {
    const float share =
        0.45f * Noise(x, 2 * y, 110, 1) + 0.2f * Noise(x, 2 * y, 18, 2) + 0.35f * Speck(x, (y + x % 3) / 3);
    return Tone(Rgb(40, 72, 30), Rgb(124, 152, 62), share);
}

uint32_t Earth(int x, int y, float wear) {
    return Tone(Rgb(96, 74, 48), Rgb(186, 158, 112), wear + 0.3f * Noise(x, 2 * y, 14, 4) + 0.25f * Speck(x / 2, y));
}

// Stones of this many steps a side, laid along the diagonals.
uint32_t Paving(int x, int y, int side, uint32_t dark, uint32_t light) {
    constexpr int POSITIVE = 4096;
    const int period = 4 * side, along = 2 * y + x;
    const int across = 2 * y - x + POSITIVE + along / period % 2 * period / 2;
    const int edge = std::min(along % period, across % period);
    if (edge < 3) return dark;
    const float stone = 0.35f * Speck(along / period, across / period, 6) + (edge < 6 ? 0.35f : 0.2f);
    return Tone(dark, light, stone + 0.25f * Noise(x, 2 * y, 24, 7) + 0.12f * Speck(x, y));
}

uint32_t Outdoors(const Place& place, int x, int y) {
    constexpr float BANK = 9, PAVED = -44;
    const float ragged = 7 * (Speck(x, y / 2, 8) - 0.5f);
    if (CRect near = place.pond; near.InflateRect(20, 20, 20, 20), near.PtInRect({x, y})) {
        const float water = place.DistanceToWater({x, y});
        if (water < 0) return POND;
        if (water + ragged < BANK) return Earth(x, y, water / 30 - 0.25f);
    }
    const float road = place.DistanceToRoad({x, y}) + ragged;
    if (road > 0) return Grass(x, y);
    if (road < PAVED && x > place.size.cx / 3) return Paving(x, y, 5, Rgb(84, 76, 64), Rgb(184, 176, 158));
    return Earth(x, y, std::min(-road / 40, 0.4f));
}

void ScatterFlowers(Canvas& canvas, const Place& place) {
    constexpr uint32_t PETALS[] = {Rgb(240, 236, 214), Rgb(236, 200, 70), Rgb(186, 130, 206)};
    for (int i = 0; i < 3000; ++i) {
        const CPoint at{int(Speck(i, 0, 9) * float(canvas.width)), int(Speck(i, 1, 9) * float(canvas.height))};
        if (Noise(at.x, at.y, 90, 10) < 0.68f || place.TerrainAt(at) != Terrain::Grass) continue;
        canvas.Rect(CRect::FromSize(at, {1, 5}), Rgb(36, 66, 28)).Rect(CRect::FromSize(at, {2, 2}), PETALS[i % 3]);
    }
}

}  // namespace

Canvas PaintGround(const Place& place) {
    Canvas canvas(place.size.cx, place.size.cy, OPAQUE_BLACK);
    if (!place.outdoors)
        return canvas.Polygon(place.floor,
                              [](int x, int y) { return Paving(x, y, 14, Rgb(52, 48, 46), Rgb(160, 152, 140)); });

    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) canvas.At(x, y) = Outdoors(place, x, y);
    }
    ScatterFlowers(canvas, place);
    for (const Prop& prop : place.props) canvas.Polygon(ShadowOf(prop), Rgb(8, 14, 30, 84));
    return canvas;
}

std::vector<Image> PaintWaterTiles(uint32_t tint, bool raining) {
    constexpr int FRAMES = 8, SIDE = 64;
    std::vector<Image> tiles;
    for (int frame = 0; frame < FRAMES; ++frame) {
        Canvas tile(SIDE, SIDE);
        tile.Fill([&](int x, int y) {
            const float phase = 2 * Noise(x, 4 * y, 16, 11, SIDE) + float(frame) / FRAMES;
            const float wave = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * phase);
            const bool splash = raining && Speck(x / 3, y, uint32_t(frame)) > 0.985f;
            return TintColor(Tone(POND, Rgb(150, 196, 206), splash ? 1 : 0.4f * wave * wave * Noise(x, y, 8, 12, SIDE)),
                             tint);
        });
        tiles.push_back(tile);
    }
    return tiles;
}
