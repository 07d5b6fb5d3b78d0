// Wares in the conjurer's barrel for a fight with vermin:
// - the wand of the last breath takes whom it points at out of life at once, three times;
// - the wand of the leash makes whom it points at its user's to order for a minute, twice;
// - the scroll of warm flesh, read at someone turned to stone, gives him back his flesh and a breath of life;
// - the draught of the blink sets its drinker down beside one of the foes he sees, at once.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "vermin_bane.NAME" and "vermin_bane.NAME_about".
constexpr std::string_view TOPIC = "vermin_bane";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t BONE = Rgb(225, 220, 200);
constexpr uint32_t NIGHT = Rgb(30, 30, 50);
constexpr uint32_t LEATHER = Rgb(140, 90, 50);
constexpr uint32_t GOLD = Rgb(230, 190, 60);
constexpr uint32_t FLESH = Rgb(220, 160, 130);
constexpr uint32_t SKY = Rgb(150, 200, 250);

constexpr auto TIMED = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME);
constexpr auto PERMANENT = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT);

constexpr uint16_t LAST_BREATHS = 3;
constexpr int32_t PLAIN_DEATH = 0;  // of the deaths' kinds: no burning, freezing or bursting
constexpr uint16_t LEASHES = 2;
constexpr int32_t LEASHED_SECONDS = 60;
// Of the charms: the creature is its charmer's to order while the charm lasts.
constexpr int32_t CONTROLLED = 2;
constexpr uint16_t READING_RANGE = 20;

const ItemHeader WAND{.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 400, .weight = 1};
const ItemHeader SCROLL{
    .flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1};

ItemAbilityPlan AtACreature(uint16_t range, uint16_t charges, uint16_t depletion, Item_effect_st effect) {
    effect.targetType = ON_TARGET;
    return MagicalUse(ITEM_TARGET_CREATURE, range, 2, charges, depletion, effect);
}

}  // namespace

SAMPLE_TOPIC(VerminBane) {
    AddItem(sample, TOPIC, "wndend", Icon().Line({6, 26}, {22, 10}, 3, BONE).Ellipse({24, 8}, {4, 4}, NIGHT), WAND,
            {AtACreature(WAND_RANGE, LAST_BREATHS, Ability::DEPLETED_STAYS,
                         {.opcode = OPCODE_DEATH, .param2 = PLAIN_DEATH, .timing = PERMANENT})});
    AddItem(
        sample, TOPIC, "wndleas", Icon().Line({6, 26}, {22, 10}, 3, LEATHER).Ellipse({24, 8}, {4, 3}, GOLD), WAND,
        {AtACreature(
            WAND_RANGE, LEASHES, Ability::DEPLETED_STAYS,
            {.opcode = OPCODE_CHARM_ALTERNATE, .param2 = CONTROLLED, .timing = TIMED, .duration = LEASHED_SECONDS})});
    AddItem(sample, TOPIC, "scflesh", RolledScroll().Ellipse({16, 16}, {5, 5}, FLESH), SCROLL,
            {AtACreature(READING_RANGE, 1, Ability::DEPLETED_VANISHES,
                         {.opcode = OPCODE_STONE_TO_FLESH, .timing = PERMANENT})});
    AddPotion(sample, TOPIC, "potblnk", Flask(SKY).Line({12, 16}, {20, 24}, 1, BONE), 90,
              {{.opcode = OPCODE_RANDOM_PHASE, .targetType = ON_SELF, .timing = PERMANENT}});
}
