// The lists through which effects change how a creature fights. Like the immunities, they last for one rebuild.
#pragma once

#include <cstdint>

#include "world/effects/effect.h"
#include "world/effects/value_list.h"
#include "world/effects/weapon_identification.h"
#include "world/script/object_type.h"

inline constexpr int32_t ANY_SLOT = -1;

struct CSelectiveBonus {
    CAIObjectType m_type;
    int32_t m_bonus = 0;
};

struct CSelectiveBonusList : CValueList<CSelectiveBonus> {
    // Of the first entry that matches: bonuses against one kind of creature do not add up.
    int32_t GetBonus(const CAIObjectType& opponent) const;
};

// What the weapon in a slot also counts as against a kind of opponent.
struct CSelectiveWeaponType {
    int32_t m_slot = ANY_SLOT;
    CAIObjectType m_type;
    CWeaponIdentification m_weapon;
};

struct CSelectiveWeaponTypeList : CValueList<CSelectiveWeaponType> {
    // Merges every entry that matches into the weapon, in order.
    void OverrideWeaponType(const CAIObjectType& opponent, int32_t slot, int16_t itemType,
                            CWeaponIdentification& weapon) const;
};

// The effects that a creature's hits deliver.
using CApplyEffectList = CValueList<COwnedEffect>;

// Either widens the range of critical rolls or casts a spell on one.
struct CCriticalEntry {
    enum Kind : int32_t { HIT = 0, MISS = 1 };

    CResRef m_spell;
    int32_t m_kind = HIT;
    int32_t m_slot = ANY_SLOT;  // only the hand that the slot belongs to counts
    int32_t m_attackType = 0;   // 0 for any
    int32_t m_itemType = 0;     // 0 for any
    int32_t m_bonus = 0;

    bool Matches(bool offHand, int32_t itemType, int32_t attackType, int32_t kind) const;
};

using CCriticalEntryList = CValueList<CCriticalEntry>;
