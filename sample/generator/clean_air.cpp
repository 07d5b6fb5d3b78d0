// The draught of clean air in the conjurer's barrel: as it is drunk, the clouds that hang in its drinker's area and
// that rules/spells/clearair.2da names by their projectiles (the choking fog's) blow away at once.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "clean_air.NAME" and "clean_air.NAME_about".
constexpr std::string_view TOPIC = "clean_air";

constexpr uint32_t SKY = Rgb(170, 210, 240);
constexpr uint32_t CLOUD = Rgb(250, 250, 250);

}  // namespace

SAMPLE_TOPIC(CleanAir) {
    // No table of its own: the area's clouds go by the rules' own list.
    AddPotion(sample, TOPIC, "potclar", Flask(SKY).Ellipse({15, 18}, {3, 2}, CLOUD), 30,
              {{.opcode = OPCODE_CLEAN_AIR, .targetType = ON_SELF, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}});
}
