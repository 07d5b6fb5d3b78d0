#include "video/palette.h"

#include <algorithm>

#include "video/bitmap.h"

namespace {

// A gradient runs from light to dark; this column is light enough to read as text.
constexpr int REPRESENTATIVE_COLUMN = 4;
constexpr uint32_t UNKNOWN_RANGE_COLOR = 0xC0C0C0;

// A blend of two ranges leaves out the two lightest and the two darkest colours.
constexpr int MIX_SIZE = 8;
constexpr int MIX_SKIP = (CVidPalette::RANGE_SIZE - MIX_SIZE) / 2;

constexpr int FirstEntryOf(int range) { return CVidPalette::FIRST_RANGE_ENTRY + range * CVidPalette::RANGE_SIZE; }

}  // namespace

uint32_t CVidPalette::RangeColors::operator[](int row) const {
    tagRGBQUAD color;
    const bool found = CVidBitmap(GRADIENT_BITMAP).GetPixelColor(color, REPRESENTATIVE_COLUMN, row);
    return found ? color.ToColor() & RGB_MASK : UNKNOWN_RANGE_COLOR;
}

void CVidPalette::Table::Assign(const tagRGBQUAD* colors, int count, uint16_t type) {
    const auto rest = std::copy_n(colors, colors ? std::clamp(count, 0, NUM_ENTRIES) : 0, entries.begin());
    std::fill(rest, entries.end(), tagRGBQUAD());
    mixesRanges = type == TYPE_RANGE;
    for (int range = 0; range < NUM_RANGES; ++range) {
        ranges[range] = mixesRanges ? Range{FirstEntryOf(range), RANGE_SIZE} : Range{};
    }
}

CVidPalette::CVidPalette(uint16_t type) : m_table(std::make_shared<Table>()) {
    const auto clear = tagRGBQUAD::FromColor(CLEAR_RGBQUAD);
    SetPalette(&clear, 1, type);
}

CVidPalette::CVidPalette(const CVidPalette& other)
    : m_table(std::make_shared<Table>(*other.m_table)), m_type(other.m_type), m_rangeValues(other.m_rangeValues) {}

CVidPalette& CVidPalette::operator=(const CVidPalette& other) {
    *m_table = *other.m_table;
    m_type = other.m_type;
    m_rangeValues = other.m_rangeValues;
    return *this;
}

void CVidPalette::SetPalette(const tagRGBQUAD* colors, int count, uint16_t type) {
    m_type = type;
    m_table->Assign(colors, count, type);
}

uint32_t CVidPalette::SetPaletteEntry(uint16_t index, uint32_t color) {
    if (index >= NUM_ENTRIES) return 0;
    return std::exchange(m_table->entries[index], tagRGBQUAD::FromColor(color & RGB_MASK)).ToColor();
}

void CVidPalette::SetRange(uint16_t range, uint16_t value, const CVidBitmap& gradients) {
    if (range >= NUM_RANGES) return;
    m_rangeValues[range] = value;
    for (int i = 0; i < RANGE_SIZE; ++i) gradients.GetPixelColor(m_table->entries[FirstEntryOf(range) + i], i, value);
}

void MixPaletteRanges(std::array<uint32_t, CVidPalette::NUM_ENTRIES>& pixels) {
    int entry = FirstEntryOf(CVidPalette::NUM_RANGES);
    for (int a = 0; a < CVidPalette::NUM_RANGES; ++a) {
        for (int b = a + 1; b < CVidPalette::NUM_RANGES; ++b) {
            for (int i = MIX_SKIP; i < MIX_SKIP + MIX_SIZE; ++i) {
                pixels[entry++] = MixColors(pixels[FirstEntryOf(a) + i], pixels[FirstEntryOf(b) + i], 1, 2);
            }
        }
    }
}

PaletteAffect PaletteAffect::At(uint32_t step) const {
    if (!Pulses()) return *this;
    const int phase = int(step % (2u * period));
    const int strength = phase <= period ? phase : 2 * period - phase;
    return {kind, range, MixColors(kind == TINT ? RGB_WHITE : 0, color, strength, period)};
}

uint32_t PaletteAffect::Apply(uint32_t pixel) const {
    if (kind == TINT) return TintColor(pixel, color);

    // A light adds its colour. A glow adds in proportion to what is there, up to four times as much, and so keeps
    // the shading.
    constexpr int GLOW_GAIN = 3;
    const auto raise = [&](int level, int by) {
        return std::min(level + (kind == LIGHT ? by : ScaleLevel(BrightnessOf(pixel), by * GLOW_GAIN)), 255);
    };
    return MakeColor(raise(RedOf(pixel), RedOf(color)), raise(GreenOf(pixel), GreenOf(color)),
                     raise(BlueOf(pixel), BlueOf(color)), AlphaOf(pixel));
}
