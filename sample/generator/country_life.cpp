// Who is about at the crossroads: a wayfarer resting by the sign, a cow at graze, a hen, a hare and a crow, none of
// which fights, and a watchman south of the road who sees only what is before him; and up the track by the old wall
// two wolves, a bear, a boar and a brigand, each of which turns on whoever of the party comes near
// (data/scripts/prowler.baf); a moon hare that is not what it seems, and a hare on the east road that bolts. Each is
// drawn as its own kind of figure (generator/art/country_figures.cpp).
#include "generator/country_life.h"
#include "generator/actors.h"

#include <string_view>

#include "generator/creature_values.h"

#include "generator/art/figures.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/creature/creature_records.h"
#include "world/creature/sprite_state.h"
#include "writers/creature_writers.h"

namespace {

constexpr uint16_t ANIMATION_WAYFARER = 0x4200;
constexpr uint16_t ANIMATION_COW = 0xB000;
constexpr uint16_t ANIMATION_HEN = 0xC200;
constexpr uint16_t ANIMATION_CROW = 0xD300;
constexpr uint16_t ANIMATION_WOLF = 0x7000;
constexpr uint16_t ANIMATION_BEAR = 0x9000;
constexpr uint16_t ANIMATION_BOAR = 0xA000;
constexpr uint16_t ANIMATION_BRIGAND = 0x6600;
constexpr uint16_t ANIMATION_BLACK_WOLF = 0x7B00;
constexpr uint16_t ANIMATION_HARE = 0x7F17;
constexpr uint16_t ANIMATION_MOON_HARE = 0x7F18;  // the hare's figure, with a light about it
constexpr uint16_t ANIMATION_POACHER = 0x7F19;    // a person in a monster's files, his knife a layer of its own
constexpr uint16_t ANIMATION_SNARER = 0x7F3D;     // the poacher's files, and blows and shots chosen by chance alone

struct Dweller {
    const char* file;  // and its name in sample/strings, and the name of the one in the area
    uint16_t animation;
    CPoint where;
    uint16_t facing;  // of sixteen, clockwise from south
    const char* script;
    uint8_t general;
    int16_t hitPoints;
    int8_t thac0;
    uint32_t xpValue;
    std::array<uint8_t, 7> colors;  // metal, minor, major, skin, leather, armour, hair
    bool armed = false;             // in leather, with a knife
    uint8_t attacks = 1;            // a round
    uint8_t fieldOfView = 8;        // of the creature file: 8 all round, 2 a quarter of the circle
    // Counts as one that a spawn point brought, which goes for good when it leaves by the edge of the area.
    bool spawned = false;
};

// How far the hen and the hare stray from their places: left to roam the width of the view, they wander off into the
// dark of the unexplored ground.
constexpr uint16_t GRAZING_RANGE = 100;

// clang-format off
constexpr Dweller DWELLERS[] = {
    {"wayfarer", ANIMATION_WAYFARER, {626, 452}, 2, "", PERSON, 6, 20, 0,
     {DYE_STEEL, DYE_BROWN, DYE_LINEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_LINEN, DYE_WHITE}},
    {"cow", ANIMATION_COW, {360, 330}, 4, "", BEAST, 10, 20, 0,
     {DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_FAIR_SKIN, DYE_BLACK, DYE_BROWN, DYE_BROWN}},
    {"hen", ANIMATION_HEN, {430, 372}, 6, "ROAMER", BEAST, 2, 20, 0,
     {DYE_BLACK, DYE_RED, DYE_WHITE, DYE_RED, DYE_GOLD, DYE_WHITE, DYE_WHITE}},
    {"cxhare", ANIMATION_HARE, {470, 450}, 2, "ROAMER", BEAST, 2, 20, 0, {}},
    {"crow", ANIMATION_CROW, {500, 300}, 4, "CROW", BEAST, 2, 20, 0,
     {DYE_BLACK, DYE_BLACK, DYE_BLACK, DYE_BLACK, DYE_GOLD, DYE_BLACK, DYE_BLACK}},
    {"wolf", ANIMATION_WOLF, {700, 190}, 4, "PROWLER", BEAST, 8, 19, 20,
     {DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_BLACK, DYE_BLACK, DYE_BROWN, DYE_STEEL}},
    {"bear", ANIMATION_BEAR, {820, 200}, 2, "PROWLER", BEAST, 16, 18, 40,
     {DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_BLACK, DYE_BLACK, DYE_BROWN, DYE_BROWN}},
    {"boar", ANIMATION_BOAR, {470, 170}, 14, "PROWLER", BEAST, 10, 19, 30,
     {DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_BLACK, DYE_BLACK, DYE_BROWN, DYE_BLACK}},
    {"blkwolf", ANIMATION_BLACK_WOLF, {760, 240}, 4, "PROWLER", BEAST, 8, 19, 20, {}},
    {"brigand", ANIMATION_BRIGAND, {640, 140}, 0, "PROWLER", PERSON, 10, 19, 35,
     {DYE_STEEL, DYE_BLACK, DYE_RED, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLACK}, true},
    // Sits still in the grass west of the sign, and shines, until one of the party comes up close: then it is the moon's
    // maid who stands there (data/scripts/moonhare.baf).
    {"moonhare", ANIMATION_MOON_HARE, {180, 470}, 2, "MOONHARE", BEAST, 2, 20, 0, {}},
    // Lies low in the grass south of the road, at its east end, out of everybody's way (data/scripts/poacher.baf).
    {"poacher", ANIMATION_POACHER, {960, 470}, 4, "POACHER", PERSON, 12, 19, 35, {}, true},
    // His brother, who sets his snares south-west of the sign, between the giant and the barrow: he has his fists and
    // his sling, is hard to put down, and quick with his hands. Struck, he fights back (data/scripts/goblin.baf).
    {"snarer", ANIMATION_SNARER, {330, 690}, 4, "GOBLIN", PERSON, 120, 19, 50, {}, false, 4},
    // Keeps watch over the fields south of the road at its west end, facing south: he sees a quarter of the circle
    // before him and whoever stands at his elbow, and nothing behind him (data/scripts/watchman.baf).
    {"watchman", ANIMATION_WAYFARER, {100, 530}, 0, "WATCHMAN", PERSON, 12, 19, 0,
     {DYE_STEEL, DYE_BROWN, DYE_GREEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_GREEN, DYE_BROWN}, true, 1, 2},
    // Sits on the east road one step short of where it runs off the place, and bolts off it from whoever of the party
    // comes up to it (data/scripts/skittish.baf).
    {"roadhare", ANIMATION_HARE, {984, 396}, 12, "SKITTISH", BEAST, 2, 20, 0, {}, false, 1, 8, true},
};

// What the moon hare turns into: she is in no area's file, and comes only in the hare's place.
constexpr Dweller MOON_MAID = {"moonmaid", ANIMATION_WAYFARER, {180, 470}, 2, "", PERSON, 6, 20, 0,
    {DYE_STEEL, DYE_BROWN, DYE_GREEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_GREEN, DYE_GINGER}};
// clang-format on

// The wild ones can be counted by kind once they fall.
CreatureFilePlan PlanOf(Sample& sample, const Dweller& dweller) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef((CString("country.") + dweller.file).c_str());
    plan.hitPoints = dweller.hitPoints;
    plan.maxHitPoints = static_cast<uint16_t>(dweller.hitPoints);
    plan.xpValue = dweller.xpValue;
    plan.animationId = dweller.animation;
    plan.colors = dweller.colors;
    plan.thac0 = dweller.thac0;
    plan.attacks = dweller.attacks;
    plan.abilities = {10, 0, 6, 10, 12, 12, 6};
    plan.allegiance = EA_NEUTRAL;
    plan.general = dweller.general;
    plan.race = NO_RACE;
    plan.klass = FIGHTER;
    plan.scripts[4] = dweller.script;
    plan.scriptName = dweller.file;
    plan.extraFlags = CCreatureFileHeader::EXTRA_COUNT_DEATH_BY_NAME;
    plan.fieldOfView = dweller.fieldOfView;
    if (dweller.armed) {
        plan.items = {{.item = "leather", .slot = SLOT_ARMOR}, {.item = "dagger", .slot = SLOT_WEAPON}};
        plan.selectedWeapon = 0;
    }
    return plan;
}

}  // namespace

void AddCrossroadsLife(AreaContents& crossroads) {
    for (const Dweller& dweller : DWELLERS) {
        SAreaFileCreatureWrapper& actor =
            crossroads.actors.emplace_back(ActorAt(dweller.file, dweller.where, dweller.facing));
        if (std::string_view(dweller.script) == "ROAMER") actor.record.wanderRange = GRAZING_RANGE;
        if (dweller.spawned) actor.record.spawned = SpritePlacement::SPAWNED;
    }
}

SAMPLE_TOPIC(CountryLife) {
    for (const Dweller& dweller : DWELLERS)
        sample.AddResource(CString(dweller.file) + ".cre", WriteCreature(PlanOf(sample, dweller)));
    sample.AddResource(CString(MOON_MAID.file) + ".cre", WriteCreature(PlanOf(sample, MOON_MAID)));
}
