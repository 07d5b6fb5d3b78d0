#include "writers/item_writers.h"

namespace {

template <class Header, class Ability>
Bytes WriteAbilityFile(const Header& header, const std::vector<AbilityPlan<Ability>>& abilities,
                       std::vector<Item_effect_st> effects) {
    ByteWriter writer;
    writer.WriteText(Header::SIGNATURE);
    writer(header);

    AbilityFileTables tables{.abilityOffset = writer.Position() + WireSize<AbilityFileTables>(),
                             .abilityCount = static_cast<uint16_t>(abilities.size()),
                             .ownEffectCount = static_cast<uint16_t>(effects.size())};
    tables.effectOffset = tables.abilityOffset + tables.abilityCount * WireSize<Ability>();
    writer(tables);

    for (auto [record, own] : abilities) {
        record.effects = {static_cast<uint16_t>(own.size()), static_cast<uint16_t>(effects.size())};
        effects.insert(effects.end(), own.begin(), own.end());
        writer(record);
    }
    writer.WriteRecords(effects);
    return writer.Take();
}

}  // namespace

Bytes WriteItem(const ItemHeader& header, const std::vector<ItemAbilityPlan>& abilities,
                const std::vector<Item_effect_st>& equippingEffects) {
    return WriteAbilityFile(header, abilities, equippingEffects);
}

Bytes WriteSpell(const SpellHeader& header, const std::vector<SpellAbilityPlan>& abilities,
                 const std::vector<Item_effect_st>& castingEffects) {
    return WriteAbilityFile(header, abilities, castingEffects);
}
