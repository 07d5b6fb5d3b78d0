// Maud the fowler's creature file and her dove's. Where she sends the dove, straight over the pond or free about the
// sky, is in data/dialogs/fowler.dialog and data/scripts/dove.baf.
#include "generator/fowler.h"

#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "generator/village_man.h"
#include "writers/creature_writers.h"

namespace {

// On the pond's north shore, east of Old Hob; her dove sits at the water's edge, facing south over it, so that a
// flight straight ahead crosses the pond to its far shore.
constexpr CPoint EAST_OF_HOB{1040, 630};
constexpr CPoint AT_THE_WATERS_EDGE{1070, 640};
constexpr uint16_t FACING_SOUTH = 0;

// The crossroads' crow, in white.
constexpr uint16_t ANIMATION_BIRD = 0xD300;

}  // namespace

const Resident& Fowler() {
    static const Resident maud = {"fowler", EAST_OF_HOB, 6};
    return maud;
}

const Resident& Dove() {
    static const Resident dove = {"dove", AT_THE_WATERS_EDGE, FACING_SOUTH};
    return dove;
}

SAMPLE_TOPIC(Fowler) {
    CreatureFilePlan maud = VillageMan(sample.StrRef("fowler.name"), 6, "fowler");
    maud.gender = maud.sex = FEMALE;
    maud.scripts[DEFAULT_SCRIPT] = "";
    maud.colors = {DYE_STEEL, DYE_BROWN, DYE_LINEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_GINGER};
    sample.AddResource("fowler.cre", WriteCreature(maud));

    CreatureFilePlan dove;
    dove.name = dove.shortName = sample.StrRef("fowler.dove");
    dove.hitPoints = 2;
    dove.maxHitPoints = 2;
    dove.animationId = ANIMATION_BIRD;
    dove.colors = {DYE_WHITE, DYE_WHITE, DYE_WHITE, DYE_WHITE, DYE_RED, DYE_WHITE, DYE_WHITE};
    dove.abilities = {3, 0, 6, 2, 12, 6, 6};
    dove.allegiance = EA_NEUTRAL;
    dove.general = BEAST;
    dove.race = NO_RACE;
    dove.scriptName = "dove";
    dove.scripts[DEFAULT_SCRIPT] = "dove";
    sample.AddResource("dove.cre", WriteCreature(dove));
}
