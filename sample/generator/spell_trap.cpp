// The draught of the spell trap in the conjurer's barrel: for a minute, the first spell of the first circle that
// another casts at its drinker is caught, whatever it would have done, and the drinker has back a spent mage's spell
// of that circle for it. Its portrait bears the trap's mark until it has caught one.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "spell_trap.NAME" and "spell_trap.NAME_about".
constexpr std::string_view TOPIC = "spell_trap";

constexpr uint32_t AMETHYST = Rgb(150, 90, 200);
constexpr uint32_t GOLD = Rgb(232, 190, 70);

constexpr int32_t ONE_SPELL_OF_THE_FIRST_CIRCLE = 1;  // of the levels it may catch before it is spent
constexpr int32_t FIRST_CIRCLE = 1;
constexpr int32_t TRAP_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(SpellTrap) {
    AddPotion(sample, TOPIC, "pottrap",
              Flask(AMETHYST).Ellipse({16, 20}, {5, 5}, GOLD).Ellipse({16, 20}, {3, 3}, AMETHYST), 250,
              {{.opcode = OPCODE_SPELL_TRAP_LEVEL_DECREMENT,
                .targetType = ON_SELF,
                .param1 = ONE_SPELL_OF_THE_FIRST_CIRCLE,
                .param2 = FIRST_CIRCLE,
                .timing = static_cast<uint16_t>(CGameEffectBase::EFFECTTYPE_TIME),
                .duration = TRAP_SECONDS}});
}
