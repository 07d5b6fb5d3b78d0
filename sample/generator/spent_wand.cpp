// The spent wand (TRWAND), for the scripts that hear of an item refused: its one charge mends a hit point of whoever
// points it at himself, and then it stays in his hands drained, of no more use. Whoever tries it again is told so, and
// so is his script (data/scripts/trspent.baf).
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "spent_wand.NAME" and "spent_wand.NAME_about".
constexpr std::string_view TOPIC = "spent_wand";

constexpr uint32_t ASH = Rgb(150, 140, 130);
constexpr uint32_t EMBER = Rgb(200, 90, 40);

constexpr uint16_t ONE_CHARGE = 1;
// A drained ability that stays, and cannot be used: the item file's fourth way of depletion.
constexpr uint16_t DRAINED_AND_UNUSABLE = 3;
constexpr int32_t MENDED = 1;

}  // namespace

SAMPLE_TOPIC(SpentWand) {
    AddItem(sample, TOPIC, "trwand", Icon().Line({6, 26}, {22, 10}, 3, ASH).Ellipse({24, 8}, {3, 3}, EMBER),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 10, .weight = 1},
            {MagicalUse(ITEM_TARGET_USER, WAND_RANGE, 1, ONE_CHARGE, DRAINED_AND_UNUSABLE,
                        {.opcode = OPCODE_HEAL, .targetType = ON_SELF, .param1 = MENDED, .probability1 = 100})});
}
