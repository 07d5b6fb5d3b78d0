// The lists through which effects protect a creature or forbid it items. None outlives a rebuild of the statistics:
// a protection lasts exactly as long as the effect that keeps putting it here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "world/effects/effect.h"
#include "world/effects/value_list.h"
#include "world/effects/weapon_identification.h"
#include "world/script/object_type.h"

struct CIdList : CValueList<int32_t> {
    bool OnList(int32_t id) const;
};
using CImmunitiesProjectile = CIdList;
using CImmunitiesSchoolAndSecondary = CIdList;

// Templates: effects with one of their m_match flags set.
struct CImmunitiesEffect : CValueList<CGameEffect> {
    bool OnList(const CGameEffect& effect) const;
};

// The kinds of creature that cannot choose this one as a target.
struct CImmunitiesAIType : CValueList<CAIObjectType> {
    bool OnList(const CAIObjectType& creature) const;
    // Entry by entry, without regard to names and object functions.
    bool operator==(const CImmunitiesAIType& other) const;
};

struct CImmunitiesWeapon : CRecordList<CWeaponIdentification> {
    bool OnList(const CWeaponIdentification& weapon) const;
};

// ---- Spells

inline constexpr int32_t NO_MESSAGE = -1;

struct CImmunitySpell {
    CResRef m_spell;
    int32_t m_message = NO_MESSAGE;
    bool m_alsoNonSpell = false;  // stops effects of this name whose source is no spell, too
};

struct CImmunitiesSpellList : CValueList<CImmunitySpell> {
    const CImmunitySpell* FindRes(const CResRef& spell, bool nonSpell) const;
    bool OnList(const CResRef& spell, bool nonSpell) const { return FindRes(spell, nonSpell) != nullptr; }
};

// Protections that wear off do so in their effect's m_param1. What remains is only mirrored here.
struct CSchoolAndSecondaryDecrementing {
    int32_t m_id = 0;
    int32_t m_remaining = 0;
};

struct CImmunitiesSchoolAndSecondaryDecrementing : CValueList<CSchoolAndSecondaryDecrementing> {
    bool OnList(int32_t id) const;
};

struct CSpellLevelDecrementing {
    bool m_active = false;
    int32_t m_remaining = 0;
};

// Indexed by an effect's power, 0 to 9. That comes from a file: use ElementAt.
template <class Entry>
struct CSpellLevelTable : std::array<Entry, 10> {
    CSpellLevelTable() { ClearAll(); }
    void ClearAll() { this->fill({}); }
};
using CImmunitiesSpellLevel = CSpellLevelTable<bool>;
using CImmunitiesSpellLevelDecrementing = CSpellLevelTable<CSpellLevelDecrementing>;

// ---- Items, by name or by type

template <class Key>
struct CItemRestriction {
    Key m_item{};
    int32_t m_message = NO_MESSAGE;
    COwnedEffect m_effect;
};

template <class Key>
struct CItemRestrictionList : CValueList<CItemRestriction<Key>> {
    bool OnList(const Key& item) const { return Find(item) != nullptr; }
    // Gives the entry's message and a copy of its effect; NO_MESSAGE and null for an item that is not listed.
    bool OnList(const Key& item, int32_t& message, std::unique_ptr<CGameEffect>& effect) const;

private:
    const CItemRestriction<Key>* Find(const Key& item) const;
};

using CImmunitiesItemEquip = CItemRestriction<CResRef>;
using CImmunitiesItemTypeEquip = CItemRestriction<int32_t>;
using CImmunitiesItemEquipList = CItemRestrictionList<CResRef>;
using CImmunitiesItemTypeEquipList = CItemRestrictionList<int32_t>;
