// A band of plaited leather for the wrist. The village's people have no place on them for one: the inventory's figure
// finds it none, and it goes nowhere but a pack.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

// The texts are "sc5_band.NAME" and "sc5_band.NAME_about".
constexpr std::string_view TOPIC = "sc5_band";

constexpr uint32_t LEATHER = Rgb(140, 90, 50);
constexpr uint32_t STITCH = Rgb(220, 200, 150);

}  // namespace

SAMPLE_TOPIC(Sc5Band) {
    AddItem(sample, TOPIC, "sc5band", Icon().Ellipse({16, 16}, {11, 6}, LEATHER).Ellipse({16, 16}, {7, 3}, STITCH),
            {.type = ITEM_WRISTBAND, .price = 2, .maxStack = 1, .weight = 1});
}
