#include "world/effects/weapon_identification.h"

#include <algorithm>

namespace {

// The item flags that an immunity can ask about. A mask's other bits mean nothing.
constexpr uint32_t COMPARED_FLAGS = 0x2 | 0x10 | 0x40 | 0x100 | 0x200;

}  // namespace

bool CWeaponIdentification::OfType(const CWeaponIdentification& pattern) const {
    if (pattern.m_itemType != 0 && pattern.m_itemType != m_itemType) return false;
    if ((m_flags ^ pattern.m_flags) & pattern.m_flagMask & COMPARED_FLAGS) return false;
    return m_enchantment <= pattern.m_enchantment;
}

CWeaponIdentification& CWeaponIdentification::operator+=(const CWeaponIdentification& other) {
    if (other.m_itemType != 0) {
        if (m_itemType != 0 && m_itemType != other.m_itemType) return *this;
        m_itemType = other.m_itemType;
    }
    m_flags |= other.m_flags;
    m_flagMask |= other.m_flagMask;
    m_enchantment = std::max(m_enchantment, other.m_enchantment);
    return *this;
}
