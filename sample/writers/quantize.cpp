#include "writers/quantize.h"

#include <algorithm>
#include <functional>

#include "video/palette.h"

namespace {

constexpr size_t FIRST_FREE_ENTRY = CVidPalette::SHADOW_ENTRY + 1;
constexpr int CHANNELS = 4;

int Channel(uint32_t color, int channel) { return int(color >> 8 * channel & 0xFF); }

struct Box {
    std::span<uint32_t> colors;
    int widestChannel = 0;
    int width = 0;

    explicit Box(std::span<uint32_t> inside) : colors(inside) {
        for (int channel = 0; channel < CHANNELS; ++channel) {
            const auto [least, most] = std::minmax_element(colors.begin(), colors.end(), By(channel));
            const int spread = Channel(*most, channel) - Channel(*least, channel);
            if (spread > width) std::tie(widestChannel, width) = std::pair(channel, spread);
        }
    }

    static std::function<bool(uint32_t, uint32_t)> By(int channel) {
        return [=](uint32_t a, uint32_t b) {
            return std::pair(Channel(a, channel), a) < std::pair(Channel(b, channel), b);
        };
    }

    uint32_t Mean() const {
        uint32_t mean = 0;
        for (int channel = 0; channel < CHANNELS; ++channel) {
            uint64_t sum = 0;
            for (const uint32_t color : colors) sum += Channel(color, channel);
            mean |= uint32_t(sum / colors.size()) << 8 * channel;
        }
        return mean;
    }
};

tagRGBQUAD EntryOf(uint32_t pixel) {
    if ((pixel & RGB_MASK) == COLOR_KEY) pixel -= MakeColor(0, 1, 0);
    return tagRGBQUAD::FromColor(AlphaOf(pixel) == 255 ? pixel & RGB_MASK : pixel);
}

}  // namespace

FilePalette ChoosePalette(std::span<const Image> images) {
    std::vector<uint32_t> colors;
    for (const Image& image : images) colors.insert(colors.end(), image.pixels.begin(), image.pixels.end());
    std::erase_if(colors, [](uint32_t color) { return AlphaOf(color) == 0 || color == SHADOW_INK; });
    std::sort(colors.begin(), colors.end());
    colors.erase(std::unique(colors.begin(), colors.end()), colors.end());

    FilePalette palette{tagRGBQUAD::FromColor(COLOR_KEY)};
    if (colors.empty()) return palette;

    std::vector<Box> boxes{Box(colors)};
    while (boxes.size() < std::min(colors.size(), palette.size() - FIRST_FREE_ENTRY)) {
        Box& widest =
            *std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.width < b.width; });
        const std::span<uint32_t> inside = widest.colors;
        std::sort(inside.begin(), inside.end(), Box::By(widest.widestChannel));
        widest = Box(inside.first(inside.size() / 2));
        boxes.emplace_back(inside.subspan(inside.size() / 2));
    }
    for (size_t i = 0; i < boxes.size(); ++i) palette[FIRST_FREE_ENTRY + i] = EntryOf(boxes[i].Mean());
    return palette;
}

// Each range has a hue of its own, so that a figure can be made out before it is recoloured.
uint32_t RangeInk(int range, int shade) {
    constexpr uint32_t HUES[CVidPalette::NUM_RANGES] = {0xE0E0E0, 0xF0A040, 0x4040F0, 0x90C0F0,
                                                        0x306090, 0xB0A070, 0x30E0F0};
    shade = std::clamp(shade, 0, CVidPalette::RANGE_SIZE - 1);
    return MixColors(HUES[range], 0, shade, CVidPalette::RANGE_SIZE + 2) | ALPHA_MASK;
}

FilePalette InkPalette() {
    FilePalette palette{tagRGBQUAD::FromColor(COLOR_KEY)};
    for (int i = 0; i < CVidPalette::NUM_RANGES * CVidPalette::RANGE_SIZE; ++i) {
        palette[CVidPalette::FIRST_RANGE_ENTRY + i] =
            EntryOf(RangeInk(i / CVidPalette::RANGE_SIZE, i % CVidPalette::RANGE_SIZE));
    }
    return palette;
}

uint8_t PaletteMatcher::IndexOf(uint32_t pixel) {
    if (AlphaOf(pixel) == 0) return 0;
    if (pixel == SHADOW_INK) return CVidPalette::SHADOW_ENTRY;

    const auto [known, isNew] = m_known.try_emplace(pixel);
    if (!isNew) return known->second;
    int nearest = INT32_MAX;
    for (size_t i = FIRST_FREE_ENTRY; i < m_palette.size() && nearest > 0; ++i) {
        const uint32_t entry = PixelOfEntry(m_palette[i]);
        const int differences[] = {RedOf(pixel) - RedOf(entry), GreenOf(pixel) - GreenOf(entry),
                                   BlueOf(pixel) - BlueOf(entry), AlphaOf(pixel) - AlphaOf(entry)};
        int distance = 0;
        for (const int difference : differences) distance += difference * difference;
        if (distance < nearest) std::tie(nearest, known->second) = std::pair(distance, uint8_t(i));
    }
    return known->second;
}

Bytes PaletteMatcher::IndicesOf(const Image& image) {
    Bytes indices(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), indices.begin(), [&](uint32_t p) { return IndexOf(p); });
    return indices;
}
