// Two draughts in the conjurer's barrel that make their drinker's every blow, with any weapon, out of the common:
// - the draught of the reckless edge: for two minutes each blow is a critical hit, the weapon's dice always roll their
//   highest, and each critical hit casts the spell of the telling blow at whoever he struck;
// - the draught of the unsteady hand: for twelve seconds each blow is a critical miss unless its roll is the best of
//   all, and each critical miss casts the spell of the slipping blade on himself.
// Each of the two spells only says so.
#include <vector>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/spell_file.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "edge.NAME" and "edge.NAME_about".
constexpr std::string_view TOPIC = "edge";

using Effect = CGameEffectBase;

constexpr uint32_t STEEL = Rgb(170, 180, 196);
constexpr uint32_t BLOOD = Rgb(150, 20, 30);

constexpr uint32_t PALE = Rgb(200, 200, 170);
constexpr uint32_t WATER = Rgb(120, 150, 190);

constexpr int32_t RECKLESS_SECONDS = 120;
constexpr int32_t UNSTEADY_SECONDS = 12;
// Every roll of the twenty is a critical hit; and every roll but a twenty a critical miss, where a twenty is no
// critical hit of its own.
constexpr int32_t CRITICAL_HIT_WINDOW = 19;
constexpr int32_t CRITICAL_MISS_WINDOW = 19;
constexpr int32_t LUCKIEST = 20;

constexpr const char* TELLING_BLOW = "SPEDGHIT";
constexpr const char* SLIPPING_BLADE = "SPEDGMIS";

}  // namespace

SAMPLE_TOPIC(Edge) {
    AddSayingSpell(sample, TELLING_BLOW, CString(TOPIC) + "." + "telling_blow");
    AddSayingSpell(sample, SLIPPING_BLADE, CString(TOPIC) + "." + "slipping_blade");
    AddPotion(sample, TOPIC, "potedge", Flask(BLOOD).Line({11, 25}, {21, 15}, 2, STEEL), 90,
              {EffectForAWhile(ON_SELF, OPCODE_CRITICAL_HIT_BONUS, CRITICAL_HIT_WINDOW, 0, RECKLESS_SECONDS),
               EffectForAWhile(ON_SELF, OPCODE_DAMAGE_LUCK, LUCKIEST, 0, RECKLESS_SECONDS),
               EffectForAWhile(ON_SELF, OPCODE_CRITICAL_HIT_SPELL, 0, 0, RECKLESS_SECONDS, TELLING_BLOW)});
    AddPotion(sample, TOPIC, "potunst",
              Flask(WATER).Line({12, 17}, {20, 21}, 1, PALE).Line({12, 21}, {20, 25}, 1, PALE), 90,
              {EffectForAWhile(ON_SELF, OPCODE_CRITICAL_MISS_MODIFIER, CRITICAL_MISS_WINDOW, 0, UNSTEADY_SECONDS),
               EffectForAWhile(ON_SELF, OPCODE_CRITICAL_MISS_SPELL, 0, 0, UNSTEADY_SECONDS, SLIPPING_BLADE)});
}
