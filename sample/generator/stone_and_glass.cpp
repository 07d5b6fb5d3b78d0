// Two draughts in the conjurer's barrel that take blows for their drinker: the draught of mirrors sets images of him
// about him, each of which a blow or a spell's harm strikes in his place and breaks, and the draught of stone skin
// turns his skin to stone for a minute, three blows of a weapon deep.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "stone_and_glass.NAME" and "stone_and_glass.NAME_about".
constexpr std::string_view TOPIC = "stone_and_glass";

using Effect = CGameEffectBase;

constexpr uint32_t GLASS = Rgb(200, 230, 240);
constexpr uint32_t WHITE = Rgb(250, 250, 250);
constexpr uint32_t STONE = Rgb(128, 124, 116);
constexpr uint32_t DARK_STONE = Rgb(84, 80, 74);

constexpr int32_t MIRRORS_SECONDS = 120;
constexpr int32_t STONE_SKINS = 3;
constexpr int32_t STONE_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(StoneAndGlass) {
    AddPotion(sample, TOPIC, "potmirs", Flask(GLASS).Ellipse({13, 20}, {2, 2}, WHITE).Ellipse({19, 22}, {2, 2}, WHITE),
              160,
              {{.opcode = OPCODE_MIRROR_IMAGE,
                .targetType = ON_SELF,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = MIRRORS_SECONDS}});
    AddPotion(sample, TOPIC, "potston", Flask(STONE).Ellipse({16, 21}, {4, 3}, DARK_STONE), 140,
              {{.opcode = OPCODE_STONE_SKINS,
                .targetType = ON_SELF,
                .param1 = STONE_SKINS,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = STONE_SECONDS}});
}
