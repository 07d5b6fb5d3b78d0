// Samples to Vorbis packets, for the Ogg and WebM writers to wrap.
#pragma once

#include <vector>

#include "foundation/bytes.h"

inline constexpr uint8_t VORBIS_HEADER_COUNT = 3;

struct VorbisPacket {
    Bytes bytes;
    int64_t endPosition = 0;  // samples of each channel, up to and including this packet's
};

// The headers come first. `samples` are interleaved.
std::vector<VorbisPacket> EncodeVorbis(std::span<const int16_t> samples, int channels, int samplesPerSecond);
