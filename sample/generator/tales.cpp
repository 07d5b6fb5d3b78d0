// Orla's creature file and the bell of the shrine that rings when her tale is ready, and Old Hob, who reads the sky,
// with the straw man before the garden wall that his bolt strikes. What they say and do is in data/scripts/teller.baf
// and tellerjy.baf, and data/dialogs/teller.dialog and hob.dialog.
#include "generator/tales.h"
#include "generator/creature_values.h"

#include "foundation/bytes.h"
#include "generator/art/figures.h"
#include "generator/art/places.h"
#include "generator/sample.h"
#include "generator/synthesizer.h"
#include "world/creature/file/creature_file.h"
#include "writers/creature_writers.h"

namespace {

// By the lamp south of the square, off the roads to the elder and to the sign; and on the pond's north shore.
constexpr CPoint BY_THE_EAST_LAMP{745, 625};
constexpr CPoint ON_THE_NORTH_SHORE{960, 625};
// Between the garden wall and Old Hob, facing the pond.
constexpr CPoint BEFORE_THE_GARDEN_WALL{985, 565};
constexpr uint16_t FACING_SOUTH = 0;

// An old villager who talks, and runs the script of its name if there is one.
CreatureFilePlan VillagerPlan(Sample& sample, const char* file, uint8_t gender, std::array<uint8_t, 7> colors) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef((CString("tales.") + file).c_str());
    plan.hitPoints = 6;
    plan.maxHitPoints = 6;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = colors;
    plan.abilities = {8, 0, 13, 14, 10, 9, 16};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = INNOCENT;
    plan.gender = plan.sex = gender;
    plan.alignment = TRUE_NEUTRAL;
    plan.levels = {1, 0, 0};
    plan.scriptName = file;
    plan.dialog = file;
    return plan;
}

// A weighted list of lines to float, as an SRC resource: the count, then each line's reference and weight.
Bytes LinesToFloat(Sample& sample, std::initializer_list<const char*> lines) {
    constexpr uint32_t EACH_AS_LIKELY = 1;
    ByteWriter out;
    out(static_cast<uint32_t>(lines.size()));
    for (const char* line : lines) out(sample.StrRef(line), EACH_AS_LIKELY);
    return out.Take();
}

}  // namespace

const Resident& Teller() {
    static const Resident teller = {"teller", BY_THE_EAST_LAMP, 6};
    return teller;
}

const Resident& SkyReader() {
    static const Resident hob = {"hob", ON_THE_NORTH_SHORE, 4};
    return hob;
}

const Resident& StrawMan() {
    static const Resident strawMan = {"strawman", BEFORE_THE_GARDEN_WALL, FACING_SOUTH};
    return strawMan;
}

SAMPLE_TOPIC(Tales) {
    CreatureFilePlan teller = VillagerPlan(
        sample, "teller", FEMALE, {DYE_GOLD, DYE_PURPLE, DYE_LINEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_PURPLE, DYE_WHITE});
    teller.scripts[DEFAULT_SCRIPT] = "teller";
    sample.AddResource("teller.cre", WriteCreature(teller));
    // What she calls out once she has told her tale.
    sample.AddResource("tellerjy.src", LinesToFloat(sample, {"tales.boast", "tales.boast_beast"}));
    sample.AddResource(
        "hob.cre",
        WriteCreature(VillagerPlan(sample, "hob", MALE,
                                   {DYE_STEEL, DYE_BROWN, DYE_BLUE, DYE_DARK_SKIN, DYE_LEATHER, DYE_BLUE, DYE_WHITE})));
    // Straw in old clothes: he says nothing, and stands where he is put. The game counts him once he has fallen. Spoken
    // to, he only seems to puzzle over the words (data/scripts/strawman.baf).
    CreatureFilePlan strawMan = VillagerPlan(
        sample, "strawman", MALE, {DYE_BLOND, DYE_BROWN, DYE_LINEN, DYE_BLOND, DYE_LEATHER, DYE_BROWN, DYE_BLOND});
    strawMan.dialog = "";
    strawMan.scripts[DEFAULT_SCRIPT] = "strawman";
    strawMan.extraFlags = CCreatureFileHeader::EXTRA_COUNT_DEATH_BY_NAME;
    sample.AddResource("strawman.cre", WriteCreature(strawMan));
    // Three strokes of a low bell, each dying away under the next.
    Synthesizer bell{1, 3.2};
    for (const double stroke : {0.0, 0.9, 1.8})
        bell.Note(BELL, 55, stroke, 1.4, 0.35f).Note(BELL, 67, stroke, 0.9, 0.1f);
    sample.AddResource("tbell.wav", WriteWav(bell.Take()));
}
