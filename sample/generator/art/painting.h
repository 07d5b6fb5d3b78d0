// The painting of the places.
#pragma once

#include <cmath>

#include "generator/art/places.h"
#include "video/vid_poly.h"
#include "writers/canvas.h"

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }
inline bool IsInside(const Outline& outline, CPoint point) {
    return CVidPoly::IsPtInPoly(outline.data(), int(outline.size()), point);
}
inline int RoofRise(const Block& house) { return house.right * 4 / 5; }

// From 0 to 1, and the same whenever it is asked.
inline float Speck(int x, int y, uint32_t seed = 0) { return Noise(x, y, 1, seed); }

// One of a few steps between two colours. Few, so that a tile's palette holds all that is on it.
inline uint32_t Tone(uint32_t dark, uint32_t light, float share) {
    constexpr int STEPS = 12;
    return MixColors(dark, light, std::clamp(int(share * STEPS), 0, STEPS), STEPS);
}

inline constexpr int FLAME_FRAMES = 4;
// The colour of window panes and lanterns, which shine at night.
inline constexpr uint32_t GLASS = Rgb(74, 96, 118);

Canvas PaintGround(const Place& place);
// The outline of what the sun does not reach.
Outline ShadowOf(const Prop& prop);
void PaintProp(Canvas& canvas, const Prop& prop);
void PaintDoor(Canvas& canvas, const Block& leaf);
void PaintFlame(Canvas& canvas, const Prop& fire, int frame);
std::vector<Image> PaintWaterTiles(uint32_t tint, bool raining);
