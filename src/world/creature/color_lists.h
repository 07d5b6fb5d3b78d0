// The colours that effects lay over a creature's own. Records apply front to back, so a later one wins.
#pragma once

#include <cstdint>

#include "world/effects/value_list.h"

class CGameSprite;

// Replaces the gradient of one of the animation's colour ranges.
struct CColorRange {
    uint8_t m_range = 0;  // the palette (body, weapon, shield, helmet) in the high nibble, the range in the low
    uint8_t m_color = 0;

    bool operator==(const CColorRange&) const = default;

    static void Fields(auto& io, auto& self) { io(self.m_range, self.m_color); }
};

struct CColorRanges : CRecordList<CColorRange> {
    // Gives the animation the creature's seven stored colours, and then these.
    void Apply(CGameSprite* sprite) const;
};

// A tint, glow or light over one range.
struct CColorEffect {
    uint8_t m_effectType = 255;
    uint8_t m_range = 0;
    uint32_t m_color = 0;        // 0x00BBGGRR
    uint8_t m_periodLength = 1;  // 1 for a steady colour

    bool operator==(const CColorEffect&) const = default;

    static void Fields(auto& io, auto& self) {
        io(self.m_effectType, self.m_range, Padding{2}, self.m_color, self.m_periodLength, Padding{3});
    }
};

struct CColorEffects : CRecordList<CColorEffect> {
    // Clears all colour effects of the animation, and sets these.
    void Apply(CGameSprite* sprite) const;
};
