// Wenna's creature file and the bell of the shrine that rings when her tale is ready. What she says and does is in
// data/scripts/teller.baf, tellerjy.baf and data/dialogs/teller.dialog.
#include "generator/tales.h"

#include "generator/art/figures.h"
#include "generator/art/places.h"
#include "generator/sample.h"
#include "generator/synthesizer.h"
#include "writers/creature_writers.h"

namespace {

constexpr uint8_t EA_NEUTRAL = 128;
constexpr uint8_t PERSON = 1;
constexpr uint8_t HUMAN = 1;
constexpr uint8_t INNOCENT = 155;
constexpr uint8_t FEMALE = 2;
constexpr uint8_t TRUE_NEUTRAL = 0x22;
constexpr size_t DEFAULT_SCRIPT = 4;

// By the lamp south of the square, off the roads to the elder and to the sign.
constexpr CPoint BY_THE_EAST_LAMP{745, 625};

CreatureFilePlan TellerPlan(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("tales.teller");
    plan.hitPoints = 6;
    plan.maxHitPoints = 6;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_GOLD, DYE_PURPLE, DYE_LINEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_PURPLE, DYE_WHITE};
    plan.abilities = {8, 0, 13, 14, 10, 9, 16};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = INNOCENT;
    plan.gender = plan.sex = FEMALE;
    plan.alignment = TRUE_NEUTRAL;
    plan.levels = {1, 0, 0};
    plan.scripts[DEFAULT_SCRIPT] = "teller";
    plan.scriptName = "teller";
    plan.dialog = "teller";
    return plan;
}

}  // namespace

const Resident& Teller() {
    static const Resident teller = {"teller", BY_THE_EAST_LAMP, 6};
    return teller;
}

SAMPLE_TOPIC(Tales) {
    sample.AddResource("teller.cre", WriteCreature(TellerPlan(sample)));
    // Three strokes of a low bell, each dying away under the next.
    Synthesizer bell{1, 3.2};
    for (const double stroke : {0.0, 0.9, 1.8})
        bell.Note(BELL, 55, stroke, 1.4, 0.35f).Note(BELL, 67, stroke, 0.9, 0.1f);
    sample.AddResource("tbell.wav", WriteWav(bell.Take()));
}
