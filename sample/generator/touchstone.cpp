// The touchstone, an item used in the pack: rubbed there, it steadies its holder, whose armour class is the better
// by two for a minute. It wears away after three rubs.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "touchstone.NAME" and "touchstone.NAME_about".
constexpr std::string_view TOPIC = "touchstone";

constexpr uint32_t SLATE = Rgb(70, 78, 92);
constexpr uint32_t STREAK = Rgb(232, 190, 70);

constexpr uint16_t RUBS = 3;
constexpr int32_t STEADIER = 2;  // points of armour class
constexpr int32_t AC_BONUS = 0;  // of the armour class effect: added to, not set
constexpr int32_t STEADY_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(Touchstone) {
    const Item_effect_st steadier{.opcode = OPCODE_AC,
                                  .targetType = ON_SELF,
                                  .param1 = STEADIER,
                                  .param2 = AC_BONUS,
                                  .timing = CGameEffectBase::EFFECTTYPE_TIME,
                                  .duration = STEADY_SECONDS};
    AddItem(sample, TOPIC, "igstone", Icon().Ellipse({16, 18}, {10, 7}, SLATE).Line({10, 18}, {22, 16}, 2, STREAK),
            {.flags = ItemHeader::FLAG_MAGICAL | ItemHeader::FLAG_USED_IN_INVENTORY,
             .type = ITEM_MISC,
             .price = 40,
             .weight = 1},
            {MagicalUse(ITEM_TARGET_USER, 0, 0, RUBS, Item_ability_st::DEPLETED_VANISHES, steadier)});
}
