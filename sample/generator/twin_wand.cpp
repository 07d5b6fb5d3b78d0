// The wand of twin sparks, in the conjurer's barrel: one wave of it touches two creatures, the first and then the
// second that its user points at, and each bears a spark over his portrait for a minute.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

constexpr std::string_view TOPIC = "twins";

using Ability = Item_ability_st;

constexpr uint32_t ASH = Rgb(150, 130, 110);
constexpr uint32_t SPARK = Rgb(255, 214, 90);
constexpr uint16_t CHARGES = 3;
constexpr uint8_t TARGETS = 2;
constexpr int32_t SPARK_ICON = 102;  // of the portrait's marks
constexpr int32_t SPARK_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(TwinWand) {
    const Ability ability{.attackType = Ability::ATTACK_MAGICAL,
                          .usage = Ability::USAGE_ITEM,
                          .targetType = ITEM_TARGET_CREATURE,
                          .targetCount = TARGETS,
                          .range = WAND_RANGE,
                          .speed = 2,
                          .maxCharges = CHARGES,
                          .depletion = Ability::DEPLETED_STAYS,
                          .projectile = PROJECTILE_INSTANT};
    const Item_effect_st spark{.opcode = OPCODE_PORTRAIT_ICON,
                               .targetType = ON_TARGET,
                               .param2 = SPARK_ICON,
                               .timing = CGameEffectBase::EFFECTTYPE_TIME,
                               .duration = SPARK_SECONDS};
    AddItem(sample, TOPIC, "twinwnd",
            Icon().Line({6, 26}, {22, 10}, 3, ASH).Ellipse({23, 7}, {3, 3}, SPARK).Ellipse({27, 12}, {2, 2}, SPARK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 250, .weight = 1}, {{ability, {spark}}});
}
