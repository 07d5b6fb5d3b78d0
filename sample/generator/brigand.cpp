// A brigand whom nobody places: a man of no loyalty, whose fall the game counts as a good deed done for the law of the
// land. Made from the console (EFBRUTE), he keeps the game's good and law each one the higher once he is dead.
#include "generator/rough_man.h"
#include "generator/sample.h"
#include "writers/creature_writers.h"

namespace {

constexpr int8_t A_GOOD_DEED = 1;
constexpr int8_t FOR_THE_LAW = 1;

}  // namespace

SAMPLE_TOPIC(Brigand) {
    CreatureFilePlan brigand = RoughMan(sample.StrRef("brigand.name"), "efbrute");
    brigand.onDeath = {A_GOOD_DEED, FOR_THE_LAW, 0};
    sample.AddResource("efbrute.cre", WriteCreature(brigand));
}
