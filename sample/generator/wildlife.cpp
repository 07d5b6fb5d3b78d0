// The grove's small beasts, none of which fights: a fox that is about whenever the party comes in, owls over the
// clearing at dusk (both from data/areas/grove.ini), and the hares of two burrows that the warren's script
// (data/scripts/warren.baf) stirs. And the hollow where the mist lies, whose script (data/scripts/hollow.baf) brings
// the fog.
#include "generator/wildlife.h"
#include "generator/creature_values.h"

#include "generator/art/figures.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/objects/trigger_region.h"
#include "writers/creature_writers.h"

namespace {

struct Beast {
    const char* file;
    std::array<uint8_t, 7> colors;
};

constexpr Beast BEASTS[] = {
    {"hare", {DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_FAIR_SKIN, DYE_LINEN, DYE_LINEN, DYE_LINEN}},
    {"fox", {DYE_BLACK, DYE_WHITE, DYE_GINGER, DYE_FAIR_SKIN, DYE_GINGER, DYE_GINGER, DYE_GINGER}},
    {"owl", {DYE_GOLD, DYE_WHITE, DYE_BROWN, DYE_LINEN, DYE_BROWN, DYE_BROWN, DYE_WHITE}},
};

// Each names itself, so that the spawn description counts its kind by name.
CreatureFilePlan PlanOf(Sample& sample, const Beast& beast) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef((CString("wildlife.") + beast.file).c_str());
    plan.hitPoints = 4;
    plan.maxHitPoints = 4;
    plan.animationId = ANIMATION_RAT;
    plan.colors = beast.colors;
    plan.abilities = {6, 0, 2, 6, 16, 8, 3};
    plan.allegiance = EA_NEUTRAL;
    plan.general = BEAST;
    plan.race = NO_RACE;
    plan.klass = FIGHTER;
    CString scriptName(beast.file);
    plan.scriptName = scriptName.MakeUpper().c_str();
    return plan;
}

using Record = CAreaFileRandomMonsterSpawningPoint;

// Seconds that a hare of a burrow that does not switch itself off stays out: a day.
constexpr uint32_t LIFE_SPAN = 7200;

// Sends out a few hares when one of the party is near and the burrow is out of sight.
Record Burrow(const char* name, CPoint at, uint16_t maximum, uint16_t interval, uint16_t enabled) {
    Record burrow;
    burrow.name = name;
    burrow.position = CAreaPoint::From(at);
    burrow.creatures[0] = "HARE";
    burrow.creatureCount = 1;
    burrow.difficulty = 100;
    burrow.interval = interval;
    burrow.maximum = maximum;
    burrow.enabled = enabled;
    burrow.lifeSpan = LIFE_SPAN;
    return burrow;
}

using Sound = CAreaFileSoundObject;

// From morning to late evening the undergrowth west of the hut rustles now and then, in no set order, where one is near
// (the looping flag that its record carries means nothing for a set of sounds); in the mist it falls still
// (data/scripts/hollow.baf). From dusk to dawn the breeze is heard all over the grove, without end.
void AddGroveSounds(AreaContents& grove) {
    Sound rustle;
    rustle.name = "Rustle";
    rustle.position = CAreaPoint::From({300, 560});
    rustle.radius = 300;
    rustle.volume = 60;
    rustle.volumeVariance = 20;
    rustle.pitchVariance = 10;
    rustle.sounds[0] = "STEP";
    rustle.sounds[1] = "PAPER";
    rustle.soundCount = 2;
    rustle.interval = 4;
    rustle.intervalVariance = 3;
    rustle.schedule = 0x3FFFC0;  // 6 to 22 o'clock
    rustle.flags = Sound::FLAG_ACTIVE | Sound::FLAG_LOOPING | Sound::FLAG_RANDOM_ORDER;
    grove.sounds.push_back(rustle);

    Sound breeze;
    breeze.name = "Breeze";
    breeze.volume = 40;
    breeze.sounds[0] = "WIND";
    breeze.soundCount = 1;
    breeze.schedule = 0xFC003F;  // 18 to 6 o'clock
    breeze.flags = Sound::FLAG_ACTIVE | Sound::FLAG_LOOPING | Sound::FLAG_EVERYWHERE;
    grove.sounds.push_back(breeze);
}

}  // namespace

