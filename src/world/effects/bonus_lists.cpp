#include "world/effects/bonus_lists.h"

#include "foundation/containers.h"
#include "world/creature/stat_rules.h"

int32_t CSelectiveBonusList::GetBonus(const CAIObjectType& opponent) const {
    const auto* match = FindIf(*this, [&](const CSelectiveBonus& entry) { return opponent.OfType(entry.m_type); });
    return match ? match->m_bonus : 0;
}

void CSelectiveWeaponTypeList::OverrideWeaponType(const CAIObjectType& opponent, int32_t slot, int16_t itemType,
                                                  CWeaponIdentification& weapon) const {
    for (const CSelectiveWeaponType& entry : *this) {
        if (entry.m_slot != ANY_SLOT && entry.m_slot != slot) continue;
        if (entry.m_weapon.m_itemType != 0 && entry.m_weapon.m_itemType != itemType) continue;
        if (opponent.OfType(entry.m_type)) weapon += entry.m_weapon;
    }
}

bool CCriticalEntry::Matches(bool offHand, int32_t itemType, int32_t attackType, int32_t kind) const {
    return m_kind == kind && (m_itemType == 0 || m_itemType == itemType) &&
           (m_attackType == 0 || m_attackType == attackType) &&
           (m_slot == ANY_SLOT || IsOffHandSlot(m_slot) == offHand);
}
