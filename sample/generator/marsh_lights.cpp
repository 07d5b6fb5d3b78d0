// The draught of the marsh lights in the conjurer's barrel: as it is drunk, green-gold rings of the glowworm's light
// (GLOWAURA) kindle about its drinker, one that rides on him, one laid on the ground where he stands, one that trails
// a blur, one of two parts, one that shines with its own light and one that rides on him as a ward, and they burn for
// ten seconds, with the ring of a prayer's glow about his feet.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "marsh_lights.NAME" and "marsh_lights.NAME_about".
constexpr std::string_view TOPIC = "marsh_lights";

using Effect = CGameEffectBase;

constexpr uint32_t MARSH = Rgb(60, 80, 50);
constexpr uint32_t LIGHT = Rgb(190, 230, 90);

constexpr const char* RING = "GLOWAURA";
constexpr int32_t LIGHTS_SECONDS = 10;
constexpr int32_t UNTINTED = 0;
// The rings' ways of being drawn.
constexpr int32_t ATTACHED = 0x1000;
constexpr int32_t BLURRED = 0x100;
constexpr int32_t TWO_PARTS = 0x30000;
constexpr int32_t LUMINOUS_TWO_PARTS = 0x1;
constexpr int32_t LUMINOUS_PLACED = 0x2;
constexpr int32_t PRAYER_GLOW = 12;  // of the casting glows

Item_effect_st Light(Opcode opcode, int32_t how) {
    return EffectForAWhile(ON_SELF, opcode, UNTINTED, how, LIGHTS_SECONDS, RING);
}

}  // namespace

SAMPLE_TOPIC(MarshLights) {
    AddPotion(sample, TOPIC, "potmrsl", Flask(MARSH).Ellipse({13, 18}, {1, 1}, LIGHT).Ellipse({19, 21}, {1, 1}, LIGHT),
              60,
              {Light(OPCODE_GENERIC_ANIMATION_1, ATTACHED),
               Light(OPCODE_GENERIC_ANIMATION_2, 0),
               Light(OPCODE_GENERIC_ANIMATION_3, BLURRED),
               Light(OPCODE_GENERIC_ANIMATION_4, TWO_PARTS),
               Light(OPCODE_LUMINOSITY_ANIMATION, LUMINOUS_PLACED | LUMINOUS_TWO_PARTS),
               Light(OPCODE_ATTACHED_OBJECT_VFX, 0),
               {.opcode = OPCODE_CASTING_GLOW,
                .targetType = ON_SELF,
                .param2 = PRAYER_GLOW,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = LIGHTS_SECONDS}});
}
