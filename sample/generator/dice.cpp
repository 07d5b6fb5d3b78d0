// Wat's creature file and the pot of his game. He calls to passers-by (data/scripts/dicer.baf); his game is in
// data/dialogs/dicer.dialog: two dice a throw for each, ten gold from each into the pot, and the higher throw takes
// it; an even throw lets it ride.
#include "generator/dice.h"
#include "generator/creature_values.h"

#include "generator/art/figures.h"
#include "generator/ground_pile.h"
#include "generator/sample.h"
#include "generator/village_man.h"
#include "world/area/file/area_file.h"
#include "writers/creature_writers.h"

namespace {

// At the inn's west end, past the lamp and off the ways to the door and to the fireside; the pot stands on the bench at
// his left hand.
constexpr CPoint BY_THE_INN_LAMP{350, 466};
constexpr CPoint ON_THE_BENCH = BY_THE_INN_LAMP + CPoint{-30, 12};

}  // namespace

const Resident& Dicer() {
    static const Resident wat = {"dicer", BY_THE_INN_LAMP, 14};
    return wat;
}

void AddDicePot(AreaContents& village) { village.containers.push_back(GroundPile("DicePot", ON_THE_BENCH, {12, 8})); }

SAMPLE_TOPIC(Dice) {
    // He calls to passers-by (data/scripts/dicer.baf).
    CreatureFilePlan plan = VillageMan(sample.StrRef("dice.dicer"), 7, "dicer");
    plan.colors = {DYE_STEEL, DYE_BROWN, DYE_RED, DYE_FAIR_SKIN, DYE_LEATHER, DYE_RED, DYE_BLACK};
    plan.abilities = {10, 0, 11, 9, 15, 10, 13};
    plan.gold = 30;
    sample.AddResource("dicer.cre", WriteCreature(plan));
}
