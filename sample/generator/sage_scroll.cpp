// The scroll of the sage's eye: read over a thing whose nature wants a sage, it tells what the thing is, and is spent.
// The rule table of special items (data/rules/items/itemspec.2da) lists it as an item that identifies.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "writers/canvas.h"

namespace {

// The texts are "sage_scroll.NAME" and "sage_scroll.NAME_about".
constexpr std::string_view TOPIC = "sage_scroll";

constexpr uint32_t INK_BLUE = Rgb(60, 90, 170);

}  // namespace

SAMPLE_TOPIC(SageScroll) {
    AddItem(sample, TOPIC, "igsage",
            RolledScroll().Ellipse({16, 16}, {6, 4}, INK_BLUE).Ellipse({16, 16}, {2, 2}, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 60, .maxStack = 5, .weight = 1});
}
