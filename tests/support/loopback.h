// Hearing what the engine plays, through OpenAL's loopback device.
#pragma once

#include <vector>

#include "writers/sound_writers.h"

// What came out of the two speakers, from -1 to 1.
struct Heard {
    std::vector<float> left;
    std::vector<float> right;

    void Append(const Heard& more);
    // The amplitude of that tone in the louder speaker.
    double Level(double hertz) const;
    double Peak() const;
};

// While one exists, a mixer that opens its device gets a loopback device, on which time passes only in Render.
class LoopbackDevice {
public:
    static constexpr int SAMPLES_PER_SECOND = 22050;

    LoopbackDevice();
    ~LoopbackDevice();

    static Heard Render(int milliseconds);
    // How many of each exist on the open device.
    static int CountSources();
    static int CountBuffers();
};

// A sine wave at a quarter of full scale.
Recording Tone(double hertz, int milliseconds, int channels = 1, int samplesPerSecond = 22050);
double ToneLevel(std::span<const float> samples, double hertz, int samplesPerSecond = 22050);
