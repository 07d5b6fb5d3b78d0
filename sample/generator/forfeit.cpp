// Draughts in the conjurer's barrel that take a thing of their drinker's away, or put another in its place:
// - the draught of the forfeit: the first ratcatcher's wand that its drinker carries crumbles to dust;
// - the draught of the lent blade: his second weapon is a throwing knife for ten seconds, and then the knife is gone,
//   and with it what he held there before.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "forfeit.NAME" and "forfeit.NAME_about".
constexpr std::string_view TOPIC = "forfeit";

using Effect = CGameEffectBase;

constexpr uint32_t ASH = Rgb(150, 146, 140);
constexpr uint32_t SOOT = Rgb(50, 46, 44);
constexpr uint32_t BRASS = Rgb(200, 170, 80);
constexpr uint32_t STEEL = Rgb(210, 214, 222);

constexpr int32_t LENT_SECONDS = 10;
// The effect names a slot of the equipment, which the slot table lays out in an order of its own: its weapons begin
// at 34, where the creature file keeps them from 33.
constexpr int32_t FIRST_WEAPON_OF_EQUIPMENT = 34;
constexpr int32_t SECOND_WEAPON = FIRST_WEAPON_OF_EQUIPMENT + 1;

}  // namespace

SAMPLE_TOPIC(Forfeit) {
    const Item_effect_st forfeit{.opcode = OPCODE_DESTROY_ITEM,
                                 .targetType = ON_SELF,
                                 .timing = Effect::EFFECTTYPE_PERMANENT,
                                 .resource = "RATBANE"};
    AddPotion(sample, TOPIC, "potforf", Flask(ASH).Line({13, 18}, {19, 24}, 2, SOOT), 40, {forfeit});
    const Item_effect_st lent{.opcode = OPCODE_REPLACE_ITEM,
                              .targetType = ON_SELF,
                              .param1 = SECOND_WEAPON,
                              .timing = Effect::EFFECTTYPE_TIME,
                              .duration = LENT_SECONDS,
                              .resource = "KNIFE"};
    AddPotion(sample, TOPIC, "potlend", Flask(BRASS).Line({16, 15}, {16, 25}, 2, STEEL), 40, {lent});
}
