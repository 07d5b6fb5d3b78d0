#include "video/dxt.h"

#include "video/color.h"

namespace {

uint32_t From565(uint16_t packed) {
    const int red = packed >> 11;
    const int green = packed >> 5 & 0x3F;
    const int blue = packed & 0x1F;
    return MakeColor(red << 3 | red >> 2, green << 2 | green >> 4, blue << 3 | blue >> 2, 255);
}

// Only DXT1 has the second form, with one colour between the ends and a transparent one.
DxtTexels DecodeColors(ByteReader& block, bool mayBeClear) {
    const auto first = block.Read<uint16_t>();
    const auto second = block.Read<uint16_t>();
    auto choices = block.Read<uint32_t>();

    uint32_t colors[4] = {From565(first), From565(second)};
    if (first > second || !mayBeClear) {
        colors[2] = MixColors(colors[0], colors[1], 1, 3);
        colors[3] = MixColors(colors[0], colors[1], 2, 3);
    } else {
        colors[2] = MixColors(colors[0], colors[1], 1, 2);
    }

    DxtTexels texels;
    for (uint32_t& texel : texels) {
        texel = colors[choices & 3];
        choices >>= 2;
    }
    return texels;
}

}  // namespace

DxtTexels DecodeDxt1(ByteReader block) { return DecodeColors(block, true); }

DxtTexels DecodeDxt3(ByteReader block) {
    auto alphas = block.Read<uint64_t>();
    DxtTexels texels = DecodeColors(block, false);
    for (uint32_t& texel : texels) {
        texel = WithAlpha(texel, int(alphas & 0xF) * 0x11);
        alphas >>= 4;
    }
    return texels;
}

DxtTexels DecodeDxt5(ByteReader block) {
    auto bits = block.Read<uint64_t>();
    const int first = int(bits & 0xFF);
    const int second = int(bits >> 8 & 0xFF);
    bits >>= 16;

    int alphas[8] = {first, second, 0, 0, 0, 0, 0, 255};
    const int steps = first > second ? 7 : 5;
    for (int i = 1; i < steps; ++i) alphas[i + 1] = (first * (steps - i) + second * i) / steps;

    DxtTexels texels = DecodeColors(block, false);
    for (uint32_t& texel : texels) {
        texel = WithAlpha(texel, alphas[bits & 7]);
        bits >>= 3;
    }
    return texels;
}
