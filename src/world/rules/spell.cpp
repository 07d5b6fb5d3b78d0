#include "world/rules/spell.h"

#include "world/creature/sprite.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t SPECIALIST_SAVE_PENALTY = 2;

}  // namespace

void ApplySpecialistBonus(CGameEffect& effect, const CGameSprite& caster) {
    // A kit with no school maps to 0, as do the effects of no school: without the guard every caster who is no
    // specialist would make each of those effects 2 harder to save against.
    const uint8_t school = CRuleTables::MapCharacterSpecializationToSchool(caster.m_baseStats.GetKit());
    if (school == 0 || school != effect.m_school) return;
    effect.m_saveBonus = std::max(effect.m_saveBonus, INT32_MIN + SPECIALIST_SAVE_PENALTY) - SPECIALIST_SAVE_PENALTY;
}

int CSpell::GetAbilityForLevel(int casterLevel) const {
    int next = 0;
    while (next < GetAbilityCount() && GetAbility(next)->minCasterLevel <= casterLevel) ++next;
    return next - 1;
}

std::unique_ptr<CGameEffect> CSpell::GetAbilityEffect(int ability, int index, CGameObject* caster) const {
    const Item_effect_st* record = File().GetAbilityEffect(ability, index);
    if (!record) return nullptr;

    auto effect = CGameEffect::DecodeEffect(*record);
    effect->m_school = GetSchool();
    effect->m_secondaryType = GetSecondaryType();
    effect->m_sourceType = CGameEffect::SOURCE_SPELL;
    effect->m_sourceRes = GetResRef();
    // The spell whose casting made it, which the campaign's planes judge: a copy through the short record keeps no
    // source of its own.
    effect->m_parentSpell = GetResRef();
    effect->m_sourceFlags = static_cast<int32_t>(GetItemFlags());

    if (const CGameSprite* creature = ObjectAs<CGameSprite>(caster)) {
        ApplySpecialistBonus(*effect, *creature);
        effect->m_casterLevel = creature->GetCasterLevel(this, true);
    } else if (caster) {
        effect->m_casterLevel = 1;
    }
    return effect;
}

std::unique_ptr<CGameEffect> CSpell::GetCastingEffect(int index) const {
    const Item_effect_st* record = File().GetCastingEffect(index);
    return record ? CGameEffect::DecodeEffect(*record) : nullptr;
}
