// Draughts in the conjurer's barrel that change what their drinker can cast:
// - the draught of the ready wits: for half a minute a mage holds twice the spells of her first two circles;
// - the draught of the ready prayers: for half a minute a priest holds one more prayer of each of his first two
//   circles, where he holds any;
// - the draught of the dull wits: for ten seconds its drinker can cast no wizard's spell;
// - the draught of the changed knack: its drinker forgets the thief's slipping away, and knows the word of the well.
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
}
