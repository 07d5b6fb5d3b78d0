#include "video/ranged_palette.h"

#include <algorithm>

COVRangedPalette::COVRangedPalette() : CVidPalette(TYPE_RANGE) {
    m_table->mixesRanges = false;
    m_table->ranges = {};
}

void COVRangedPalette::DefineRanges(const AnimColorData& colors) {
    constexpr int FIRST_FREE_ENTRY = SHADOW_ENTRY + 1;
    m_table->ranges = {};
    int end = NUM_ENTRIES;
    for (const bool cycling : {false, true}) {
        const int length = cycling ? colors.cycleLibrary : colors.library;
        for (int slot = NUM_RANGES - 1; slot >= 0; --slot) {
            const uint8_t flags = colors.slotFlags[slot];
            if (!(flags & AnimColorData::SLOT_USED) || bool(flags & AnimColorData::SLOT_CYCLES) != cycling) continue;
            if (length <= 0 || length > end - FIRST_FREE_ENTRY) continue;
            end -= length;
            m_table->ranges[slot] = {end, length};
        }
    }
}

void COVRangedPalette::SetRange(uint16_t range, std::span<const tagRGBQUAD> colors) {
    if (!DefinesRange(range)) return;
    const auto [first, length] = m_table->ranges[range];
    std::copy_n(colors.begin(), std::min(colors.size(), size_t(length)), m_table->entries.begin() + first);
}

int COVRangedPalette::GetStaticCount() const {
    int count = NUM_ENTRIES;
    for (const Range& range : m_table->ranges) count -= range.length;
    return count;
}

void COVRangedPalette::SetStaticPart(const tagRGBQUAD* animationPalette) {
    if (animationPalette) std::copy_n(animationPalette, GetStaticCount(), m_table->entries.begin());
}
