// The mage's spell of identifying, which only the play tests that ask for it meet (`play_override/`): the inventory
// spends a ready copy of it on an item that nobody knows, and the action bar shows it under a name of the engine's
// and never casts it. It is left out of the sample's own archives, where every list of spells would find it.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

constexpr uint32_t GLASS = Rgb(170, 220, 235);
constexpr uint32_t BRASS = Rgb(200, 160, 70);
constexpr uint8_t AT_SELF = 5;

// A lens in a brass ring, on a handle.
Canvas Lens() {
    return Icon()
        .Line({20, 20}, {28, 28}, 3, BRASS)
        .Ellipse({14, 14}, {10, 10}, BRASS)
        .Ellipse({14, 14}, {7, 7}, GLASS);
}

}  // namespace

SAMPLE_TOPIC(Da2Identify) {
    const CString icon = "DA2IDENB";
    AddIcon(sample, icon, Lens());
    const SpellAbilityPlan look{{.location = Spell_ability_st::LOCATION_SPELL,
                                 .icon = icon,
                                 .targetType = AT_SELF,
                                 .minCasterLevel = 1,
                                 .castingSpeed = 1,
                                 .projectile = PROJECTILE_INSTANT},
                                {}};
    sample.AddFile("play_override/SPWI110.SPL", WriteSpell({.name = sample.StrRef("spells.SPWI110"),
                                                            .type = SpellHeader::TYPE_WIZARD,
                                                            .level = 1,
                                                            .icon = icon,
                                                            .description = sample.StrRef("spells.SPWI110_about")},
                                                           {look}));
}
