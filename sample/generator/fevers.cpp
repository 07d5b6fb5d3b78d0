// The flasks in the conjurer's barrel of a fever and of its mending:
// - the flask of marsh water, which gives its drinker the marsh fever: a hit point lost every two seconds for a
//   minute;
// - the draught of the physician, which cures a disease at once, with what it has yet to do;
// - the draught of mending, which heals a hit point a second for half a minute.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "fevers.NAME" and "fevers.NAME_about".
constexpr std::string_view TOPIC = "fevers";

using Effect = CGameEffectBase;

constexpr uint32_t MARSH = Rgb(96, 110, 60);
constexpr uint32_t MUD = Rgb(70, 56, 36);
constexpr uint32_t WHITE = Rgb(240, 240, 232);
constexpr uint32_t CRIMSON = Rgb(190, 40, 60);
constexpr uint32_t ROSE = Rgb(240, 150, 160);

// The ways of a fever and of a mending that come back every so often.
constexpr int32_t POINTS_ONE_A_SECOND = 0;
constexpr int32_t ONE_EVERY_PERIOD = 3;

constexpr int32_t FEVER_PERIOD = 2;  // seconds between the hit points it takes
constexpr int32_t FEVER_SECONDS = 60;
constexpr int32_t MENDING_POINTS = 30;  // one a second

}  // namespace

SAMPLE_TOPIC(Fevers) {
    AddPotion(sample, TOPIC, "potmrsh", Flask(MARSH).Ellipse({16, 23}, {5, 2}, MUD), 5,
              {{.opcode = OPCODE_DISEASE,
                .targetType = ON_SELF,
                .param1 = FEVER_PERIOD,
                .param2 = ONE_EVERY_PERIOD,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = FEVER_SECONDS}});
    AddPotion(sample, TOPIC, "potphys",
              Flask(WHITE).Line({13, 21}, {19, 21}, 2, CRIMSON).Line({16, 18}, {16, 24}, 2, CRIMSON), 120,
              {{.opcode = OPCODE_CURE_DISEASE, .targetType = ON_SELF, .timing = Effect::EFFECTTYPE_PERMANENT}});
    AddPotion(sample, TOPIC, "potmend", Flask(ROSE).Ellipse({16, 21}, {3, 3}, WHITE), 150,
              {{.opcode = OPCODE_REGENERATION,
                .targetType = ON_SELF,
                .param1 = MENDING_POINTS,
                .param2 = POINTS_ONE_A_SECOND,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = MENDING_POINTS}});
}
