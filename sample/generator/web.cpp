// The flask of spider's silk in the conjurer's barrel: its drinker is caught fast in a web for half a minute, and can
// neither walk nor act until it lets him go.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "web.NAME" and "web.NAME_about".
constexpr std::string_view TOPIC = "web";

using Effect = CGameEffectBase;

constexpr uint32_t GREY = Rgb(200, 200, 196);
constexpr uint32_t DARK = Rgb(60, 60, 64);

constexpr int32_t BUILT_IN_LOOK = 0;  // the web's own overlay, not an animation of its own
constexpr int32_t CAUGHT_SECONDS = 30;

}  // namespace

SAMPLE_TOPIC(Web) {
    AddPotion(sample, TOPIC, "potsilk",
              Flask(GREY)
                  .Line({12, 16}, {20, 24}, 1, DARK)
                  .Line({20, 16}, {12, 24}, 1, DARK)
                  .Line({16, 15}, {16, 25}, 1, DARK),
              20,
              {{.opcode = OPCODE_WEB_HOLD,
                .targetType = ON_SELF,
                .param2 = BUILT_IN_LOOK,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = CAUGHT_SECONDS}});
}
