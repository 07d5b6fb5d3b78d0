// The fizzle: a puff of violet sparks that bursts where a spell finds nothing to take hold of and dies away, as when
// the wand of the wraith is pointed at a creature whose spirit cannot be torn out. The campaign draws its own.
#include <cmath>

#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr CSize FRAME_SIZE = {64, 80};
constexpr CPoint FEET = {FRAME_SIZE.cx / 2, FRAME_SIZE.cy - 10};
constexpr int FRAMES = 12;
constexpr int SPARKS = 8;

// The sparks fly up and out from the feet, and fade as they go.
Image Puff(int frame) {
    Canvas canvas(FRAME_SIZE.cx, FRAME_SIZE.cy);
    const float share = float(frame) / float(FRAMES - 1);
    const auto shade = [&](int bright) { return int(std::lround(bright * (1.0f - 0.6f * share))); };
    const uint32_t spark = Rgb(shade(240), shade(40), shade(240));
    const int reach = 6 + int(std::lround(20 * share));
    for (int index = 0; index < SPARKS; ++index) {
        const double angle = 3.1416 + index * 3.1416 / (SPARKS - 1);
        const CPoint at = {FEET.x + int(std::lround(reach * std::cos(angle))),
                           FEET.y - 8 + int(std::lround(reach * 1.5 * std::sin(angle)))};
        canvas.Ellipse(at, {3, 3}, spark);
    }
    canvas.Ellipse(FEET, {8 - frame / 2, 4 - frame / 4}, spark);
    return canvas;
}

}  // namespace

SAMPLE_TOPIC(Fizzle) {
    if (!sample.Game().IsEmpty()) return;
    AnimationArt puff;
    for (int frame = 0; frame < FRAMES; ++frame) puff.frames.push_back({Puff(frame), FEET});
    sample.AddResource("se10fizz.bam", WriteBam(puff));
}
