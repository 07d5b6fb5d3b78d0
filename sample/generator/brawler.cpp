// The draught of the brawler, in the conjurer's barrel: for a minute its drinker is two the better to hit with his
// bare fists, and does three more harm with each of their blows; a weapon in his hand he wields as before.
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

constexpr int32_t BRAWLING_SECONDS = 60;
constexpr StatChange BRAWLER[] = {{OPCODE_FIST_THAC0_BONUS, 2}, {OPCODE_FIST_DAMAGE_BONUS, 3}};

}  // namespace

SAMPLE_TOPIC(Brawler) {
    AddPotion(sample, TOPIC, "potfist", Flask(OCHRE).RoundedRect({12, 18, 20, 24}, 2, KNUCKLE), 90,
              ForAWhile(BRAWLER, BRAWLING_SECONDS));
}
