// The draught of the broad shoulders in the conjurer's barrel: for twenty seconds its drinker takes up the room of a
// creature thrice his breadth, on the ground and on the area's map, bleeds green where he is cut, and shows no warmth
// to eyes that see in the dark.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "broad_shoulders.NAME" and "broad_shoulders.NAME_about".
constexpr std::string_view TOPIC = "broad_shoulders";

constexpr uint32_t OX = Rgb(140, 100, 60);
constexpr uint32_t HORN = Rgb(230, 220, 190);

// What the draught makes of its drinker's animation, each by its own switch.
constexpr int32_t INFRAVISION = 1;
constexpr int32_t BLOOD_COLOUR = 2;
constexpr int32_t PERSONAL_SPACE = 4;
constexpr int32_t NOT_SEEN_WARM = 0;
constexpr int32_t GREEN_BLOOD = 2;  // of the blood colours
constexpr int32_t THRICE_HIS_BREADTH = 9;
constexpr int32_t BROAD_SECONDS = 20;

Item_effect_st Override(int32_t what, int32_t value) {
    return EffectForAWhile(ON_SELF, OPCODE_OVERRIDE_ANIMATION, value, what, BROAD_SECONDS);
}

}  // namespace

SAMPLE_TOPIC(BroadShoulders) {
    AddPotion(sample, TOPIC, "potbrod", Flask(OX).Line({12, 15}, {15, 18}, 1, HORN).Line({20, 15}, {17, 18}, 1, HORN),
              40,
              {Override(PERSONAL_SPACE, THRICE_HIS_BREADTH), Override(BLOOD_COLOUR, GREEN_BLOOD),
               Override(INFRAVISION, NOT_SEEN_WARM)});
}
