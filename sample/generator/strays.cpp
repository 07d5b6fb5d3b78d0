// The wand of strays in the conjurer's barrel: pointed at a spot of the ground, it calls up there one beast of the
// wild, a hare or a fox as chance has it, from the table STRAYS (data/rules/effects/strays.2da), which sides with
// whoever called it and goes again after a minute. Each comes in a swirl of the well's shimmer (SPWELL), and so does
// the spot it is called to.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "strays.NAME" and "strays.NAME_about".
constexpr std::string_view TOPIC = "strays";

using Ability = Item_ability_st;

constexpr uint32_t HAZEL = Rgb(130, 90, 50);
constexpr uint32_t FERN = Rgb(90, 150, 70);
constexpr uint32_t GINGER = Rgb(210, 120, 50);

constexpr uint8_t TARGET_POINT = 4;
constexpr uint16_t STRAYS_CHARGES = 5;
// What is called up costs its worth in experience, and one beast is worth more than this.
constexpr int32_t ONE_BEAST = 1;
constexpr int32_t CALLED_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(Strays) {
    AddItem(sample, TOPIC, "strywnd",
            Icon().Line({6, 26}, {22, 10}, 3, HAZEL).Ellipse({24, 8}, {4, 4}, FERN).Ellipse({24, 8}, {2, 2}, GINGER),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 200, .weight = 1},
            {{{.attackType = Ability::ATTACK_MAGICAL,
               .usage = Ability::USAGE_ITEM,
               .targetType = TARGET_POINT,
               .range = WAND_RANGE,
               .speed = 2,
               .maxCharges = STRAYS_CHARGES,
               .depletion = Ability::DEPLETED_STAYS,
               .projectile = PROJECTILE_INSTANT},
              {{.opcode = OPCODE_RANDOM_SUMMON,
                .targetType = ON_SELF,
                .param1 = ONE_BEAST,
                .timing = CGameEffectBase::EFFECTTYPE_TIME,
                .duration = CALLED_SECONDS,
                .resource = "STRAYS"}}}});
}
