// The draught of the bear: for six seconds its drinker is the stronger by a roll of the die that the table of the
// strength and dexterity spells gives his class (`CLSSPLAB`), never past 18.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "ru4_bear.NAME" and "ru4_bear.NAME_about".
constexpr std::string_view TOPIC = "ru4_bear";

using Effect = CGameEffectBase;

constexpr uint32_t BROWN = Rgb(120, 80, 40);
constexpr uint32_t DARK_BROWN = Rgb(70, 44, 20);

constexpr int32_t AS_THE_SPELL = 3;  // the strength rolled by the class's die, and the exceptional above 18
constexpr int32_t BEAR_SECONDS = 6;

}  // namespace

SAMPLE_TOPIC(Ru4Bear) {
    AddPotion(sample, TOPIC, "ru4bear", Flask(BROWN).Ellipse({16, 21}, {5, 4}, DARK_BROWN), 60,
              {{.opcode = OPCODE_STR,
                .targetType = ON_SELF,
                .param2 = AS_THE_SPELL,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = BEAR_SECONDS}});
}
