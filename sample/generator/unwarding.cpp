// The scroll of unwarding in the conjurer's barrel: read by its reader at himself, it takes off him every spell of
// abjuration, up to the ninth power, whoever laid it on, and leaves the rest of his magic be. The message log tells of
// it by the school's line of rules/spells/mschool.2da.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "unwarding.NAME" and "unwarding.NAME_about".
constexpr std::string_view TOPIC = "unwarding";

using Ability = Item_ability_st;

constexpr uint32_t SILVER = Rgb(200, 205, 215);
constexpr uint32_t SLATE = Rgb(70, 80, 100);

constexpr int32_t UP_TO_THE_NINTH_POWER = 9;
constexpr int32_t ABJURATION = 1;  // of the schools of magic, by their numbers in the rules

}  // namespace

SAMPLE_TOPIC(Unwarding) {
    AddItem(sample, TOPIC, "scunwrd",
            RolledScroll().Ellipse({16, 16}, {5, 5}, SLATE).Line({12, 12}, {20, 20}, 2, SILVER),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1},
            {{{.attackType = Ability::ATTACK_MAGICAL,
               .usage = Ability::USAGE_ITEM,
               .targetType = ITEM_TARGET_USER,
               .speed = 1,
               .maxCharges = 1,
               .depletion = Ability::DEPLETED_VANISHES,
               .projectile = PROJECTILE_INSTANT},
              {{.opcode = OPCODE_DISPEL_SCHOOL,
                .targetType = ON_SELF,
                .param1 = UP_TO_THE_NINTH_POWER,
                .param2 = ABJURATION,
                .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}}}});
}
