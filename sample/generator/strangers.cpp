// Three strangers whom nobody places, for the scripts that ask after a creature's calling. Wend (TRRANGER), a ranger
// who has fallen from his calling; Sir Ulric (TRKNIGHT), a paladin fallen from grace; and Hild (TRDUAL), who left the
// fighter's trade for the mage's. Their files say so, as a game's would of someone met after the fall or the change.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "writers/creature_writers.h"

namespace {

// The texts are "strangers.NAME".
constexpr std::string_view TOPIC = "strangers";

constexpr uint8_t PALADIN = 6;
constexpr uint8_t FIGHTER_MAGE = 7;
constexpr uint8_t RANGER = 12;

// The creature file's flags for a calling lost or left.
constexpr uint32_t LEFT_FIGHTER = 0x8;
constexpr uint32_t FALLEN_PALADIN = 0x200;
constexpr uint32_t FALLEN_RANGER = 0x400;

struct Stranger {
    const char* file;
    uint8_t klass;
    uint32_t flags;
    std::array<uint8_t, 3> levels;
    uint8_t gender;
    std::array<uint8_t, 7> colors;  // metal, minor, major, skin, leather, armour, hair
};

constexpr Stranger STRANGERS[] = {
    {"trranger",
     RANGER,
     FALLEN_RANGER,
     {3, 0, 0},
     MALE,
     {DYE_STEEL, DYE_BROWN, DYE_GREEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_LEATHER, DYE_BROWN}},
    {"trknight",
     PALADIN,
     FALLEN_PALADIN,
     {2, 0, 0},
     MALE,
     {DYE_STEEL, DYE_BLACK, DYE_WHITE, DYE_FAIR_SKIN, DYE_LEATHER, DYE_STEEL, DYE_GINGER}},
    // Her old trade is counted first, her new one second.
    {"trdual",
     FIGHTER_MAGE,
     LEFT_FIGHTER,
     {4, 2, 0},
     FEMALE,
     {DYE_GOLD, DYE_LINEN, DYE_PURPLE, DYE_FAIR_SKIN, DYE_LEATHER, DYE_LINEN, DYE_BLACK}},
};

void AddStranger(Sample& sample, const Stranger& stranger) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef(CString(TOPIC) + "." + stranger.file);
    plan.flags = stranger.flags;
    plan.hitPoints = 16;
    plan.maxHitPoints = 16;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = stranger.colors;
    plan.abilities = {15, 0, 14, 13, 14, 14, 12};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = stranger.klass;
    plan.gender = plan.sex = stranger.gender;
    plan.alignment = TRUE_NEUTRAL;
    plan.levels = stranger.levels;
    plan.scriptName = stranger.file;
    sample.AddResource(CString(stranger.file) + ".cre", WriteCreature(plan));
}

}  // namespace

SAMPLE_TOPIC(Strangers) {
    for (const Stranger& stranger : STRANGERS) AddStranger(sample, stranger);
}
