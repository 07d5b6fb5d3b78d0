// Writers of the sound formats.
#pragma once

#include <vector>

#include "foundation/bytes.h"

struct Recording {
    int channels = 1;
    int samplesPerSecond = 22050;
    std::vector<int16_t> samples;  // channels interleaved
};

struct AcmPacking {
    int levels = 5;  // a block has 2^levels sub-bands
    int rows = 32;
    int step = 2;  // what the sub-bands' values are rounded to
};

// Without levels, and with a step of 1, nothing is lost.
inline constexpr AcmPacking ACM_LOSSLESS{.levels = 0, .rows = 256, .step = 1};

// The decoder's filters start out at rest, so the first few rows come out right only if the recording starts quietly.
Bytes WriteAcm(const Recording& recording, const AcmPacking& packing = {});
Bytes WriteWavc(const Recording& recording, const AcmPacking& packing = {});
// A music file in which `prefix` is heard in the place of the first samples.
Bytes WriteDafs(std::span<const int16_t> prefix, ByteSpan acm);
Bytes WriteWav(const Recording& recording, int bitsPerSample = 16);
Bytes WriteOgg(const Recording& recording);

struct WfxSettings {
    int32_t range = 0;
    uint32_t flags = 0;
    uint32_t pitchVariance = 0;
    uint32_t volumeVariance = 0;
};

Bytes WriteWfx(const WfxSettings& settings);
