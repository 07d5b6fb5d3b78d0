// WebM movies, through the VP8 and Vorbis encoders.
#pragma once

#include <vector>

#include "foundation/bytes.h"
#include "foundation/geometry.h"

struct MovieSource {
    CSize size;
    int picturesPerSecond = 25;
    std::vector<std::vector<uint32_t>> pictures;  // 0xAABBGGRR, top row first
    bool withAlpha = false;

    int channels = 1;
    int samplesPerSecond = 22050;
    std::vector<int16_t> samples;  // interleaved; none for a silent movie
};

Bytes WriteWebm(const MovieSource& movie);
