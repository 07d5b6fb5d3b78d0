// The keeper of the grove's dead, who takes the protagonist for one of them while he wears the grave dust of the
// grove's east road (data/scripts/keeper.baf), and turns on him as soon as he is seen alive. To one of his own kind
// he talks (data/dialogs/keeper.dialog).
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "writers/creature_writers.h"

namespace {

constexpr int OVERRIDE_SCRIPT = 0;

CreatureFilePlan Keeper(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("ovk.keeper");
    plan.hitPoints = plan.maxHitPoints = 60;
    plan.animationId = ANIMATION_BRUTE;
    plan.colors = {DYE_STEEL, DYE_BLACK, DYE_LINEN, DYE_GREEN_SKIN, DYE_BLACK, DYE_STEEL, DYE_BLACK};
    plan.allegiance = EA_NEUTRAL;
    plan.general = UNDEAD;
    plan.scriptName = "OVKKEEPR";
    plan.scripts[OVERRIDE_SCRIPT] = "keeper";
    plan.dialog = "keeper";
    return plan;
}

}  // namespace

GAME_TOPIC(ovk, Mortuary) { sample.AddResource("ovkkeepr.cre", WriteCreature(Keeper(sample))); }
