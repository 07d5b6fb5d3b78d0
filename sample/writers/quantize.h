// From painted colours to palettes.
#pragma once

#include <span>
#include <unordered_map>

#include "video/image.h"
#include "video/image_formats.h"

// Entry 0 is the colour key and entry 1 the shadow's black. The rest are the pictures' own colours where there are
// at most 254, else a median cut of them.
FilePalette ChoosePalette(std::span<const Image> images);

// Figures that the game recolours are painted in inks, one for each shade (0 lightest to 11) of each colour range, and
// written with the palette of those inks.
uint32_t RangeInk(int range, int shade);
inline constexpr uint32_t SHADOW_INK = 0x80000000;
FilePalette InkPalette();

class PaletteMatcher {
public:
    explicit PaletteMatcher(const FilePalette& palette) : m_palette(palette) {}

    // The nearest entry. Only SHADOW_INK gives the shadow's, and only a transparent pixel the colour key.
    uint8_t IndexOf(uint32_t pixel);
    Bytes IndicesOf(const Image& image);

private:
    FilePalette m_palette;
    std::unordered_map<uint32_t, uint8_t> m_known;
};
