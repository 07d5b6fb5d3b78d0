// Scrolls in the conjurer's barrel read at someone nearby, that set him going whether he will or not:
// - the scroll of dread sends him running from its reader for six seconds, and he heeds nothing else meanwhile;
// - the scroll of the goad sets him at its reader for six seconds, running up with his deadliest weapon in hand.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "goads.NAME" and "goads.NAME_about".
constexpr std::string_view TOPIC = "goads";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t PALE = Rgb(200, 200, 230);
constexpr uint32_t EMBER = Rgb(220, 90, 30);
constexpr uint32_t INK = Rgb(30, 22, 18);

constexpr uint16_t READING_RANGE = 20;
constexpr auto TIMED = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME);
constexpr int32_t GOADED_SECONDS = 6;

// The dread spares whoever is of the allegiance that it names, and none is of this one but the absent.
constexpr int32_t BY_ALLEGIANCE = 0;
constexpr int32_t SPARES_NOBODY = 255;
// It sends him off on foot, and keeps him in the area.
constexpr int32_t RUN_AWAY_AND_STAY = 0;

const ItemHeader SCROLL{
    .flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 120, .maxStack = 5, .weight = 1};

void AddScrollAtACreature(Sample& sample, const char* name, const Canvas& icon, Item_effect_st effect) {
    effect.targetType = ON_TARGET;
    AddItem(sample, TOPIC, name, icon, SCROLL,
            {MagicalUse(ITEM_TARGET_CREATURE, READING_RANGE, 1, 1, Ability::DEPLETED_VANISHES, effect)});
}

}  // namespace

SAMPLE_TOPIC(Goads) {
    AddScrollAtACreature(sample, "scdread",
                         RolledScroll().Ellipse({16, 16}, {5, 5}, PALE).Ellipse({16, 16}, {2, 2}, INK),
                         {.opcode = OPCODE_RETREAT_FROM,
                          .param1 = SPARES_NOBODY,
                          .param2 = BY_ALLEGIANCE,
                          .timing = TIMED,
                          .duration = GOADED_SECONDS,
                          .special = RUN_AWAY_AND_STAY});
    AddScrollAtACreature(sample, "scgoad",
                         RolledScroll().Ellipse({16, 16}, {5, 5}, EMBER).Line({13, 19}, {19, 13}, 1, INK),
                         {.opcode = OPCODE_INCITE_RUNNING_ATTACK, .timing = TIMED, .duration = GOADED_SECONDS});
}
