// A key that wears out, for the play tests that ask for it: it opens the cellar's door of `play_override/CELLAR.ARE`,
// which is locked and takes a use of its key each time it swings, two uses in all. The key alone lives in the archives,
// where nothing gives it to anybody.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "writers/canvas.h"

namespace {

constexpr const char* TOPIC = "da2";
constexpr uint32_t RUST = Rgb(150, 80, 40);
constexpr uint16_t USES = 2;

}  // namespace

SAMPLE_TOPIC(Da2Keys) {
    // Its uses are those of an ability, which does nothing of itself.
    const ItemAbilityPlan turn{{.attackType = Item_ability_st::ATTACK_MAGICAL,
                                .usage = Item_ability_st::USAGE_ITEM,
                                .targetType = ITEM_TARGET_USER,
                                .maxCharges = USES,
                                .depletion = Item_ability_st::DEPLETED_VANISHES},
                               {}};
    AddItem(sample, TOPIC, "da2key",
            Icon()
                .Line({12, 12}, {26, 26}, 3, RUST)
                .Line({24, 24}, {20, 28}, 3, RUST)
                .Ellipse({9, 9}, {6, 6}, RUST)
                .Ellipse({9, 9}, {3, 3}, 0u),
            {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_KEY}, {turn});
}
