// Two draughts in the conjurer's barrel for a minute's fighting with what one holds:
// - the draught of the brawler: two the better to hit with bare fists, and three more harm with each of their blows;
//   a weapon in the hand is wielded as before;
// - the draught of the left hand: two the better to hit with the weapon in the off hand, and no better with the
//   other.
#include <span>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "brawler.NAME" and "brawler.NAME_about".
constexpr std::string_view TOPIC = "brawler";

constexpr uint32_t OCHRE = Rgb(200, 150, 80);
constexpr uint32_t KNUCKLE = Rgb(236, 200, 170);
constexpr uint32_t TEAL = Rgb(60, 150, 150);
constexpr uint32_t STEEL = Rgb(196, 204, 214);

constexpr int32_t BRAWLING_SECONDS = 60;
constexpr StatChange BRAWLER[] = {{OPCODE_FIST_THAC0_BONUS, 2}, {OPCODE_FIST_DAMAGE_BONUS, 3}};
constexpr StatChange LEFT_HAND[] = {{OPCODE_THAC0_LEFT, 2}};

}  // namespace

SAMPLE_TOPIC(Brawler) {
    AddPotion(sample, TOPIC, "potfist", Flask(OCHRE).RoundedRect({12, 18, 20, 24}, 2, KNUCKLE), 90,
              ForAWhile(BRAWLER, BRAWLING_SECONDS));
    AddPotion(sample, TOPIC, "potleft", Flask(TEAL).Line({19, 15}, {13, 25}, 1, STEEL), 90,
              ForAWhile(LEFT_HAND, BRAWLING_SECONDS));
}
