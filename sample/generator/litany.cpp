// The draught of the litany in the conjurer's barrel: for five minutes its drinker prays without ceasing, and every
// five seconds each of his friends within reach of his voice is blessed, a point the better at the blows he lands and
// the harm he does, and each of his foes cursed, a point the worse at them and at his saving throws.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "litany.NAME" and "litany.NAME_about".
constexpr std::string_view TOPIC = "litany";

using Effect = CGameEffectBase;

constexpr uint32_t CANDLE = Rgb(250, 226, 150);
constexpr uint32_t WAX = Rgb(236, 232, 214);

constexpr int32_t BLESSED_BY = 1;
constexpr int32_t PRAYING_SECONDS = 300;

}  // namespace

SAMPLE_TOPIC(Litany) {
    AddPotion(sample, TOPIC, "potlitn", Flask(CANDLE).Rect({15, 14, 17, 24}, WAX).Ellipse({16, 12}, {1, 2}, CANDLE),
              120,
              {{.opcode = OPCODE_PRAYER,
                .targetType = ON_SELF,
                .param1 = BLESSED_BY,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = PRAYING_SECONDS}});
}
