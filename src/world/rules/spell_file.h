// The spell file.
#pragma once

#include "world/rules/ability_file.h"

// The initial values are those of a spell without a file.
struct SpellHeader {
    static constexpr std::string_view SIGNATURE = "SPL V1  ";

    enum Type : uint16_t { TYPE_WIZARD = 1, TYPE_PRIEST = 2, TYPE_INNATE = 4 };

    uint32_t name = UINT32_MAX;
    CResRef castingSound;
    uint32_t flags = 0;
    uint16_t type = 0;
    uint32_t notUsableBy = 0;
    uint16_t castingAnimation = 0;
    uint8_t school = 0;
    uint8_t secondaryType = 0;
    KitExclusions notUsableByKits;
    uint16_t level = 0;
    CResRef icon;
    uint32_t description = UINT32_MAX;

    static void Fields(auto& io, auto& self) {
        io(self.name, Padding{4}, self.castingSound, self.flags, self.type, self.notUsableBy, self.castingAnimation,
           Padding{1}, self.school, Padding{1}, self.secondaryType);
        for (auto& kits : self.notUsableByKits.bytes) io(Padding{1}, kits);
        io(Padding{4}, self.level, Padding{4}, self.icon, Padding{14}, self.description, Padding{16});
    }
};

// The spell as it is cast from some level on.
struct Spell_ability_st {
    // Where the ability is offered: in the spell books, or among the innate abilities.
    enum Location : uint8_t { LOCATION_NONE, LOCATION_SPELL = 2, LOCATION_INNATE = 4 };

    uint8_t flags = 0;
    uint8_t location = LOCATION_NONE;
    CResRef icon;
    uint8_t targetType = 0;
    uint8_t targetCount = 0;
    uint16_t range = 0;  // in search cells
    uint16_t minCasterLevel = 0;
    uint16_t castingSpeed = 0;
    EffectRange effects;
    uint16_t projectile = 0;

    static void Fields(auto& io, auto& self) {
        io(Padding{1}, self.flags, self.location, Padding{1}, self.icon, self.targetType, self.targetCount, self.range,
           self.minCasterLevel, self.castingSpeed, Padding{10}, self.effects, Padding{4}, self.projectile);
    }
};

class CResSpell : public CResAbilityFile<SpellHeader, Spell_ability_st> {
public:
    static constexpr int TYPE = RES_SPL;

    // Those of casting the spell, which lead the table of effects.
    int GetCastingEffectNo() const { return GetOwnEffectNo(); }
    const Item_effect_st* GetCastingEffect(int index) const { return GetOwnEffect(index); }
};
