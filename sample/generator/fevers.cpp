// The flasks in the conjurer's barrel of a fever and of its mending:
// - the flask of marsh water, which gives its drinker the marsh fever: a hit point lost every two seconds for a
//   minute;
// - the draught of the physician, which cures a disease at once, with what it has yet to do;
// - the draught of mending, which heals a hit point a second for half a minute;
// - the viper's venom, a hit point lost every second for a minute;
// - the draught of the sluggish blood, which slows a venom in the blood to a third of its pace;
// - the antidote, which cures a venom at once, with what it has yet to do;
// - the draught of weariness, which leaves its drinker as tired as a day and a night awake for half a minute.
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
constexpr uint32_t VENOM_GREEN = Rgb(120, 200, 40);
constexpr uint32_t SLUGGISH_BROWN = Rgb(120, 70, 40);
constexpr uint32_t AMBER = Rgb(230, 170, 40);
constexpr uint32_t LEADEN = Rgb(110, 110, 120);

// The ways of a fever and of a mending that come back every so often.
constexpr int32_t POINTS_ONE_A_SECOND = 0;
constexpr int32_t ONE_EVERY_PERIOD = 3;
constexpr int32_t POINTS_EVERY_SECOND = 2;

constexpr int32_t FEVER_PERIOD = 2;  // seconds between the hit points it takes
constexpr int32_t FEVER_SECONDS = 60;
constexpr int32_t MENDING_POINTS = 30;  // one a second
constexpr int32_t VENOM_POINTS = 1;     // each second
constexpr int32_t VENOM_SECONDS = 60;
constexpr int32_t SLUGGISH_BY = 3;  // times as long between the hit points that a venom takes
constexpr int32_t WEARY_BY = 7;     // of the fatigue that the rules count, enough to cost him luck
constexpr int32_t WEARY_SECONDS = 30;
constexpr int32_t BY_INCREMENT = 0;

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
    AddPotion(sample, TOPIC, "potvipr", Flask(VENOM_GREEN).Line({13, 18}, {19, 22}, 2, MUD), 5,
              {{.opcode = OPCODE_POISON,
                .targetType = ON_SELF,
                .param1 = VENOM_POINTS,
                .param2 = POINTS_EVERY_SECOND,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = VENOM_SECONDS}});
    AddPotion(sample, TOPIC, "potslgb", Flask(SLUGGISH_BROWN).Ellipse({16, 22}, {4, 2}, MUD), 60,
              {{.opcode = OPCODE_SLOW_POISON,
                .targetType = ON_SELF,
                .param1 = SLUGGISH_BY,
                .timing = Effect::EFFECTTYPE_PERMANENT}});
    AddPotion(sample, TOPIC, "potanti", Flask(AMBER).Line({13, 21}, {19, 21}, 2, WHITE), 80,
              {{.opcode = OPCODE_CURE_POISON, .targetType = ON_SELF, .timing = Effect::EFFECTTYPE_PERMANENT}});
    AddPotion(sample, TOPIC, "potwear", Flask(LEADEN).Ellipse({16, 22}, {4, 1}, WHITE), 10,
              {{.opcode = OPCODE_FATIGUE,
                .targetType = ON_SELF,
                .param1 = WEARY_BY,
                .param2 = BY_INCREMENT,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = WEARY_SECONDS}});
}
