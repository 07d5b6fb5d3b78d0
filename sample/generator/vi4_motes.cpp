// The marsh mote: a wisp of yellow-green light that drifts about as a creature, its figure one of the engine's effect
// pictures rather than a body. Its description (data/animations/0d40.ini) names the picture, VI4MOTE, and the hum that
// goes with it as it drifts, VI4HUM. Nobody places it; the console makes it.
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "generator/synthesizer.h"
#include "writers/canvas.h"
#include "writers/creature_writers.h"
#include "writers/image_writers.h"

namespace {

constexpr uint16_t ANIMATION_MOTE = 0x0D40;
// A green that nothing else of the sample shows, so that a player, and a test, tells it apart.
constexpr uint32_t GLOW = Rgb(190, 250, 40);
constexpr uint32_t CORE = Rgb(245, 255, 200);
constexpr int SIDE = 40;
constexpr int FRAMES = 6;

// It swells and shrinks, a frame a step, about the point where it is.
AnimationArt Mote() {
    AnimationArt art;
    std::vector<ArtFrame> sequence;
    for (int frame = 0; frame < FRAMES; ++frame) {
        const int r = SIDE / 4 + (frame < FRAMES / 2 ? frame : FRAMES - frame);
        Canvas picture(SIDE, SIDE);
        picture.Ellipse({SIDE / 2, SIDE / 2}, {r, r}, GLOW).Ellipse({SIDE / 2, SIDE / 2}, {r / 2, r / 2}, CORE);
        sequence.push_back({picture, {SIDE / 2, SIDE / 2}});
    }
    art.AddSequence(std::move(sequence));
    return art;
}

CreatureFilePlan MotePlan(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("vi4_motes.mote");
    plan.hitPoints = plan.maxHitPoints = 3;
    plan.animationId = ANIMATION_MOTE;
    plan.abilities = {3, 0, 3, 3, 18, 3, 3};
    plan.allegiance = EA_NEUTRAL;
    plan.general = BEAST;
    plan.race = NO_RACE;
    plan.klass = FIGHTER;
    plan.scriptName = "VI4MOTE";
    return plan;
}

}  // namespace

SAMPLE_TOPIC(Vi4Motes) {
    sample.AddResource("vi4mote.bam", WriteBam(Mote()));
    sample.AddResource("vi4mote.cre", WriteCreature(MotePlan(sample)));
    sample.AddResource("vi4hum.wav", WriteWavc(Synthesizer(1, 0.5).Note(BELL, 84, 0, 0.5, 0.08f).Take()));
}
