// Colours. A packed colour is 0xAABBGGRR: red in the low byte, and the top byte is alpha only where a call says so.
#pragma once

#include <cstdint>

inline constexpr uint32_t RGB_MASK = 0x00FFFFFF;
inline constexpr uint32_t ALPHA_MASK = 0xFF000000;
inline constexpr uint32_t RGB_WHITE = 0x00FFFFFF;
inline constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFF;
inline constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

constexpr uint32_t MakeColor(int red, int green, int blue, int alpha = 0) {
    return uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16 |
           uint32_t(alpha & 0xFF) << 24;
}
constexpr int RedOf(uint32_t color) { return int(color & 0xFF); }
constexpr int GreenOf(uint32_t color) { return int(color >> 8 & 0xFF); }
constexpr int BlueOf(uint32_t color) { return int(color >> 16 & 0xFF); }
constexpr int AlphaOf(uint32_t color) { return int(color >> 24); }
constexpr uint32_t WithAlpha(uint32_t color, int alpha) { return (color & RGB_MASK) | uint32_t(alpha & 0xFF) << 24; }

// The product of two levels, 255 standing for one.
constexpr int ScaleLevel(int level, int factor) { return (level * factor + 127) / 255; }

// Multiplies red, green and blue by the tint's; the alpha stays.
constexpr uint32_t TintColor(uint32_t color, uint32_t tint) {
    return MakeColor(ScaleLevel(RedOf(color), RedOf(tint)), ScaleLevel(GreenOf(color), GreenOf(tint)),
                     ScaleLevel(BlueOf(color), BlueOf(tint)), AlphaOf(color));
}

constexpr uint32_t ScaleAlpha(uint32_t color, int factor) {
    return WithAlpha(color, ScaleLevel(AlphaOf(color), factor));
}
constexpr uint32_t GreyLevel(int level) { return MakeColor(level, level, level); }

// Red, green and blue, each through `transform` from one level to another; the alpha comes out 0.
template <class Transform>
constexpr uint32_t EachChannel(uint32_t color, Transform transform) {
    return MakeColor(transform(RedOf(color)), transform(GreenOf(color)), transform(BlueOf(color)));
}

// The colour `step` of `steps` along the way from one to the other, alpha included.
constexpr uint32_t MixColors(uint32_t from, uint32_t to, int step, int steps) {
    const auto mix = [=](int a, int b) { return (a * (steps - step) + b * step) / steps; };
    return MakeColor(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)),
                     mix(AlphaOf(from), AlphaOf(to)));
}

constexpr int BrightnessOf(uint32_t color) {
    return (77 * RedOf(color) + 154 * GreenOf(color) + 25 * BlueOf(color)) / 256;
}

constexpr uint32_t GreyColor(uint32_t color) { return GreyLevel(BrightnessOf(color)) | (color & ALPHA_MASK); }

// What the second tone multiplies a grey by.
inline constexpr uint32_t SEPIA_TINT = MakeColor(255, 230, 191);
constexpr uint32_t SepiaColor(uint32_t color) { return TintColor(GreyColor(color), SEPIA_TINT); }

// A palette entry as files store it. The last byte is 0 for an opaque colour, else its alpha.
struct tagRGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;

    static constexpr tagRGBQUAD FromColor(uint32_t color) {
        return {uint8_t(BlueOf(color)), uint8_t(GreenOf(color)), uint8_t(RedOf(color)), uint8_t(AlphaOf(color))};
    }
    constexpr uint32_t ToColor() const { return MakeColor(rgbRed, rgbGreen, rgbBlue, rgbReserved); }

    bool operator==(const tagRGBQUAD&) const = default;
    static void Fields(auto& io, auto& self) { io(self.rgbBlue, self.rgbGreen, self.rgbRed, self.rgbReserved); }
};

// Pure green in a palette is the colour key: it is never drawn.
inline constexpr uint32_t COLOR_KEY = 0x00FF00;

constexpr uint32_t PixelOfEntry(tagRGBQUAD entry) {
    const uint32_t color = entry.ToColor();
    if ((color & RGB_MASK) == COLOR_KEY) return 0;
    return entry.rgbReserved == 0 ? color | ALPHA_MASK : color;
}
