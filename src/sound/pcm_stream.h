// Plays samples as they are handed over, outside the mixer's channels and voices. Movies sound through it.
#pragma once

#include "sound/audio_device.h"

// Silent while there is no sound device. Destroying it stops it at once.
class PcmStream {
public:
    PcmStream(int channels, int samplesPerSecond);

    // Plays these, channels interleaved, after those given before. A stream that has run dry starts again.
    void Queue(std::span<const int16_t> samples);
    // 0 to 1.
    void SetVolume(float volume) { m_source.SetGain(volume); }

private:
    AudioSource m_source;
    PcmFormat m_format;
};
