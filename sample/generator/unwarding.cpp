// Scrolls in the conjurer's barrel that take some of its reader's magic off him, read by him at himself:
// - the scroll of unwarding takes off every spell of abjuration, up to the ninth power, whoever laid it on, and leaves
//   the rest of his magic be; the message log tells of it by the school's line of rules/spells/mschool.2da;
// - the scroll of undoing takes off whatever the draught of many virtues gave him, and nothing else.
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
constexpr int32_t ABJURATION = 1;  // of the schools of magic, by their numbers in the rules
constexpr int32_t BOTH_LISTS = 0;  // of the removal by resource: what is worn and what is timed

// Read once by its reader at himself, with its one effect on him.
ItemAbilityPlan ReadAtHimself(Item_effect_st effect) {
    effect.targetType = ON_SELF;
    effect.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    return MagicalUse(ITEM_TARGET_USER, 0, 1, 1, Ability::DEPLETED_VANISHES, effect);
}

constexpr ItemHeader SCROLL{
    .flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1};

}  // namespace

SAMPLE_TOPIC(Unwarding) {
    AddItem(sample, TOPIC, "scunwrd",
            RolledScroll().Ellipse({16, 16}, {5, 5}, SLATE).Line({12, 12}, {20, 20}, 2, SILVER), SCROLL,
            {ReadAtHimself({.opcode = OPCODE_DISPEL_SCHOOL, .param1 = UP_TO_THE_NINTH_POWER, .param2 = ABJURATION})});
    AddItem(sample, TOPIC, "scundo",
            RolledScroll().Ellipse({16, 16}, {5, 5}, SILVER).Line({12, 20}, {20, 12}, 2, SLATE), SCROLL,
            {ReadAtHimself({.opcode = OPCODE_REMOVE_EFFECT_OF_RESOURCE, .param2 = BOTH_LISTS, .resource = "POTVIRT"})});
}
