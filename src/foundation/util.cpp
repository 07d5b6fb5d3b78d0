#include "foundation/util.h"

#include <zlib.h>

#include <algorithm>
#include <bit>

#include "foundation/log.h"
#include "foundation/random.h"

int32_t CUtil::UtilRandInt(int32_t range) { return static_cast<int32_t>(int64_t{range} * Rand() >> 15); }

int32_t CUtil::UtilRandInt(int32_t range, int32_t bias) {
    if (range <= 0) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{Rand() % range} + bias, 0, range - 1));
}

int32_t CUtil::UtilRandWeighted(ByteSpan weights, int32_t total) {
    if (weights.size() < 2) return 0;
    int32_t roll = UtilRandInt(total);
    int32_t index = 0;
    while (index < std::ssize(weights) - 1 && (roll -= weights[index]) >= 0) ++index;
    return index;
}

uint32_t CUtil::BarrelShiftLeft(uint32_t value, uint8_t width, uint8_t shift) {
    if (shift == 0 || shift >= width || width > 32) return value;
    const uint32_t mask = UINT32_MAX >> (32 - width);
    return (value << shift | (value & mask) >> (width - shift)) & mask;
}

uint32_t CUtil::BarrelShiftRight(uint32_t value, uint8_t width, uint8_t shift) {
    return shift < width ? BarrelShiftLeft(value, width, width - shift) : value;
}

uint32_t CUtil::RoundUpToPowerOfTwo(uint32_t value) { return std::bit_ceil(std::min(value, 1u << 31)); }

Bytes CUtil::Compress(ByteSpan bytes, int level) {
    uLongf size = compressBound(bytes.size());
    Bytes packed(size);
    ENGINE_ASSERT(compress2(packed.data(), &size, bytes.data(), bytes.size(), level) == Z_OK);
    packed.resize(size);
    return packed;
}

std::optional<Bytes> CUtil::Uncompress(ByteSpan packed, uint32_t size, int* error) {
    int status = Z_DATA_ERROR;
    if (size <= packed.size() * BEST_DEFLATE_RATIO) {
        Bytes bytes(size);
        uLongf unpacked = size;
        status = uncompress(bytes.data(), &unpacked, packed.data(), packed.size());
        if (status == Z_OK && unpacked == size) return bytes;
    }
    if (error) *error = status == Z_OK ? Z_DATA_ERROR : status;
    return std::nullopt;
}

uint32_t CUtil::Checksum(ByteSpan bytes) {
    uLong crc = crc32(0, nullptr, 0);
    // zlib counts in a 32-bit unsigned int.
    constexpr size_t PIECE = 1 << 30;
    for (size_t done = 0; done < bytes.size(); done += PIECE) {
        crc = crc32(crc, bytes.data() + done, static_cast<uInt>(std::min(PIECE, bytes.size() - done)));
    }
    return static_cast<uint32_t>(crc);
}
