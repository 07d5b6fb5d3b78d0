// Three small knacks of the road that no one in the village is born with, for a player who is given many knacks at
// once: the action bar holds twelve, and these with the sample's other innate powers are more than that. Each lifts
// its user's spirits by a hit point.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr uint8_t AT_SELF = 5;
constexpr uint16_t CASTING_TIME = 1;
constexpr int32_t ONE_POINT = 1;

struct Knack {
    const char* spell;
    uint32_t color;
};

constexpr Knack KNACKS[] = {
    {"SC4KN1", Rgb(210, 120, 60)},
    {"SC4KN2", Rgb(90, 160, 110)},
    {"SC4KN3", Rgb(120, 110, 200)},
};

// A knot of cord in the knack's colour.
Canvas Picture(uint32_t color) { return Icon().Ellipse({16, 16}, {11, 7}, color).Ellipse({16, 16}, {4, 10}, color); }

}  // namespace

SAMPLE_TOPIC(Sc4Knacks) {
    for (const auto& [spell, color] : KNACKS) {
        const CString icon = CString(spell) + "B";
        AddIcon(sample, icon, Picture(color));
        const SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_INNATE,
                                        .icon = icon,
                                        .targetType = AT_SELF,
                                        .minCasterLevel = 1,
                                        .castingSpeed = CASTING_TIME,
                                        .projectile = PROJECTILE_INSTANT},
                                       {EffectAtOnce(ON_TARGET, OPCODE_HEAL, ONE_POINT)}};
        sample.AddResource(CString(spell) + ".spl",
                           WriteInnatePower(sample, CString("sc4_knacks.") + spell, icon, ability));
    }
}
