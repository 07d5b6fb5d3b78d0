// Godric the reeve's creature file. What he sees in whoever asks him to take their measure, and how he runs from the
// cellar's rats, is in data/scripts/reeve.baf and data/dialogs/reeve.dialog.
#include "generator/reeve.h"

#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "generator/village_man.h"
#include "writers/creature_writers.h"

namespace {

// On the grass south of the west road, short of the inn's corner, out of the way of those who go west or to the fire.
constexpr CPoint SOUTH_OF_THE_WEST_ROAD{430, 630};

}  // namespace

const Resident& Reeve() {
    static const Resident reeve = {"reeve", SOUTH_OF_THE_WEST_ROAD, 8};
    return reeve;
}

SAMPLE_TOPIC(Reeve) {
    sample.Need("Items");
    sample.Need("Spells");
    CreatureFilePlan plan = VillageMan(sample.StrRef("reeve.name"), 8, "reeve");
    plan.colors = {DYE_STEEL, DYE_BROWN, DYE_GREEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_GREEN, DYE_WHITE};
    plan.abilities = {10, 0, 12, 13, 10, 11, 12};
    // He walks the bounds with a staff, and learnt one charm as a boy, long since forgotten.
    plan.items = {{.item = "staff", .slot = SLOT_WEAPON}};
    plan.selectedWeapon = 0;
    plan.knownSpells = {{"SPWI104", 1}};
    sample.AddResource("reeve.cre", WriteCreature(plan));
}
