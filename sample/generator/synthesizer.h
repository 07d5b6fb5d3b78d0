// A few simple instruments, from which the sample's sounds and music are mixed.
#pragma once

#include <array>

#include "writers/sound_writers.h"

struct Instrument {
    std::array<float, 5> harmonics{1};
    float attack = 0.005f;  // seconds
    float release = 0.05f;  // the last of a note's time
    float decay = 0;        // the fundamental falls by e^decay a second, higher harmonics faster
    float vibrato = 0;      // as a part of the frequency
};

inline constexpr Instrument HARP{.harmonics = {1, 0.45f, 0.2f, 0.1f, 0.04f}, .release = 0.15f, .decay = 2.2f};
inline constexpr Instrument FLUTE{
    .harmonics = {1, 0.22f, 0.08f, 0.02f}, .attack = 0.06f, .release = 0.09f, .decay = 0.15f, .vibrato = 0.004f};
inline constexpr Instrument BELL{.harmonics = {1, 0, 0.3f, 0, 0.15f}, .attack = 0.002f, .decay = 5};
inline constexpr Instrument WOOD{.harmonics = {1, 0.5f, 0.4f}, .attack = 0.001f, .release = 0.01f, .decay = 55};

class Synthesizer {
public:
    static constexpr int SAMPLES_PER_SECOND = 22050;

    Synthesizer(int channels, double seconds);

    // Times are in seconds, and whatever would run past the end is released before it. `pitch` is in semitones, 69
    // being 440 Hz; `pan` runs from -1, left, to 1.
    Synthesizer& Note(const Instrument& instrument, int pitch, double start, double length, float level, float pan = 0);
    // Swells and dies away. `brightness`, up to 1, is how much of the hiss gets through.
    Synthesizer& Noise(double start, double length, float level, float brightness);

    Recording Take() const;

private:
    int m_channels;
    std::vector<float> m_mix;
};
