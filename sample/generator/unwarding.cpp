// Scrolls in the conjurer's barrel that take some of its reader's magic off him, read by him at himself:
// - the scroll of unwarding takes off every spell of abjuration, up to the ninth power, whoever laid it on, and leaves
//   the rest of his magic be; the message log tells of it by the school's line of rules/spells/mschool.2da;
// - the scroll of undoing takes off whatever the draught of many virtues gave him, and nothing else;
// - the scroll of lesser unwarding takes off only the strongest of his spells of abjuration, all that its one source
//   gave, and the scroll of loosening only the strongest of his specific protections, of whatever school; the scroll
//   of unshielding takes off every specific protection. The log tells of them by the lines of rules/spells/mschool.2da
//   and rules/spells/msectype.2da.
// Two draughts lay wards to take off: a frost ward of abjuration, weaker than the mage's fire ward, and a spark ward
// of alteration, stronger than both, each a specific protection as the fire ward is.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "unwarding.NAME" and "unwarding.NAME_about".
constexpr std::string_view TOPIC = "unwarding";

using Ability = Item_ability_st;

constexpr uint32_t SILVER = Rgb(200, 205, 215);
constexpr uint32_t SLATE = Rgb(70, 80, 100);

constexpr int32_t UP_TO_THE_NINTH_POWER = 9;
constexpr uint8_t ABJURATION = 1;  // of the schools of magic, by their numbers in the rules
constexpr int32_t BOTH_LISTS = 0;  // of the removal by resource: what is worn and what is timed
constexpr uint8_t ALTERATION = 8;
constexpr int32_t SPECIFIC_PROTECTIONS = 2;  // of the secondary types, by their numbers in the rules

constexpr uint32_t FROST = Rgb(170, 220, 250);
constexpr uint32_t SPARK = Rgb(250, 240, 120);

// Half of the harm of its kind is kept off for two minutes, by a ward of that power: the mage's fire ward is of 2.
constexpr int32_t WARD_RESISTANCE = 50;
constexpr int32_t WARD_SECONDS = 120;
constexpr uint8_t FROST_WARD_POWER = 1;
constexpr uint8_t SPARK_WARD_POWER = 3;

// Read once by its reader at himself, with its one effect on him.
ItemAbilityPlan ReadAtHimself(Item_effect_st effect) {
    effect.targetType = ON_SELF;
    effect.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    return MagicalUse(ITEM_TARGET_USER, 0, 1, 1, Ability::DEPLETED_VANISHES, effect);
}

constexpr ItemHeader SCROLL{
    .flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1};

// Drunk once, a ward of that school and power against one kind of harm, a specific protection.
ItemAbilityPlan WardDrunk(uint8_t school, uint16_t opcode, uint8_t power) {
    ItemAbilityPlan drink = MagicalUse(ITEM_TARGET_USER, 0, 1, 1, Ability::DEPLETED_VANISHES,
                                       {.opcode = opcode,
                                        .targetType = ON_SELF,
                                        .power = power,
                                        .param1 = WARD_RESISTANCE,
                                        .timing = CGameEffectBase::EFFECTTYPE_TIME,
                                        .duration = WARD_SECONDS});
    drink.record.school = school;
    drink.record.secondaryType = SPECIFIC_PROTECTIONS;
    return drink;
}

constexpr ItemHeader DRAUGHT{
    .flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_POTION, .price = 80, .maxStack = 5, .weight = 1};

}  // namespace

SAMPLE_TOPIC(Unwarding) {
    AddItem(sample, TOPIC, "scunwrd",
            RolledScroll().Ellipse({16, 16}, {5, 5}, SLATE).Line({12, 12}, {20, 20}, 2, SILVER), SCROLL,
            {ReadAtHimself({.opcode = OPCODE_DISPEL_SCHOOL, .param1 = UP_TO_THE_NINTH_POWER, .param2 = ABJURATION})});
    AddItem(sample, TOPIC, "scundo",
            RolledScroll().Ellipse({16, 16}, {5, 5}, SILVER).Line({12, 20}, {20, 12}, 2, SLATE), SCROLL,
            {ReadAtHimself({.opcode = OPCODE_REMOVE_EFFECT_OF_RESOURCE, .param2 = BOTH_LISTS, .resource = "POTVIRT"})});

    AddItem(
        sample, TOPIC, "scunwr1", RolledScroll().Ellipse({16, 16}, {3, 3}, SLATE).Line({12, 12}, {20, 20}, 2, SILVER),
        SCROLL,
        {ReadAtHimself({.opcode = OPCODE_DISPEL_SCHOOL_ONE, .param1 = UP_TO_THE_NINTH_POWER, .param2 = ABJURATION})});
    AddItem(sample, TOPIC, "scloose",
            RolledScroll().Ellipse({16, 16}, {3, 3}, SLATE).Line({12, 20}, {20, 12}, 2, FROST), SCROLL,
            {ReadAtHimself({.opcode = OPCODE_DISPEL_SECONDARY_TYPE_ONE,
                            .param1 = UP_TO_THE_NINTH_POWER,
                            .param2 = SPECIFIC_PROTECTIONS})});
    AddItem(sample, TOPIC, "scunshd",
            RolledScroll().Ellipse({16, 16}, {5, 5}, FROST).Line({12, 20}, {20, 12}, 2, SLATE), SCROLL,
            {ReadAtHimself({.opcode = OPCODE_DISPEL_SECONDARY_TYPE,
                            .param1 = UP_TO_THE_NINTH_POWER,
                            .param2 = SPECIFIC_PROTECTIONS})});
    AddItem(sample, TOPIC, "potfrow", Flask(FROST).Ellipse({16, 20}, {4, 2}, SILVER), DRAUGHT,
            {WardDrunk(ABJURATION, OPCODE_RESIST_COLD, FROST_WARD_POWER)});
    AddItem(sample, TOPIC, "potspkw", Flask(SPARK).Line({12, 22}, {20, 16}, 2, SILVER), DRAUGHT,
            {WardDrunk(ALTERATION, OPCODE_RESIST_ELECTRICITY, SPARK_WARD_POWER)});
}
