// A brigand whom nobody places: a man of no loyalty, whose fall the game counts as a good deed done for the law of the
// land. Made from the console (EFBRUTE), he keeps the game's good and law each one the higher once he is dead.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "writers/creature_writers.h"

namespace {

constexpr int8_t A_GOOD_DEED = 1;
constexpr int8_t FOR_THE_LAW = 1;

}  // namespace

SAMPLE_TOPIC(Brigand) {
    CreatureFilePlan brigand;
    brigand.name = brigand.shortName = sample.StrRef("brigand.name");
    brigand.hitPoints = brigand.maxHitPoints = 8;
    brigand.animationId = ANIMATION_PERSON;
    brigand.colors = {DYE_BLACK, DYE_BROWN, DYE_BLACK, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLACK};
    brigand.allegiance = EA_NEUTRAL;
    brigand.general = PERSON;
    brigand.scriptName = "efbrute";
    brigand.onDeath = {A_GOOD_DEED, FOR_THE_LAW, 0};
    sample.AddResource("efbrute.cre", WriteCreature(brigand));
}
