// Draughts in the conjurer's barrel that turn their drinker's mind to what he sees and what he keeps:
// - the draught of the daydream: the view glides to its drinker, and for ten seconds the village is hidden behind a
//   picture of the ford by night, the first picture shown as the game starts;
// - the draught of the held breath: a mage who drinks it opens her book to hold one spell of up to the second circle
//   in readiness, for whatever should befall her.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "musings.NAME" and "musings.NAME_about".
constexpr std::string_view TOPIC = "musings";

using Effect = CGameEffectBase;

constexpr uint32_t NIGHT = Rgb(40, 50, 100);
constexpr uint32_t STAR = Rgb(250, 250, 200);
constexpr uint32_t BREATH = Rgb(200, 220, 230);
constexpr uint32_t HELD = Rgb(120, 90, 160);

constexpr int32_t GLIDE_SPEED = 20;
constexpr const char* THE_FORD_BY_NIGHT = "SPLASH2";
constexpr int32_t DAYDREAM_SECONDS = 10;

constexpr int32_t HIGHEST_CIRCLE = 2;
constexpr int32_t ONE_SPELL = 1;

}  // namespace

SAMPLE_TOPIC(Musings) {
    AddPotion(sample, TOPIC, "potdays", Flask(NIGHT).Ellipse({14, 17}, {1, 1}, STAR).Ellipse({18, 21}, {1, 1}, STAR),
              40,
              {{.opcode = OPCODE_MOVE_VIEWPORT,
                .targetType = ON_SELF,
                .param1 = GLIDE_SPEED,
                .timing = Effect::EFFECTTYPE_PERMANENT},
               {.opcode = OPCODE_CHANGE_BACKGROUND,
                .targetType = ON_SELF,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = DAYDREAM_SECONDS,
                .resource = THE_FORD_BY_NIGHT}});
    AddPotion(sample, TOPIC, "potheld", Flask(BREATH).Ellipse({16, 20}, {3, 2}, HELD), 80,
              {{.opcode = OPCODE_CONTINGENCY_START,
                .targetType = ON_SELF,
                .param1 = HIGHEST_CIRCLE,
                .param2 = ONE_SPELL,
                .timing = Effect::EFFECTTYPE_PERMANENT}});
}
