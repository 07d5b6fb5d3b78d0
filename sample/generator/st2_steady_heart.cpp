// The draught of the steady heart, which no barrel sells: a companion who drinks it stays with the party however low
// its name sinks. The party's name sets a companion's mood by rules/party/happy.2da, where only the lowest name breaks
// a companion's heart.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "st2_steady_heart.NAME" and "st2_steady_heart.NAME_about".
constexpr std::string_view TOPIC = "st2_steady_heart";

constexpr uint32_t HEART_RED = Rgb(170, 40, 50);
constexpr uint32_t STEEL = Rgb(190, 200, 210);

}  // namespace

SAMPLE_TOPIC(St2SteadyHeart) {
    // It lasts beyond death, as the mark it is.
    AddPotion(sample, TOPIC, "st2calm", Flask(HEART_RED).Ellipse({16, 18}, {3, 3}, STEEL), 0,
              {{.opcode = OPCODE_IGNORE_REPUTATION_BREAK,
                .targetType = ON_SELF,
                .timing = CGameEffectBase::EFFECTTYPE_MORETHANPERMANENT}});
}
