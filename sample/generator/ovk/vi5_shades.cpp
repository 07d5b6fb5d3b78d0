// The dead of the campaign that the console raises, each drawn from the walking corpse's files in one more way than
// the campaign's own figures are: the husk (VI5HUSK) in the files' own colours, by a description that gives it no
// slots of colour (data/animations/f0a5.ini); the shade (VI5SHADE), the same and see-through; and the wraith
// (VI5WRATH), the walking corpse itself with its slot of colour, see-through.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "writers/creature_writers.h"

namespace {

constexpr uint16_t ANIMATION_HUSK = 0xF0A5;
constexpr uint16_t ANIMATION_CORPSE = 0xF052;
// Of the creature file's further flags: its figure is drawn see-through.
constexpr uint32_t SEE_THROUGH = 0x2;

CreatureFilePlan Dead(Sample& sample, const char* script, const char* text, uint16_t animation, uint32_t extraFlags) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef(CString("vi5_shades.") + text);
    plan.hitPoints = plan.maxHitPoints = 8;
    plan.animationId = animation;
    plan.colors = {DYE_STEEL, DYE_BLACK, DYE_LINEN, DYE_GREEN_SKIN, DYE_BLACK, DYE_STEEL, DYE_BLACK};
    plan.abilities = {10, 0, 10, 3, 10, 3, 3};
    plan.allegiance = EA_NEUTRAL;
    plan.general = UNDEAD;
    plan.race = NO_RACE;
    plan.klass = FIGHTER;
    plan.extraFlags = extraFlags;
    plan.scriptName = script;
    return plan;
}

}  // namespace

GAME_TOPIC(ovk, Vi5Shades) {
    sample.AddResource("vi5husk.cre", WriteCreature(Dead(sample, "VI5HUSK", "husk", ANIMATION_HUSK, 0)));
    sample.AddResource("vi5shade.cre", WriteCreature(Dead(sample, "VI5SHADE", "shade", ANIMATION_HUSK, SEE_THROUGH)));
    sample.AddResource("vi5wrath.cre",
                       WriteCreature(Dead(sample, "VI5WRATH", "wraith", ANIMATION_CORPSE, SEE_THROUGH)));
}
