// A view of one spell's file, cheap enough to make for a single question. A spell that is missing or damaged has no
// abilities and no effects, -1 for its texts and 0 for the rest.
#pragma once

#include <memory>

#include "res/res_helper.h"
#include "world/rules/spell_file.h"

class CGameEffect;
class CGameObject;
class CGameSprite;

class CSpell {
public:
    CSpell() = default;
    explicit CSpell(const CResRef& name) : m_file(name) {}

    // Empty when there is no such spell.
    const CResRef& GetResRef() const { return m_file.GetResRef(); }
    bool Demand() const { return m_file.Demand() != nullptr; }

    uint16_t GetLevel() const { return Header().level; }
    uint16_t GetCasterType() const { return Header().type; }
    uint8_t GetSchool() const { return Header().school; }
    uint8_t GetSecondaryType() const { return Header().secondaryType; }
    uint32_t GetNotUsableBy() const { return Header().notUsableBy; }
    uint32_t GetNotUsableBy2() const { return Header().notUsableByKits.Mask(); }
    uint32_t GetGenericName() const { return Header().name; }
    uint32_t GetDescription() const { return Header().description; }
    uint32_t GetItemFlags() const { return Header().flags; }
    uint16_t GetAnimationType() const { return Header().castingAnimation; }
    CResRef GetCastingSound() const { return Header().castingSound; }
    CResRef GetIcon() const { return Header().icon; }

    int GetAbilityCount() const { return File().GetAbilityNo(); }
    const Spell_ability_st* GetAbility(int index) const { return File().GetAbility(index); }
    // The ability that a caster of that level uses; -1 when even the first asks for more.
    int GetAbilityForLevel(int casterLevel) const;

    // Both are null past the last effect. The caster may be null.
    std::unique_ptr<CGameEffect> GetAbilityEffect(int ability, int index, CGameObject* caster) const;
    std::unique_ptr<CGameEffect> GetCastingEffect(int index) const;
    int GetCastingEffectNo() const { return static_cast<int>(File().GetOwnEffects().size()); }

private:
    const CResSpell& File() const { return m_file.DemandResOrBlank(); }
    const SpellHeader& Header() const { return File().GetHeader(); }

    CResHelper<CResSpell> m_file;
};

// A specialist's own school is harder to save against, be it from a spell or from an item.
void ApplySpecialistBonus(CGameEffect& effect, const CGameSprite& caster);
