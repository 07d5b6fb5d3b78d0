// Two wizard's spells of the campaign that take someone out of the world and let him back: imprisonment, cast at a
// creature, shuts it away for good, and freedom, cast by its caster at himself, lets out everyone of the area who was
// shut away. Freedom is counted among the area's, so that in a fight that has had too many lately it keeps whom it
// reaches first in a short maze instead.
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

constexpr uint32_t IRON = Rgb(118, 126, 138);
constexpr uint32_t MIST = Rgb(200, 210, 225);
constexpr uint32_t DUSK = Rgb(40, 36, 52);

// Of an effect: it reaches everyone in its caster's area.
constexpr uint8_t ON_THE_AREA = 4;
// Of a spell: it is cast against whom it reaches, and starts a fight.
constexpr uint32_t HOSTILE = 0x400;
// Of freedom: it is counted among the area's freedoms.
constexpr int32_t COUNTED = 1;

}  // namespace

GAME_TOPIC(ovk, Freedom) {
    // Bars over the dark.
    AddWizardSpell(
        sample,
        {.spell = "SPWI986", .texts = "ovk.imprisonment", .level = 4, .opcode = OPCODE_IMPRISONMENT, .flags = HOSTILE},
        Icon().Ellipse({16, 16}, {13, 13}, DUSK).Line({12, 6}, {12, 26}, 2, IRON).Line({20, 6}, {20, 26}, 2, IRON));
    // The bars broken open.
    AddWizardSpell(sample,
                   {.spell = "SPWI987",
                    .texts = "ovk.freedom",
                    .level = 4,
                    .opcode = OPCODE_FREEDOM,
                    .param2 = COUNTED,
                    .reaches = ON_THE_AREA},
                   Icon()
                       .Ellipse({16, 16}, {13, 13}, DUSK)
                       .Line({12, 6}, {9, 26}, 2, IRON)
                       .Line({20, 6}, {23, 26}, 2, IRON)
                       .Ellipse({16, 16}, {3, 3}, MIST));
}
