// The one way the sample's topics write an item: its texts go by the topic and the item's name, and its icon, drawn
// here, by the name alone.
#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

// The values that most of the sample's magic items use: an ability used on a creature or on its user, an effect on
// its user or on whoever it lands on, the projectile that arrives at once, and how far a wand reaches.
inline constexpr uint8_t ITEM_TARGET_CREATURE = 1;
inline constexpr uint8_t ITEM_TARGET_USER = 5;
inline constexpr uint8_t ON_SELF = 1;
inline constexpr uint8_t ON_TARGET = 2;
inline constexpr uint16_t PROJECTILE_INSTANT = 1;
inline constexpr uint16_t WAND_RANGE = 20;

// An effect on its user (ON_SELF) or on whoever it lands on (ON_TARGET): one that works at once and stays, and one
// that lasts so many seconds.
inline Item_effect_st EffectAtOnce(uint8_t on, uint16_t opcode, int32_t param1 = 0, int32_t param2 = 0,
                                   const char* resource = "") {
    return {.opcode = opcode,
            .targetType = on,
            .param1 = param1,
            .param2 = param2,
            .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
            .resource = resource};
}

inline Item_effect_st EffectForAWhile(uint8_t on, uint16_t opcode, int32_t param1, int32_t param2, int32_t seconds,
                                      const char* resource = "") {
    return {.opcode = opcode,
            .targetType = on,
            .param1 = param1,
            .param2 = param2,
            .timing = CGameEffectBase::EFFECTTYPE_TIME,
            .duration = seconds,
            .resource = resource};
}

// Any effect, turned on the one who drinks the draught or reads the scroll.
inline Item_effect_st OnTheDrinker(Item_effect_st effect) {
    effect.targetType = ON_SELF;
    return effect;
}

// A magical use whose effects arrive at once: read, drunk or pointed within that range, as often as its charges allow,
// the item vanishing or staying when they are spent.
inline ItemAbilityPlan MagicalUse(uint8_t target, uint16_t range, uint8_t speed, uint16_t charges, uint16_t depletion,
                                  std::vector<Item_effect_st> effects) {
    return {{.attackType = Item_ability_st::ATTACK_MAGICAL,
             .usage = Item_ability_st::USAGE_ITEM,
             .targetType = target,
             .range = range,
             .speed = speed,
             .maxCharges = charges,
             .depletion = depletion,
             .projectile = PROJECTILE_INSTANT},
            std::move(effects)};
}

inline ItemAbilityPlan MagicalUse(uint8_t target, uint16_t range, uint8_t speed, uint16_t charges, uint16_t depletion,
                                  const Item_effect_st& effect) {
    return MagicalUse(target, range, speed, charges, depletion, std::vector<Item_effect_st>{effect});
}

// A wand's harmful bolt of evocation, pointed at a creature within reach and flying as a wand's bolt does; the wand
// stays when its charges are spent.
inline Item_ability_st HarmfulWandBolt(uint16_t charges) {
    constexpr uint8_t EVOCATION = 6;  // of the schools of magic, by their numbers in the rules
    constexpr uint8_t HARMFUL = 10;   // the secondary type of magic that deals harm
    constexpr uint16_t WAND_BOLT = 3;
    return {.attackType = Item_ability_st::ATTACK_MAGICAL,
            .usage = Item_ability_st::USAGE_ITEM,
            .targetType = ITEM_TARGET_CREATURE,
            .range = WAND_RANGE,
            .speed = 1,
            .school = EVOCATION,
            .secondaryType = HARMFUL,
            .maxCharges = charges,
            .depletion = Item_ability_st::DEPLETED_STAYS,
            .projectile = WAND_BOLT};
}

// The texts are "TOPIC.NAME" and "TOPIC.NAME_about"; an item with lore to tell goes by "TOPIC.NAME_unknown" and
// "TOPIC.NAME_unknown_about" until it is identified. Its icon and its picture are "iNAME", in the slot and in every
// ability. Everything but a fist can be picked up.
void AddItem(Sample& sample, std::string_view topic, const CString& name, const Canvas& icon, ItemHeader header,
             std::vector<ItemAbilityPlan> abilities = {}, const std::vector<Item_effect_st>& whileWorn = {});

// A magical draught, five to a stack, whose one use its holder drinks, to work at once; the flask goes with it. On the
// ground its icon shows where it lies.
void AddPotion(Sample& sample, std::string_view topic, const CString& name, const Canvas& icon, uint32_t price,
               std::vector<Item_effect_st> effects);

// One row of a draught that betters its drinker for a while: what it changes, and how much is added to it.
struct StatChange {
    Opcode opcode;
    int32_t amount;
};

// A draught's effects: each row added to its drinker for that many seconds.
std::vector<Item_effect_st> ForAWhile(std::span<const StatChange> rows, int32_t seconds);

// An innate spell of one effect on whom it is cast at, which shows the text of that key over him; the spell is named
// by the same text.
void AddSayingSpell(Sample& sample, const CString& name, const CString& textKey);

// An innate power of the first level with its icon and one ability, named and described by the texts of that key and
// of the key with "_about".
Bytes WriteInnatePower(Sample& sample, const CString& textKey, const CString& icon, const SpellAbilityPlan& ability);

// A spell's signs, one mark on the portrait of whoever it reaches for a minute by each way that an effect may go: to
// the creature, by the missile or the creature, to the whole area, to the area but the party, to the caster's side,
// to his kind, to the area but the creature, and to no one, with marks 93 to 100; and with `toTheParty`, mark 101 to
// the party as well.
std::vector<Item_effect_st> SignsOfEveryWay(bool toTheParty);
