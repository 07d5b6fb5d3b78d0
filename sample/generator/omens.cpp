// Draughts in the conjurer's barrel of omens in the sky, which whoever looks on sees:
// - the draught of thunder: a white flash over the whole view as it is drunk, and the ground shakes for two seconds;
// - the draught of the blood moon: for ten seconds the whole view reddens and pales again, and reddens again, then
//   is as it was.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "omens.NAME" and "omens.NAME_about".
constexpr std::string_view TOPIC = "omens";

using Effect = CGameEffectBase;

constexpr uint32_t STORM = Rgb(70, 80, 110);
constexpr uint32_t LIGHTNING = Rgb(250, 240, 150);
constexpr uint32_t BLOOD = Rgb(150, 20, 30);
constexpr uint32_t MOON = Rgb(240, 200, 190);

constexpr int32_t SHAKE_STRENGTH = 8;  // pixels either way
constexpr int32_t SHAKE_SECONDS = 2;

// The light that the view turns to and back from, red in the low byte, until the draught's time is over.
constexpr int32_t BLOOD_MOON_LIGHT = 0x004040F0;
constexpr int32_t TINT_TO_AND_FRO = 2 << 1;  // of the tint's kinds, in the bits above the lowest
constexpr int32_t TINT_STEPS = 30;           // ticks from the day's light to the moon's
constexpr int32_t BLOOD_MOON_SECONDS = 10;

}  // namespace

SAMPLE_TOPIC(Omens) {
    AddPotion(sample, TOPIC, "potthnd",
              Flask(STORM).Line({17, 14}, {14, 20}, 1, LIGHTNING).Line({14, 20}, {18, 24}, 1, LIGHTNING), 40,
              {{.opcode = OPCODE_FLASH_SCREEN, .targetType = ON_SELF, .timing = Effect::EFFECTTYPE_TIME},
               {.opcode = OPCODE_SCREEN_SHAKE,
                .targetType = ON_SELF,
                .param1 = SHAKE_STRENGTH,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = SHAKE_SECONDS}});
    AddPotion(sample, TOPIC, "potbldm", Flask(BLOOD).Ellipse({16, 20}, {3, 3}, MOON), 40,
              {{.opcode = OPCODE_TINT_SCREEN,
                .targetType = ON_SELF,
                .param1 = BLOOD_MOON_LIGHT,
                .param2 = TINT_TO_AND_FRO,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = BLOOD_MOON_SECONDS,
                .special = TINT_STEPS}});
}
