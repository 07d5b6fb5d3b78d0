// The draught of sanctuary in the conjurer's barrel: for a minute its drinker glows, and no one may pick him out to
// strike him or to cast at him, until he turns to another himself: speaks to him, strikes him or uses an item on him.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "sanctuary.NAME" and "sanctuary.NAME_about".
constexpr std::string_view TOPIC = "sanctuary";

using Effect = CGameEffectBase;

constexpr uint32_t PALE_GOLD = Rgb(250, 220, 140);
constexpr uint32_t WHITE = Rgb(250, 250, 240);

constexpr int32_t BUILT_IN_LOOK = 0;  // its glow and overlay, not an animation of its own
constexpr int32_t SANCTUARY_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(Sanctuary) {
    AddPotion(sample, TOPIC, "potsanc", Flask(PALE_GOLD).Rect({15, 16, 17, 24}, WHITE).Rect({13, 18, 19, 20}, WHITE),
              100,
              {{.opcode = OPCODE_SANCTUARY,
                .targetType = ON_SELF,
                .param2 = BUILT_IN_LOOK,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = SANCTUARY_SECONDS}});
}
