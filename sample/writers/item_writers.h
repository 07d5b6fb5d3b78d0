// Writers of item and spell files. WriteStore is the engine's own, in world/rules/store_file.h.
#pragma once

#include "world/rules/item_file.h"
#include "world/rules/spell_file.h"

// The writers fill in where the effects lie.
template <class Ability>
struct AbilityPlan {
    Ability record;
    std::vector<Item_effect_st> effects;
};
using ItemAbilityPlan = AbilityPlan<Item_ability_st>;
using SpellAbilityPlan = AbilityPlan<Spell_ability_st>;

Bytes WriteItem(const ItemHeader& header, const std::vector<ItemAbilityPlan>& abilities = {},
                const std::vector<Item_effect_st>& equippingEffects = {});
Bytes WriteSpell(const SpellHeader& header, const std::vector<SpellAbilityPlan>& abilities = {},
                 const std::vector<Item_effect_st>& castingEffects = {});
