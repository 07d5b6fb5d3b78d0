// The three DXT block formats: sixteen texels from eight or sixteen bytes.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/bytes.h"

inline constexpr int DXT_SIDE = 4;
using DxtTexels = std::array<uint32_t, DXT_SIDE * DXT_SIDE>;

DxtTexels DecodeDxt1(ByteReader block);
DxtTexels DecodeDxt3(ByteReader block);
DxtTexels DecodeDxt5(ByteReader block);
