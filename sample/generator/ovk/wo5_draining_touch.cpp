// The draining touch under the name by which the engine knows it (SPWI309): the health it takes from the foe fills its
// caster up, and what is more than the caster lacks lasts a while as extra hit points.
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

constexpr int32_t TAKEN = 20;  // hit points
constexpr int32_t TAKE_FROM_THE_TARGET = 1;
constexpr uint16_t LEVEL = 3;

constexpr uint32_t DUSK = Rgb(110, 40, 90);

}  // namespace

GAME_TOPIC(ovk, Wo5DrainingTouch) {
    AddWizardSpell(sample,
                   {.spell = "SPWI309",
                    .texts = "wo5.draining_touch",
                    .level = LEVEL,
                    .opcode = OPCODE_HEAL_TRANSFER,
                    .param1 = TAKEN,
                    .param2 = TAKE_FROM_THE_TARGET},
                   Icon().Ellipse({16, 16}, {13, 13}, DUSK).Ellipse({16, 16}, {6, 6}, 0u));
}
