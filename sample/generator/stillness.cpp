// A draught in the conjurer's barrel that stops the hour: for six seconds the world stands still about its drinker,
// who alone goes on.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "stillness.NAME" and "stillness.NAME_about".
constexpr std::string_view TOPIC = "stillness";

constexpr uint32_t DUSK = Rgb(70, 60, 110);
constexpr uint32_t PALE = Rgb(230, 226, 250);

constexpr int32_t STOPPED_SECONDS = 6;

}  // namespace

SAMPLE_TOPIC(Stillness) {
    AddPotion(sample, TOPIC, "potstop", Flask(DUSK).Line({16, 16}, {16, 21}, 1, PALE).Line({16, 21}, {19, 23}, 1, PALE),
              400,
              {{.opcode = OPCODE_TIME_STOP,
                .targetType = ON_SELF,
                .timing = CGameEffectBase::EFFECTTYPE_TIME,
                .duration = STOPPED_SECONDS}});
}