// Where the warren's script finds them: "Burrow" is off until the warren stirs it, then spawns once by itself and
// switches off; "Den" attempts so seldom that only the script's call makes it spawn. The den's strength goes with the
// game's difficulty, and it still sends out one hare: a scaled count never falls below one, and the first of an
// encounter comes whatever it costs.
// The burrow lies low on open grass, far enough below the warren that no spot of its hares' formation is in the sight
// of whoever stirs it: a spot in sight would end the group there.
void AddGroveWildlife(AreaContents& grove) {
    Record burrow = Burrow("Burrow", {600, 740}, 3, 1, 0);
    burrow.flags = Record::FLAG_ONCE;
    grove.spawnPoints.push_back(burrow);
    Record den = Burrow("Den", {260, 720}, 1, UINT16_MAX, 1);
    den.flags = Record::FLAG_SCALE_STRENGTH;
    grove.spawnPoints.push_back(den);

    // "CR5Sett", low in the south-east and off until a script stirs and calls it, sends out the pair of hares of its
    // one entry, a spawn group (`rules/world/spawngrp.2da`), once, and rests for its own minute.
    Record sett = Burrow("CR5Sett", {860, 740}, 2, UINT16_MAX, 0);
    sett.creatures[0] = "RDCR5HR";
    sett.weights[0] = 1;
    sett.frequency = 60;
    sett.flags = Record::FLAG_ONCE | Record::FLAG_WEIGHTED | Record::FLAG_OWN_REST;
    grove.spawnPoints.push_back(sett);

    const CPoint warren{420, 190};
    STriggerObjectWrapper& region = grove.regions.emplace_back();
    region.outline = {warren + CPoint{-40, 0}, warren + CPoint{0, -24}, warren + CPoint{40, 0}, warren + CPoint{0, 24}};
    region.record.name = "Warren";
    region.record.type = CAreaFileTriggerObject::PROXIMITY;
    region.record.bounds = {CAreaPoint::From(warren - CPoint{40, 24}), CAreaPoint::From(warren + CPoint{40, 24})};
    region.record.script = "WARREN";

    // The hollow in the south-east, where the mist lies: stepping down into it brings the fog, which the grove's
    // weather also brings by itself now and then.
    grove.header.fogProbability = 20;
    const CPoint hollow{840, 560};
    STriggerObjectWrapper& mist = grove.regions.emplace_back();
    mist.outline = {hollow + CPoint{-40, 0}, hollow + CPoint{0, -24}, hollow + CPoint{40, 0}, hollow + CPoint{0, 24}};
    mist.record.name = "Hollow";
    mist.record.type = CAreaFileTriggerObject::PROXIMITY;
    mist.record.bounds = {CAreaPoint::From(hollow - CPoint{40, 24}), CAreaPoint::From(hollow + CPoint{40, 24})};
    mist.record.script = "HOLLOW";
    // Over it a glimmer rises, the village well's motes, until the mist puts it out and takes its colours.
    CAreaFileStaticObject& glimmer = grove.statics.emplace_back();
    glimmer.name = "Glimmer";
    glimmer.position = CAreaPoint::From(hollow);
    glimmer.image = "SPWELLG";
    glimmer.flags = CAreaFileStaticObject::FLAG_SHOWN | CAreaFileStaticObject::FLAG_BLENDED;

    AddGroveSounds(grove);
}

SAMPLE_TOPIC(Wildlife) {
    for (const Beast& beast : BEASTS)
        sample.AddResource(CString(beast.file) + ".cre", WriteCreature(PlanOf(sample, beast)));
}
