// The wand of echoes in the conjurer's barrel: pointed at someone, it sends the fireball's ember, burning green, and
// its burst gathers into a ring no wider than one body about whom it lands on and echoes there, three bursts on three
// ticks, each a point of fire. What changes the burst rides with it as the wand's effects, which the burst takes for
// itself and does not hand on.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "video/color.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "echoes.NAME" and "echoes.NAME_about".
constexpr std::string_view TOPIC = "echoes";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t ASH = Rgb(90, 84, 78);
constexpr uint32_t EMBER_GREEN = Rgb(120, 230, 90);

constexpr uint16_t PROJECTILE_BURST = 4;  // a row of projectl.ids plus one: the fireball's
constexpr uint16_t ECHO_CHARGES = 5;
// What the burst takes from the wand, by the second parameter of the projectile's own effect.
constexpr int32_t EXPLOSION_RANGE = 0;
constexpr int32_t REPETITIONS = 1;
constexpr int32_t PALETTE = 2;
constexpr int32_t ONE_BODY = 30;  // pixels: the burst's ring, where the fireball's is 150
constexpr int32_t ECHOES = 3;
constexpr uint32_t GREEN_TINT = MakeColor(90, 255, 110);

Item_effect_st OnTheBurst(int32_t value, int32_t what) {
    return EffectAtOnce(Effect::TARGET_BY_PROJECTILE, OPCODE_OVERRIDE_PROJECTILE, value, what);
}

}  // namespace

SAMPLE_TOPIC(Echoes) {
    const Item_effect_st scorch{.opcode = OPCODE_DAMAGE,
                                .targetType = Effect::TARGET_BY_PROJECTILE,
                                .param1 = 1,
                                .param2 = static_cast<int32_t>(CGameEffectDamage::TYPE_FIRE),
                                .timing = Effect::EFFECTTYPE_PERMANENT};
    AddItem(sample, TOPIC, "echownd",
            Icon().Line({6, 26}, {22, 10}, 3, ASH).Ellipse({24, 8}, {4, 4}, EMBER_GREEN).Ellipse({24, 8}, {2, 2}, ASH),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 250, .weight = 1},
            {{{.attackType = Ability::ATTACK_MAGICAL,
               .usage = Ability::USAGE_ITEM,
               .targetType = ITEM_TARGET_CREATURE,
               .range = WAND_RANGE,
               .speed = 3,
               .maxCharges = ECHO_CHARGES,
               .depletion = Ability::DEPLETED_STAYS,
               .projectile = PROJECTILE_BURST},
              {OnTheBurst(ONE_BODY, EXPLOSION_RANGE), OnTheBurst(ECHOES, REPETITIONS),
               OnTheBurst(static_cast<int32_t>(GREEN_TINT), PALETTE), scorch}}});
}
