// A scroll in the conjurer's barrel that is read at a thing rather than at a creature: the scroll of the startled nest
// starts a hare or a fox, as chance draws it from the strays' table, out of the door or the chest it is read at, for a
// minute.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

// The texts are "nest.NAME" and "nest.NAME_about".
constexpr std::string_view TOPIC = "nest";

using Ability = Item_ability_st;

constexpr uint32_t STRAW = Rgb(214, 190, 120);
constexpr uint32_t EGG = Rgb(240, 236, 220);

constexpr uint16_t READING_RANGE = 20;
constexpr int32_t ONE_BEAST = 1;
constexpr int32_t STARTLED_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(Nest) {
    const Item_effect_st startled{.opcode = OPCODE_RANDOM_SUMMON,
                                  .targetType = ON_TARGET,
                                  .param1 = ONE_BEAST,
                                  .timing = CGameEffectBase::EFFECTTYPE_TIME,
                                  .duration = STARTLED_SECONDS,
                                  .resource = "STRAYS"};
    AddItem(sample, TOPIC, "efnest", RolledScroll().Ellipse({16, 17}, {6, 3}, STRAW).Ellipse({16, 16}, {2, 2}, EGG),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 90, .maxStack = 5, .weight = 1},
            {MagicalUse(ITEM_TARGET_CREATURE, READING_RANGE, 2, 1, Ability::DEPLETED_VANISHES, startled)});
}
