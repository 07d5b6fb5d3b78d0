// Draughts and a scroll in the conjurer's barrel that bind one fate to another, or undo a death, or spoil a spell:
// - the draught of the bound fate: when its drinker dies, the one who leads the party pays for it, one of his
//   constitution and two of his most hit points for good, and wounds as deep as the dead one's most hit points;
// - the draught of the gathered souls: each of the party who lies dead rises again beside the leader;
// - the scroll of the fair exchange: its reader and the one it is read at trade their hit points, if he has fewer;
// - the draught of the addled mind: for half a minute each spell its drinker casts from her book fails.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "fates.NAME" and "fates.NAME_about".
constexpr std::string_view TOPIC = "fates";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t ASH = Rgb(120, 116, 110);
constexpr uint32_t RED = Rgb(190, 30, 30);
constexpr uint32_t DAWN = Rgb(240, 214, 150);
constexpr uint32_t WHITE = Rgb(236, 236, 230);
constexpr uint32_t MUD = Rgb(110, 96, 70);
constexpr uint32_t VIOLET = Rgb(150, 90, 180);

constexpr int32_t BOUND_HIT_POINTS = -2;
// The spell failure's kinds: of the spells of a mage's book.
constexpr int32_t MAGE_SPELLS = 0;
constexpr int32_t ALWAYS_FAILS = 100;
constexpr int32_t ADDLED_SECONDS = 30;
constexpr uint16_t READING_RANGE = 20;

}  // namespace

SAMPLE_TOPIC(Fates) {
    // Of a death's undoing of its bearer's effects, only that of this timing outlives it, to act on the death.
    const Item_effect_st bound{.opcode = OPCODE_HIT_POINTS_ON_DEATH,
                               .targetType = ON_SELF,
                               .param1 = BOUND_HIT_POINTS,
                               .timing = Effect::EFFECTTYPE_MORETHANPERMANENT};
    AddPotion(sample, TOPIC, "potbond", Flask(ASH).Line({11, 21}, {21, 21}, 2, RED), 90, {bound});

    const Item_effect_st gathered{
        .opcode = OPCODE_RESURRECT_PARTY, .targetType = ON_SELF, .timing = Effect::EFFECTTYPE_PERMANENT};
    AddPotion(sample, TOPIC, "potsoul", Flask(DAWN).Ellipse({16, 21}, {4, 4}, WHITE), 400, {gathered});

    const Item_effect_st exchange{
        .opcode = OPCODE_SWAP_HIT_POINTS, .targetType = ON_TARGET, .timing = Effect::EFFECTTYPE_PERMANENT};
    AddItem(sample, TOPIC, "scxchg", RolledScroll().Line({10, 12}, {22, 20}, 1, RED).Line({10, 20}, {22, 12}, 1, RED),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1},
            {MagicalUse(ITEM_TARGET_CREATURE, READING_RANGE, 2, 1, Ability::DEPLETED_VANISHES, exchange)});

    const Item_effect_st addled{.opcode = OPCODE_CASTING_FAILURE,
                                .targetType = ON_SELF,
                                .param1 = ALWAYS_FAILS,
                                .param2 = MAGE_SPELLS,
                                .timing = Effect::EFFECTTYPE_TIME,
                                .duration = ADDLED_SECONDS};
    AddPotion(sample, TOPIC, "potaddl",
              Flask(MUD).Line({12, 18}, {20, 24}, 1, VIOLET).Line({12, 24}, {20, 18}, 1, VIOLET), 90, {addled});
}
