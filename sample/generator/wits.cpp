// Draughts in the conjurer's barrel that change what their drinker can cast:
// - the draught of the ready wits: for half a minute a mage holds twice the spells of her first two circles;
// - the draught of the ready prayers: for half a minute a priest holds one more prayer of each of his first two
//   circles, where he holds any;
// - the draught of the dull wits: for ten seconds its drinker can cast no wizard's spell;
// - the draught of the changed knack: its drinker forgets the thief's slipping away, and knows the word of the well.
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

// The texts are "wits.NAME" and "wits.NAME_about".
constexpr std::string_view TOPIC = "wits";

using Effect = CGameEffectBase;

constexpr uint32_t QUICK = Rgb(240, 210, 90);
constexpr uint32_t SPARK = Rgb(255, 255, 220);
constexpr uint32_t DULL = Rgb(110, 110, 100);
constexpr uint32_t MUD = Rgb(70, 60, 50);
constexpr uint32_t PRAYER = Rgb(240, 240, 255);
constexpr uint32_t CANDLE = Rgb(250, 200, 80);
constexpr uint32_t SHADOW = Rgb(50, 50, 70);
constexpr uint32_t WELL = Rgb(80, 150, 200);

// Doubling counts circles from the first; adding picks them by bits, the first circle in the lowest.
constexpr int32_t DOUBLE_THE_FIRST = 0;
constexpr int32_t DOUBLED_CIRCLES = 2;
constexpr int32_t FIRST_TWO_CIRCLES = 1 << 0 | 1 << 1;
constexpr int32_t ONE_MORE = 1;
constexpr int32_t READY_SECONDS = 30;

constexpr int32_t WIZARDS_SPELLS = 0;
constexpr int32_t DULL_SECONDS = 10;

constexpr const char* SLIP_AWAY = "SPIN150";
constexpr const char* WORD_OF_THE_WELL = "SPIN151";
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
    return {.opcode = opcode,
            .targetType = ON_SELF,
            .param1 = amount,
            .param2 = kind,
            .timing = Effect::EFFECTTYPE_TIME,
            .duration = seconds};
}

}  // namespace

SAMPLE_TOPIC(Wits) {
    AddPotion(sample, TOPIC, "potwits", Flask(QUICK).Ellipse({16, 20}, {2, 2}, SPARK), 60,
              {{.opcode = OPCODE_SPELL_MEMORIZATION_MAGE,
                .targetType = ON_SELF,
                .param1 = DOUBLED_CIRCLES,
                .param2 = DOUBLE_THE_FIRST,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = READY_SECONDS}});
    AddPotion(sample, TOPIC, "potpray", Flask(PRAYER).Ellipse({16, 20}, {2, 2}, CANDLE), 60,
              {{.opcode = OPCODE_SPELL_MEMORIZATION_CLERIC,
                .targetType = ON_SELF,
                .param1 = ONE_MORE,
                .param2 = FIRST_TWO_CIRCLES,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = READY_SECONDS}});
    AddPotion(sample, TOPIC, "potdull", Flask(DULL).Ellipse({16, 21}, {4, 2}, MUD), 20,
              {{.opcode = OPCODE_DISABLE_SPELL_TYPE,
                .targetType = ON_SELF,
                .param2 = WIZARDS_SPELLS,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = DULL_SECONDS}});
    AddPotion(sample, TOPIC, "potchng", Flask(SHADOW).Ellipse({16, 20}, {3, 3}, WELL), 60,
              {{.opcode = OPCODE_REMOVE_INNATE_ABILITY,
                .targetType = ON_SELF,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = SLIP_AWAY},
               {.opcode = OPCODE_ADD_INNATE_ABILITY,
                .targetType = ON_SELF,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = WORD_OF_THE_WELL}});
    AddPotion(sample, TOPIC, "potwits",
              Flask(AZURE).Line({13, 17}, {19, 21}, 1, SPARK).Line({19, 21}, {13, 25}, 1, SPARK), 90,
              {ForAWhile(OPCODE_CASTING_LEVEL_BONUS, LEVELS_HIGHER, MAGE_SPELLS),
               ForAWhile(OPCODE_SPECIFIC_DAMAGE_MOD, TWICE_THE_HARM, EVERY_KIND)});
    AddPotion(sample, TOPIC, "potflee", Flask(MIST).Ellipse({16, 21}, {5, 2}, AZURE), 90,
              {ForAWhile(OPCODE_DURATION_CASTING, HALF_AS_LONG, MAGE_DURATIONS, FLEETING_SECONDS)});
    AddPotion(sample, TOPIC, "potslow", Flask(LEAD).Rect({12, 19, 20, 23}, AZURE), 90,
              {ForAWhile(OPCODE_MENTAL_SPEED, NINE_TENTHS, SET_CASTING_TIME)});
}
