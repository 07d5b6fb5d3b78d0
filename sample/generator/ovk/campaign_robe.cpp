// The ash-grey robe of the keepers of the dead, laid out by the slab in the grove where the protagonist wakes. Worn in
// one of the story's mortuaries it makes him one of the keepers to look at (data/animations/f05d.ini); the keeper of
// the grove's dead lets a brother be, and only what puts the robe off or takes him out of the mortuary shows him for
// what he is.
#include "generator/item_icons.h"
#include "generator/sample.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

namespace {

constexpr uint32_t ASH = Rgb(150, 146, 140);
constexpr uint32_t CORD = Rgb(84, 78, 72);

Canvas Robe() {
    return Icon()
        .Polygon({{12, 3}, {20, 3}, {26, 10}, {28, 29}, {4, 29}, {6, 10}}, ASH)
        .Polygon({{12, 3}, {16, 9}, {20, 3}}, CORD)
        .Line({6, 17}, {26, 17}, 1, CORD);
}

}  // namespace

GAME_TOPIC(ovk, Robe) {
    const uint32_t name = sample.StrRef("ovk.ashrobe");
    const uint32_t about = sample.StrRef("ovk.ashrobe_about");
    AddIcon(sample, "iashrobe", Robe());
    sample.AddResource("ashrobe.itm", WriteItem({.name = name,
                                                 .identifiedName = name,
                                                 .flags = ItemHeader::FLAG_MOVABLE,
                                                 .type = ITEM_ARMOR,
                                                 .price = 2,
                                                 .icon = "iashrobe",
                                                 .weight = 3,
                                                 .description = about,
                                                 .identifiedDescription = about,
                                                 .picture = "iashrobe"}));
}
