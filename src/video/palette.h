// Palettes: a table of 256 colours, in which a creature's seven colour ranges can be replaced by gradients.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "video/color.h"

class CVidBitmap;

class CVidPalette {
public:
    static constexpr uint16_t TYPE_RESOURCE = 0;
    static constexpr uint16_t TYPE_RANGE = 1;

    static constexpr int NUM_ENTRIES = 256;
    static constexpr uint16_t SHADOW_ENTRY = 1;
    static constexpr uint32_t CLEAR_RGBQUAD = COLOR_KEY;
    static constexpr uint8_t NO_TINT = 0xFF;

    static constexpr int NUM_RANGES = 7;
    static constexpr int RANGE_SIZE = 12;
    static constexpr int FIRST_RANGE_ENTRY = 4;
    // Where the blends of each two ranges begin, in a palette that mixes them.
    static constexpr int FIRST_MIXED_ENTRY = FIRST_RANGE_ENTRY + NUM_RANGES * RANGE_SIZE;
    static constexpr uint16_t RANGE_METAL = 0;
    static constexpr uint16_t RANGE_MINOR_CLOTH = 1;
    static constexpr uint16_t RANGE_MAIN_CLOTH = 2;
    static constexpr uint16_t RANGE_SKIN = 3;
    static constexpr uint16_t RANGE_LEATHER = 4;
    static constexpr uint16_t RANGE_ARMOR = 5;
    static constexpr uint16_t RANGE_HAIR = 6;

    static constexpr const char* GRADIENT_BITMAP = "MPALETTE";
    // Some of its rows.
    static constexpr uint8_t ICE = 71;
    static constexpr uint8_t STONE = 72;

    // RANGE_COLORS[row]: the colour (0x00BBGGRR) that stands for a row of the gradient bitmap "MPALETTE".
    struct RangeColors {
        uint32_t operator[](int row) const;
    };
    static constexpr RangeColors RANGE_COLORS{};

    struct Range {
        int first = 0;
        int length = 0;  // 0: the palette has no such range
    };

    // The part that cells share: they see every later change, and it outlives the palette for their sake.
    struct Table {
        std::array<tagRGBQUAD, NUM_ENTRIES> entries{};
        std::array<Range, NUM_RANGES> ranges{};
        bool mixesRanges = false;  // the entries behind the ranges are blends of each two of them
        uint32_t animationOffset = 0;

        void Assign(const tagRGBQUAD* colors, int count, uint16_t type);
    };

    explicit CVidPalette(uint16_t type = TYPE_RESOURCE);
    CVidPalette(const CVidPalette& other);
    CVidPalette& operator=(const CVidPalette& other);

    uint16_t GetType() const { return m_type; }
    const tagRGBQUAD* GetColorTable() const { return m_table->entries.data(); }
    int GetColorCount() const { return NUM_ENTRIES; }

    // Entries beyond `count` become black.
    void SetPalette(const tagRGBQUAD* colors, int count, uint16_t type);
    // Returns the colour that was there.
    uint32_t SetPaletteEntry(uint16_t index, uint32_t color);
    // Fills a range from row `value` of the gradient bitmap.
    void SetRange(uint16_t range, uint16_t value, const CVidBitmap& gradients);
    uint16_t GetRangeValue(uint16_t range) const { return range < NUM_RANGES ? m_rangeValues[range] : 0; }
    // Where this palette's pulses stand against the others'; 0 lets it pick at random when it first pulses.
    void SetAUCounter(uint32_t offset) { m_table->animationOffset = offset; }

    const std::shared_ptr<Table>& Share() const { return m_table; }

protected:
    std::shared_ptr<Table> m_table;

private:
    uint16_t m_type = TYPE_RESOURCE;
    std::array<uint16_t, NUM_RANGES> m_rangeValues{};
};

// Fills the entries behind the seven ranges of a range palette with blends of each two ranges.
void MixPaletteRanges(std::array<uint32_t, CVidPalette::NUM_ENTRIES>& pixels);

// A colour effect on one range of an image's palette, or on all of it.
struct PaletteAffect {
    static constexpr uint16_t TINT = 0;
    static constexpr uint16_t GLOW = 1;  // and every other kind but TINT and LIGHT, 3 among them
    static constexpr uint16_t LIGHT = 2;
    static constexpr int WHOLE_PALETTE = -1;

    uint16_t kind = TINT;
    int range = WHOLE_PALETTE;
    uint32_t color = RGB_WHITE;
    uint8_t period = 1;  // frames from nothing to full strength; 0 and 1 are steady

    bool Pulses() const { return period > 1; }
    // The steady affect that this one amounts to at an animation step.
    PaletteAffect At(uint32_t step) const;
    uint32_t Apply(uint32_t pixel) const;
};
