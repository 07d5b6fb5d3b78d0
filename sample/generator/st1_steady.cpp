// What the play tests of the steadier behaviours give the party through the console, as a game's scripts would:
// - the cutthroat's draught: for five minutes its drinker strikes to kill from any side, seen or not, and each of his
//   backstabs casts the mage's spark darts at whom it strikes.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "st1.NAME" and "st1.NAME_about".
constexpr std::string_view TOPIC = "st1";

constexpr uint32_t DARK = Rgb(60, 40, 70);
constexpr uint32_t STEEL = Rgb(196, 204, 214);

constexpr int32_t CUTTHROAT_SECONDS = 300;
constexpr int32_t ON = 1;

}  // namespace

SAMPLE_TOPIC(St1Steady) {
    AddPotion(sample, TOPIC, "st1stab", Flask(DARK).Rect({15, 16, 17, 26}, STEEL), 150,
              {EffectForAWhile(ON_SELF, OPCODE_ASSASSINATION, 0, ON, CUTTHROAT_SECONDS),
               EffectForAWhile(ON_SELF, OPCODE_BACKSTAB_SPELL, 0, 0, CUTTHROAT_SECONDS, "SPWI101")});
}
