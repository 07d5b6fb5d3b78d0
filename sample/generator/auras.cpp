// The glowworm aura: a ring of green-gold light that rides on whoever drinks the glowworm draught. Its animation has
// three parts, as a picture that rides on a creature for a while wants them: the ring kindling, the ring pulsing, and
// the ring going out. The little globe's shimmer is its pulse alone, as an effect cell that loops (GLOWRING), worn by
// whoever drinks the draught of the little globe.
#include <cmath>

#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"

namespace {

constexpr CSize FRAME_SIZE = {72, 96};
constexpr CPoint FEET = {FRAME_SIZE.cx / 2, FRAME_SIZE.cy - 12};
constexpr int KINDLING_FRAMES = 6;
constexpr int PULSE_FRAMES = 8;

// The ring about the feet and a haze up to the head, `strength` from 0 (out) to 1 (at its brightest).
Image Aura(float strength) {
    Canvas canvas(FRAME_SIZE.cx, FRAME_SIZE.cy);
    const auto shade = [&](int base, int range) { return int(std::lround(base + range * strength)); };
    const uint32_t ring = Rgb(shade(60, 130), shade(120, 135), shade(30, 40));
    const int across = 14 + int(std::lround(16 * strength));
    canvas.Ellipse(FEET, {across, across / 2}, ring);
    canvas.Ellipse(FEET, {across - 3, across / 2 - 2}, 0u);
    for (int mote = 0; mote < 6; ++mote) {
        const double angle = mote * 1.047 + strength * 2.0;
        const CPoint at = {FEET.x + int(std::lround(across * std::cos(angle))),
                           FEET.y - 10 - mote * 10 + int(std::lround(4 * std::sin(angle)))};
        canvas.Ellipse(at, {2, 2}, ring);
    }
    return canvas;
}

std::vector<ArtFrame> Frames(int count, float from, float to) {
    std::vector<ArtFrame> frames;
    for (int frame = 0; frame < count; ++frame) {
        const float share = count == 1 ? 1.0f : float(frame) / float(count - 1);
        frames.push_back({Aura(from + (to - from) * share), FEET});
    }
    return frames;
}

std::vector<ArtFrame> Pulse() {
    std::vector<ArtFrame> frames;
    for (int frame = 0; frame < PULSE_FRAMES; ++frame)
        frames.push_back({Aura(0.75f + 0.25f * float(std::cos(frame * 6.283 / PULSE_FRAMES))), FEET});
    return frames;
}

}  // namespace

SAMPLE_TOPIC(Auras) {
    AnimationArt aura;
    aura.AddSequence(Frames(KINDLING_FRAMES, 0.1f, 1.0f));
    aura.AddSequence(Pulse());
    aura.AddSequence(Frames(KINDLING_FRAMES, 1.0f, 0.0f));
    sample.AddResource("glowaura.bam", WriteBam(aura));

    CVEFVidCellBase shimmer;
    shimmer.m_animation = "GLOWAURA";
    shimmer.m_sequenceFlags = CVEFVidCellBase::SEQUENCE_DRAW | CVEFVidCellBase::SEQUENCE_LOOPING;
    shimmer.m_firstSequence = 2;  // the pulse; sequences count from 1
    shimmer.m_frameRate = 10;
    sample.AddResource("glowring.vvc", WriteVvc(shimmer));
}
