#include "generator/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr double VIBRATO_HERTZ = 5;

size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * Synthesizer::SAMPLES_PER_SECOND)); }

}  // namespace

Synthesizer::Synthesizer(int channels, double seconds) : m_channels(channels), m_mix(Frames(seconds) * channels) {}

Synthesizer& Synthesizer::Note(const Instrument& instrument, int pitch, double start, double length, float level,
                               float pan) {
    const size_t first = Frames(start);
    const size_t end = std::min(first + Frames(length), m_mix.size() / m_channels);
    const double hertz = 440 * std::exp2((pitch - 69) / 12.0);

    double phase = 0;
    for (size_t frame = first; frame < end; ++frame) {
        const double time = static_cast<double>(frame - first) / SAMPLES_PER_SECOND;
        const double timeLeft = static_cast<double>(end - frame) / SAMPLES_PER_SECOND;
        const double fall = std::exp(-instrument.decay * time);
        double weight = level * fall * std::min({1.0, time / instrument.attack, timeLeft / instrument.release});

        // Each harmonic's sine follows from the two below it.
        const double twiceCosine = 2 * std::cos(phase);
        double value = 0, sine = std::sin(phase), lowerSine = 0;
        for (const float harmonic : instrument.harmonics) {
            value += weight * harmonic * sine;
            lowerSine = std::exchange(sine, twiceCosine * sine - lowerSine);
            weight *= std::sqrt(fall);
        }
        phase += TURN * hertz / SAMPLES_PER_SECOND * (1 + instrument.vibrato * std::sin(TURN * VIBRATO_HERTZ * time));

        for (int channel = 0; channel < m_channels; ++channel) {
            m_mix[frame * m_channels + channel] += static_cast<float>(value * (channel == 0 ? 1 - pan : 1 + pan));
        }
    }
    return *this;
}

Synthesizer& Synthesizer::Noise(double start, double length, float level, float brightness) {
    const size_t first = Frames(start) * m_channels;
    const size_t count = std::min(Frames(length) * m_channels, m_mix.size() - first);
    std::minstd_rand random(static_cast<uint32_t>(first + count));

    double filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        const double hiss = 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
        filtered += brightness * (hiss - filtered);
        const double swell = std::sin(TURN / 2 * static_cast<double>(i) / static_cast<double>(count));
        m_mix[first + i] += static_cast<float>(level * swell * filtered / std::sqrt(brightness));
    }
    return *this;
}

Recording Synthesizer::Take() const {
    Recording recording{m_channels, SAMPLES_PER_SECOND};
    for (const float value : m_mix) {
        recording.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * INT16_MAX)));
    }
    return recording;
}
