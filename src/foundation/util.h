// Small utilities: dice, bit rotation and zlib.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/bytes.h"

class CUtil {
public:
    // 0 to range - 1, by scaling one draw.
    static int32_t UtilRandInt(int32_t range);
    // One draw modulo `range`, plus `bias` (a creature's luck), held to 0 to range - 1.
    static int32_t UtilRandInt(int32_t range, int32_t bias);
    // The index of the weight that a draw below `total` falls in, or the last. No draw is spent on fewer than two.
    static int32_t UtilRandWeighted(ByteSpan weights, int32_t total);

    // Rotate the low `width` bits of a value.
    static uint32_t BarrelShiftLeft(uint32_t value, uint8_t width, uint8_t shift);
    static uint32_t BarrelShiftRight(uint32_t value, uint8_t width, uint8_t shift);

    // The least power of two that is not below the value.
    static uint32_t RoundUpToPowerOfTwo(uint32_t value);

    // No stream unpacks to more than this many times its own size.
    static constexpr uint64_t BEST_DEFLATE_RATIO = 1032;

    static Bytes Compress(ByteSpan bytes, int level = 9);
    // Nothing unless the stream unpacks to exactly `size` bytes; `error` then gets zlib's code. A size that so short a
    // stream could not reach is refused before anything is allocated.
    static std::optional<Bytes> Uncompress(ByteSpan packed, uint32_t size, int* error = nullptr);
    // The CRC-32 of zip files, by which a file that was damaged on disk is told from a whole one.
    static uint32_t Checksum(ByteSpan bytes);
};
