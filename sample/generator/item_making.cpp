#include "generator/item_making.h"

#include "generator/item_icons.h"
#include "world/effects/effect_records.h"
#include "world/rules/item.h"
#include "world/rules/spell_file.h"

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

void AddSayingSpell(Sample& sample, const CString& name, const CString& textKey) {
    constexpr uint8_t SPELL_TARGET_CREATURE = 1;
    using Effect = CGameEffectBase;
    const Item_effect_st said{.opcode = OPCODE_DISPLAY_STRING,
                              .targetType = Effect::TARGET_BY_PROJECTILE,
                              .param1 = static_cast<int32_t>(sample.StrRef(textKey)),
                              .timing = Effect::EFFECTTYPE_PERMANENT};
    const SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_SPELL,
                                    .targetType = SPELL_TARGET_CREATURE,
                                    .minCasterLevel = 1,
                                    .projectile = PROJECTILE_INSTANT},
                                   {said}};
    sample.AddResource(
        name + ".spl",
        WriteSpell({.name = sample.StrRef(textKey), .type = SpellHeader::TYPE_INNATE, .level = 1}, {ability}));
}

Bytes WriteInnatePower(Sample& sample, const CString& textKey, const CString& icon, const SpellAbilityPlan& ability) {
    return WriteSpell({.name = sample.StrRef(textKey),
                       .type = SpellHeader::TYPE_INNATE,
                       .level = 1,
                       .icon = icon,
                       .description = sample.StrRef(textKey + "_about")},
                      {ability});
}

std::vector<Item_effect_st> SignsOfEveryWay(bool toTheParty) {
    using Effect = CGameEffectBase;
    constexpr int32_t SIGN_SECONDS = 60;
    constexpr int32_t REACHES_NO_ONE = 0;  // of the target types
    struct Way {
        int32_t targetType;
        int32_t sign;
    };
    constexpr Way TO_THE_PARTY{Effect::TARGET_PARTY, 101};
    constexpr Way WAYS[] = {
        {Effect::TARGET_CREATURE, 93},
        {Effect::TARGET_PROJECTILE_OR_CREATURE, 94},
        {Effect::TARGET_AREA, 95},
        {Effect::TARGET_AREA_BUT_PARTY, 96},
        {Effect::TARGET_OWN_SIDE, 97},
        {Effect::TARGET_OWN_KIND, 98},
        {Effect::TARGET_AREA_BUT_CREATURE, 99},
        {REACHES_NO_ONE, 100},
    };
    std::vector<Item_effect_st> signs;
    const auto add = [&signs](const Way& way) {
        signs.push_back({.opcode = OPCODE_PORTRAIT_ICON,
                         .targetType = static_cast<uint8_t>(way.targetType),
                         .param2 = way.sign,
                         .timing = Effect::EFFECTTYPE_TIME,
                         .duration = SIGN_SECONDS});
    };
    for (const Way& way : WAYS) {
        add(way);
        // The party's comes after the missile's, where the halo has always had it.
        if (toTheParty && way.sign == 94) add(TO_THE_PARTY);
    }
    return signs;
}
