// The gifts of the star-born, the hero of the campaign of that name in the campaign table: innate powers that the
// engine grants a new protagonist of a campaign whose row keeps them, two of each kind. Which of a kind's two he is
// born with goes by his alignment: the good are given the star's light, the evil its cold and its shadow, those between
// now the one and now the other.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr uint32_t STARLIGHT = Rgb(250, 236, 150);
constexpr uint32_t NIGHT = Rgb(40, 36, 70);
constexpr uint32_t FROST = Rgb(150, 200, 240);
constexpr uint32_t DREAD = Rgb(170, 40, 60);

constexpr uint8_t AT_CREATURE = 1;
constexpr uint8_t AT_SELF = 5;
constexpr uint16_t RANGE = 25;
constexpr uint16_t CASTING_TIME = 1;

constexpr int32_t COLD_DAMAGE = 0x20000;
constexpr int32_t INVISIBLE = 0;
constexpr int32_t VEIL_SECONDS = 30;
constexpr int32_t DREAD_SECONDS = 20;

struct Power {
    const char* spell;
    const char* icon;  // not the spell's name and a "B", which the second sample gives its own abilities of these names
    uint32_t color;
    uint8_t target;
    Item_effect_st effect;
};

Item_effect_st Rolled(uint16_t opcode, int32_t param2, int32_t diceCount, int32_t diceSize) {
    Item_effect_st effect = EffectAtOnce(ON_TARGET, opcode, 0, param2);
    effect.diceCount = diceCount;
    effect.diceSize = diceSize;
    return effect;
}

// The three kinds, each with its light and its dark gift.
const Power POWERS[] = {
    {"SPIN101", "STAR101", STARLIGHT, AT_SELF, Rolled(OPCODE_HEAL, 0, 1, 8)},
    {"SPIN104", "STAR104", FROST, AT_CREATURE, Rolled(OPCODE_DAMAGE, COLD_DAMAGE, 1, 6)},
    {"SPIN102", "STAR102", STARLIGHT, AT_CREATURE, Rolled(OPCODE_HEAL, 0, 1, 6)},
    {"SPIN105", "STAR105", DREAD, AT_CREATURE, EffectForAWhile(ON_TARGET, OPCODE_PANIC, 0, 0, DREAD_SECONDS)},
    {"SPIN103", "STAR103", STARLIGHT, AT_SELF,
     EffectForAWhile(ON_TARGET, OPCODE_INVISIBLE, 0, INVISIBLE, VEIL_SECONDS)},
    {"SPIN106", "STAR106", NIGHT, AT_SELF, EffectForAWhile(ON_TARGET, OPCODE_INVISIBLE, 0, INVISIBLE, VEIL_SECONDS)},
};

// A five-pointed star on the night sky, in the gift's colour.
Canvas Picture(uint32_t color) {
    return Icon()
        .Ellipse({16, 16}, {14, 14}, NIGHT)
        .Polygon({{16, 3}, {19, 12}, {29, 12}, {21, 18}, {24, 28}, {16, 22}, {8, 28}, {11, 18}, {3, 12}, {13, 12}},
                 color);
}

}  // namespace

SAMPLE_TOPIC(Starborn) {
    for (const auto& [spell, icon, color, target, effect] : POWERS) {
        AddIcon(sample, icon, Picture(color));
        const SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_INNATE,
                                        .icon = icon,
                                        .targetType = target,
                                        .range = RANGE,
                                        .minCasterLevel = 1,
                                        .castingSpeed = CASTING_TIME,
                                        .projectile = PROJECTILE_INSTANT},
                                       {effect}};
        sample.AddResource(CString(spell) + ".spl",
                           WriteInnatePower(sample, CString("starborn.") + spell, icon, ability));
    }
}
