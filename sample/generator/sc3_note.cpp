// The miller's note, a scroll that is only words: its use in the pack copies them into the journal, which the rules
// know by the usability effect that its one use holds, the mark of a note.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

// The texts are "sc3_note.NAME" and "sc3_note.NAME_about".
constexpr std::string_view TOPIC = "sc3_note";

constexpr uint32_t INK_BROWN = Rgb(110, 70, 40);

}  // namespace

SAMPLE_TOPIC(Sc3Note) {
    AddItem(sample, TOPIC, "sc3note",
            RolledScroll().Ellipse({12, 14}, {5, 1}, INK_BROWN).Ellipse({18, 18}, {5, 1}, INK_BROWN),
            {.type = ITEM_SCROLL, .price = 1, .maxStack = 1, .weight = 0},
            {MagicalUse(ITEM_TARGET_USER, 0, 0, 1, Item_ability_st::DEPLETED_STAYS,
                        EffectAtOnce(ON_SELF, OPCODE_USABILITY))});
}
