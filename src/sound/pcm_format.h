// The shape of a run of decoded samples.
#pragma once

#include <cstdint>

struct PcmFormat {
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint16_t wBitsPerSample = 16;  // 8 is unsigned, 16 is signed

    static constexpr uint32_t MAX_SAMPLES_PER_SEC = 768000;

    uint32_t BytesPerFrame() const { return nChannels * (wBitsPerSample / 8u); }
    uint32_t BytesPerSecond() const { return nSamplesPerSec * BytesPerFrame(); }

    bool IsPlayable() const {
        return (nChannels == 1 || nChannels == 2) && (wBitsPerSample == 8 || wBitsPerSample == 16) &&
               nSamplesPerSec > 0 && nSamplesPerSec <= MAX_SAMPLES_PER_SEC;
    }

    bool operator==(const PcmFormat&) const = default;
};
