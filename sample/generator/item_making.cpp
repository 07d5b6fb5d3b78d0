#include "generator/item_making.h"

#include "generator/item_icons.h"
#include "world/effects/effect_records.h"
#include "world/rules/item.h"

void AddItem(Sample& sample, std::string_view topic, const CString& name, const Canvas& icon, ItemHeader header,
             std::vector<ItemAbilityPlan> abilities, const std::vector<Item_effect_st>& whileWorn) {
    const CString text = CString(topic) + "." + name;
    const CString atFirst = header.lore == 0 ? text : text + "_unknown";
    header.name = sample.StrRef(atFirst);
    header.description = sample.StrRef(atFirst + "_about");
    header.identifiedName = sample.StrRef(text);
    header.identifiedDescription = sample.StrRef(text + "_about");
    header.icon = header.picture = "i" + name;
    if (header.type != ITEM_FIST) header.flags |= ItemHeader::FLAG_MOVABLE;
    for (ItemAbilityPlan& ability : abilities) ability.record.icon = header.icon;

    AddIcon(sample, "i" + name, icon);
    sample.AddResource(name + ".itm", WriteItem(header, abilities, whileWorn));
}

void AddPotion(Sample& sample, std::string_view topic, const CString& name, const Canvas& icon, uint32_t price,
               std::vector<Item_effect_st> effects) {
    const ItemAbilityPlan drink{{.attackType = Item_ability_st::ATTACK_MAGICAL,
                                 .usage = Item_ability_st::USAGE_ITEM,
                                 .targetType = ITEM_TARGET_USER,
                                 .maxCharges = 1,
                                 .depletion = Item_ability_st::DEPLETED_VANISHES,
                                 .projectile = PROJECTILE_INSTANT},
                                std::move(effects)};
    AddItem(sample, topic, name, icon,
            {.flags = ItemHeader::FLAG_MAGICAL,
             .type = ITEM_POTION,
             .price = price,
             .maxStack = 5,
             .groundIcon = "i" + name,
             .weight = 1},
            {drink});
}

std::vector<Item_effect_st> ForAWhile(std::span<const StatChange> rows, int32_t seconds) {
    constexpr int32_t BY_INCREMENT = 0;
    std::vector<Item_effect_st> effects;
    for (const auto& [opcode, amount] : rows) {
        effects.push_back({.opcode = opcode,
                           .targetType = ON_SELF,
                           .param1 = amount,
                           .param2 = BY_INCREMENT,
                           .timing = CGameEffectBase::EFFECTTYPE_TIME,
                           .duration = seconds});
    }
    return effects;
}
