// What the play tests of the steadier behaviours give the party through the console, as a game's scripts would:
// - the cutthroat's draught: for five minutes its drinker strikes to kill from any side, seen or not, and each of his
//   backstabs casts the mage's spark darts at whom it strikes;
// - the sound that the engine plays when a protection that wears away is spent: three falling bell notes.
#include <utility>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "generator/synthesizer.h"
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

void AddProtectionEndSound(Sample& sample) {
    Synthesizer fading(1, 0.9);
    for (double start = 0.005; const int pitch : {86, 81, 74}) {
        fading.Note(BELL, pitch, std::exchange(start, start + 0.12), 0.6, 0.15f);
    }
    sample.AddResource("eff_e02.wav", WriteWavc(fading.Take()));
}

}  // namespace

SAMPLE_TOPIC(St1Steady) {
    AddPotion(sample, TOPIC, "st1stab", Flask(DARK).Rect({15, 16, 17, 26}, STEEL), 150,
              {EffectForAWhile(ON_SELF, OPCODE_ASSASSINATION, 0, ON, CUTTHROAT_SECONDS),
               EffectForAWhile(ON_SELF, OPCODE_BACKSTAB_SPELL, 0, 0, CUTTHROAT_SECONDS, "SPWI101")});
    AddProtectionEndSound(sample);
}
