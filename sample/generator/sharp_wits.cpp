// Two draughts in the conjurer's barrel for a mage:
// - the draught of the sharp wits: for a minute its drinker casts a mage's spells as if she were a level higher, and
//   each blow of hers that magic deals, of any kind, does twice the harm;
// - the draught of the fleeting spells: for five minutes what her mage's spells cast lasts half as long;
// - the draught of the heavy tongue: for a minute each spell of hers takes nine tenths of a round to cast, however
//   quick it is.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "sharp_wits.NAME" and "sharp_wits.NAME_about".
constexpr std::string_view TOPIC = "sharp_wits";

using Effect = CGameEffectBase;

constexpr uint32_t AZURE = Rgb(60, 120, 220);
constexpr uint32_t SPARK = Rgb(250, 240, 150);

constexpr int32_t SHARP_SECONDS = 60;
// The casting level bonus's kinds: a mage's spells.
constexpr int32_t MAGE_SPELLS = 0;
constexpr int32_t LEVELS_HIGHER = 1;
// The damage modifier's first kind counts for every kind of harm.
constexpr int32_t EVERY_KIND = 0;
constexpr int32_t TWICE_THE_HARM = 100;  // percent more
constexpr uint32_t MIST = Rgb(200, 210, 220);
constexpr int32_t FLEETING_SECONDS = 300;
// The casting duration's kinds: a mage's spells; the amount is a percentage of their durations.
constexpr int32_t MAGE_DURATIONS = 0;
constexpr int32_t HALF_AS_LONG = 50;
constexpr uint32_t LEAD = Rgb(110, 110, 120);
// The mental speed's mode that sets every casting time to its amount, in tenths of a round.
constexpr int32_t SET_CASTING_TIME = 1;
constexpr int32_t NINE_TENTHS = 9;

Item_effect_st ForAWhile(Opcode opcode, int32_t amount, int32_t kind, int32_t seconds = SHARP_SECONDS) {
    return EffectForAWhile(ON_SELF, opcode, amount, kind, seconds);
}

}  // namespace

SAMPLE_TOPIC(SharpWits) {
    AddPotion(sample, TOPIC, "potshrp",
              Flask(AZURE).Line({13, 17}, {19, 21}, 1, SPARK).Line({19, 21}, {13, 25}, 1, SPARK), 90,
              {ForAWhile(OPCODE_CASTING_LEVEL_BONUS, LEVELS_HIGHER, MAGE_SPELLS),
               ForAWhile(OPCODE_SPECIFIC_DAMAGE_MOD, TWICE_THE_HARM, EVERY_KIND)});
    AddPotion(sample, TOPIC, "potflee", Flask(MIST).Ellipse({16, 21}, {5, 2}, AZURE), 90,
              {ForAWhile(OPCODE_DURATION_CASTING, HALF_AS_LONG, MAGE_DURATIONS, FLEETING_SECONDS)});
    AddPotion(sample, TOPIC, "potslow", Flask(LEAD).Rect({12, 19, 20, 23}, AZURE), 90,
              {ForAWhile(OPCODE_MENTAL_SPEED, NINE_TENTHS, SET_CASTING_TIME)});
}
