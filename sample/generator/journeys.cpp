// Draughts in the conjurer's barrel that carry their drinker to another place:
// - the draught of the cellar road puts him in the inn's cellar, where in the cellar he would stand had he stood
//   there as he drank: the draught has no place of its own to give;
// - the draught of the pocket takes the whole party, in a short scene (data/scripts/cut250a.baf), into the quiet
//   copse on the east road, the pocket of this world, and the game keeps where each of them stood.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "journeys.NAME" and "journeys.NAME_about".
constexpr std::string_view TOPIC = "journeys";

using Effect = CGameEffectBase;

constexpr uint32_t EARTH = Rgb(110, 80, 50);
constexpr uint32_t LEAF = Rgb(70, 140, 60);
constexpr uint32_t MARK = Rgb(240, 230, 200);

constexpr auto PERMANENT = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT);
constexpr int32_t AT_ONCE = 0;  // ticks before the journey
constexpr int32_t FACING_SOUTH = 0;

}  // namespace

SAMPLE_TOPIC(Journeys) {
    AddPotion(sample, TOPIC, "potpath", Flask(EARTH).Line({12, 18}, {20, 22}, 1, MARK), 90,
              {{.opcode = OPCODE_JUMP_TO_AREA,
                .targetType = ON_SELF,
                .param1 = AT_ONCE,
                .param2 = FACING_SOUTH,
                .timing = PERMANENT,
                .resource = CResRef("CELLAR")}});
    AddPotion(sample, TOPIC, "potpock", Flask(LEAF).Ellipse({16, 20}, {3, 3}, MARK), 120,
              {{.opcode = OPCODE_JUMP_TO_POCKET_PLANE, .targetType = ON_SELF, .timing = PERMANENT}});
}
