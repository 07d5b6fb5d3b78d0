// Palettes whose colour ranges are laid out by the animation instead of at fixed places, and the cells that use them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "video/cell.h"
#include "video/palette.h"

struct AnimColorData {
    static constexpr int NUM_SLOTS = 8;
    static constexpr uint8_t SLOT_CYCLES = 0x1;
    static constexpr uint8_t SLOT_PULSES = 0x2;
    static constexpr uint8_t SLOT_USED = 0x8;
    static constexpr int SLOT_COLOR_SHIFT = 4;  // bits 4 to 6 of a slot's flags: which of `colors` it shows
    static constexpr int32_t DEFAULT_LIBRARY = 32;

    // A gradient library is known by the length of its rows.
    int32_t library = 0;
    int32_t cycleLibrary = 0;
    uint32_t reserved = 0;
    std::array<uint8_t, NUM_SLOTS> slotFlags{};
    std::array<uint16_t, NUM_SLOTS> slotRangeValues{};
    std::array<uint8_t, CVidPalette::NUM_RANGES> colors{};

    bool operator==(const AnimColorData&) const = default;
};

// Where each slot's cycle or pulse stands.
struct PaletteAnimData {
    struct Slot {
        std::vector<tagRGBQUAD> row;
        int cyclePosition = 0;
        int pulsePhase = 0;

        bool operator==(const Slot&) const = default;
    };

    std::array<Slot, AnimColorData::NUM_SLOTS> slots;
    int rowLength = 0;

    bool operator==(const PaletteAnimData&) const = default;
};

// The used slots fill the end of the palette in order; the cycling ones form an extra block in front of the others.
class COVRangedPalette : public CVidPalette {
public:
    COVRangedPalette();

    void DefineRanges(const AnimColorData& colors);
    bool HasRanges() const { return GetStaticCount() < NUM_ENTRIES; }
    bool DefinesRange(uint16_t range) const { return GetRangeLength(range) > 0; }
    int GetRangeLength(uint16_t range) const { return range < NUM_RANGES ? m_table->ranges[range].length : 0; }
    // Does nothing for a range that is not defined.
    void SetRange(uint16_t range, std::span<const tagRGBQUAD> colors);
    // A row of the range's length.
    void SetRange(uint16_t range, const tagRGBQUAD* colors) {
        if (colors) SetRange(range, {colors, size_t(GetRangeLength(range))});
    }

    // The entries in front of all ranges, which the owner fills from the animation's own palette.
    int GetStaticCount() const;
    void SetStaticPart(const tagRGBQUAD* animationPalette);
};

// Ranges are the palette's business, so these cells add nothing to the ordinary ones.
class COVRangedVidCell : public CVidCell {
public:
    using CVidCell::CVidCell;
};

class COVRangedTranslucentVidCell : public CVidCellFade {
public:
    using CVidCellFade::CVidCellFade;
};
