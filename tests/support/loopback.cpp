#include "support/loopback.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "sound/audio_device.h"

namespace {

constexpr double TURN = 2 * std::numbers::pi;

AudioDevice::Opened OpenLoopback() {
    static constexpr ALCint ATTRIBUTES[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
        ALC_FLOAT_SOFT,           ALC_FREQUENCY,   LoopbackDevice::SAMPLES_PER_SECOND,
        ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
    return {alcLoopbackOpenDeviceSOFT(nullptr), ATTRIBUTES};
}

// OpenAL has no list of them, but it hands out the lowest free names.
int CountNames(ALboolean (*exists)(ALuint)) {
    int count = 0;
    for (ALuint name = 1; name <= 1024; ++name) count += exists(name);
    return count;
}

}  // namespace

void Heard::Append(const Heard& more) {
    left.insert(left.end(), more.left.begin(), more.left.end());
    right.insert(right.end(), more.right.begin(), more.right.end());
}

double Heard::Level(double hertz) const { return std::max(ToneLevel(left, hertz), ToneLevel(right, hertz)); }

double Heard::Peak() const {
    float peak = 0;
    for (size_t i = 0; i < left.size(); ++i) peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    return peak;
}

LoopbackDevice::LoopbackDevice() { AudioDevice::SetOpener(OpenLoopback); }

LoopbackDevice::~LoopbackDevice() { AudioDevice::SetOpener(nullptr); }

Heard LoopbackDevice::Render(int milliseconds) {
    const int frames = milliseconds * SAMPLES_PER_SECOND / 1000;
    std::vector<float> mixed(2 * frames);
    alcRenderSamplesSOFT(alcGetContextsDevice(alcGetCurrentContext()), mixed.data(), frames);
    Heard heard;
    for (size_t i = 0; i < mixed.size(); ++i) (i % 2 ? heard.right : heard.left).push_back(mixed[i]);
    return heard;
}

int LoopbackDevice::CountSources() { return CountNames(alIsSource); }

int LoopbackDevice::CountBuffers() { return CountNames(alIsBuffer); }

Recording Tone(double hertz, int milliseconds, int channels, int samplesPerSecond) {
    Recording tone{channels, samplesPerSecond};
    for (int64_t frame = 0; frame < int64_t{milliseconds} * samplesPerSecond / 1000; ++frame) {
        const double level = 8192 * std::sin(TURN * hertz * static_cast<double>(frame) / samplesPerSecond);
        tone.samples.insert(tone.samples.end(), channels, static_cast<int16_t>(std::lround(level)));
    }
    return tone;
}

double ToneLevel(std::span<const float> samples, double hertz, int samplesPerSecond) {
    // The window keeps other tones, and a change at either end, out of the measure.
    const auto count = static_cast<double>(samples.size());
    std::complex<double> sum;
    for (double i = 0; const float sample : samples) {
        sum += sample * (1 - std::cos(TURN * i / count)) * std::polar(1.0, TURN * hertz * i / samplesPerSecond);
        ++i;
    }
    return 2 * std::abs(sum) / count;
}
