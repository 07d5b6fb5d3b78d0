// What a weapon counts as against immunities, and also the pattern of weapons that one immunity covers.
#pragma once

#include <cstdint>

#include "foundation/bytes.h"

struct CWeaponIdentification {
    static constexpr uint32_t ANY_ENCHANTMENT = 0xFFFFFFFF;

    int16_t m_itemType = 0;  // 0 for any
    uint32_t m_flags = 0;    // the item's flag word
    uint32_t m_flagMask = 0;
    uint32_t m_enchantment = 0;  // in a pattern, the highest covered

    // Whether this weapon falls under the pattern.
    bool OfType(const CWeaponIdentification& pattern) const;
    // Makes the weapon count as the other too, unless they are of different item types.
    CWeaponIdentification& operator+=(const CWeaponIdentification& other);
    bool operator==(const CWeaponIdentification&) const = default;

    static void Fields(auto& io, auto& self) {
        io(self.m_itemType, Padding{2}, self.m_flags, self.m_flagMask, self.m_enchantment);
    }
};
