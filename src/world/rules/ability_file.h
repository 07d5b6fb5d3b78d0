// What item files and spell files have in common: a header, a table of abilities, and one table of effects that the
// file and its abilities share.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "foundation/containers.h"
#include "res/res.h"
#include "world/effects/effect_records.h"

// An ability's share of the table of effects.
struct EffectRange {
    uint16_t count = 0;
    uint16_t first = 0;

    static void Fields(auto& io, auto& self) { io(self.count, self.first); }
};

// Follows the header.
struct AbilityFileTables {
    uint32_t abilityOffset = 0;
    uint16_t abilityCount = 0;
    uint32_t effectOffset = 0;
    uint16_t ownEffectCount = 0;  // they always lead the table, whatever the word before this one says

    static void Fields(auto& io, auto& self) {
        io(self.abilityOffset, self.abilityCount, self.effectOffset, Padding{2}, self.ownEffectCount);
    }
};

// The kits that may not use the thing. Its bytes lie scattered among other fields, the highest first.
struct KitExclusions {
    std::array<uint8_t, 4> bytes{};

    uint32_t Mask() const { return uint32_t{bytes[0]} << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]; }
};

// Abilities and effects stay where they are until the resource is parsed anew.
template <class Header, class Ability>
class CResAbilityFile : public CRes {
public:
    const Header& GetHeader() const { return m_header; }
    int GetAbilityNo() const { return static_cast<int>(m_abilities.size()); }
    const Ability* GetAbility(int index) const { return ElementAt(m_abilities, index); }

    // Those of wearing the item, or of casting the spell.
    std::span<const Item_effect_st> GetOwnEffects() const { return EffectsIn(m_ownEffects); }
    std::span<const Item_effect_st> GetAbilityEffects(int index) const {
        return IsIndexOf(m_abilities, index) ? EffectsIn(m_abilities[index].effects) : EffectsIn({});
    }
    // One at a time: a count of 0, and null, outside the tables.
    int GetAbilityEffectNo(int ability) const { return static_cast<int>(GetAbilityEffects(ability).size()); }
    const Item_effect_st* GetAbilityEffect(int ability, int index) const {
        const auto effects = GetAbilityEffects(ability);
        return IsIndexOf(effects, index) ? &effects[index] : nullptr;
    }
    // -1 until the file has passed its check.
    int GetOwnEffectNo() const { return IsParsed() ? static_cast<int>(GetOwnEffects().size()) : -1; }
    const Item_effect_st* GetOwnEffect(int index) const {
        const auto effects = GetOwnEffects();
        return IsIndexOf(effects, index) ? &effects[index] : nullptr;
    }

protected:
    bool Parse(std::span<uint8_t> data) override {
        ByteReader reader(data);
        AbilityFileTables tables;
        if (reader.ReadText(Header::SIGNATURE.size()) != Header::SIGNATURE || !reader(m_header, tables)) return false;

        m_abilities = reader.ReadRecordsAt<Ability>(tables.abilityOffset, tables.abilityCount);
        m_ownEffects = {.count = tables.ownEffectCount};
        int effectCount = m_ownEffects.count;
        for (const Ability& ability : m_abilities) {
            const auto [count, first] = ability.effects;
            if (count > 0) effectCount = std::max(effectCount, first + count);
        }
        m_effects = reader.ReadRecordsAt<Item_effect_st>(tables.effectOffset, effectCount);
        if (reader.Ok()) return true;

        m_abilities.clear();
        m_ownEffects = {};
        return false;
    }

    Header m_header;

private:
    std::span<const Item_effect_st> EffectsIn(EffectRange range) const {
        return std::span(m_effects).subspan(range.count > 0 ? range.first : 0, range.count);
    }

    std::vector<Ability> m_abilities;
    std::vector<Item_effect_st> m_effects;
    EffectRange m_ownEffects;
};
