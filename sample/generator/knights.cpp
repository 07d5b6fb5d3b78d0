// Two knights of holy orders, whom nobody places. Sir Hadric (HADRIC), a paladin of the seventh level, lawful and
// good, who joins whoever asks him: his faith turns the restless dead as a priest's of the fifth level would, and
// turns a paladin of evil heart as well. Oswin the Fallen (OSWIN), a paladin of the first level, chaotic and evil, who
// keeps to himself until a good knight's turning makes him flee.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "writers/creature_writers.h"

namespace {

constexpr std::string_view TOPIC = "knights";

constexpr uint8_t PALADIN = 6;
constexpr uint8_t LAWFUL_GOOD = 0x11;
constexpr uint8_t CHAOTIC_EVIL = 0x33;

struct Knight {
    const char* file;
    uint8_t alignment;
    uint8_t level;
    int16_t hitPoints;
    std::array<uint8_t, 7> colors;  // metal, minor, major, skin, leather, armour, hair
    const char* portrait;           // none for one who never joins
};

constexpr Knight KNIGHTS[] = {
    {"hadric",
     LAWFUL_GOOD,
     7,
     48,
     {DYE_GOLD, DYE_WHITE, DYE_BLUE, DYE_FAIR_SKIN, DYE_LEATHER, DYE_STEEL, DYE_BLOND},
     "SQUIRE"},
    {"oswin",
     CHAOTIC_EVIL,
     1,
     14,
     {DYE_STEEL, DYE_BLACK, DYE_RED, DYE_FAIR_SKIN, DYE_BLACK, DYE_BLACK, DYE_BLACK},
     nullptr},
};

void AddKnight(Sample& sample, const Knight& knight) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef(CString(TOPIC) + "." + knight.file);
    plan.hitPoints = knight.hitPoints;
    plan.maxHitPoints = static_cast<uint16_t>(knight.hitPoints);
    plan.animationId = ANIMATION_PERSON;
    plan.colors = knight.colors;
    if (knight.portrait) {
        plan.smallPortrait = CString(knight.portrait) + "M";
        plan.largePortrait = CString(knight.portrait) + "L";
    }
    plan.abilities = {16, 0, 10, 14, 12, 14, 17};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = PALADIN;
    plan.gender = plan.sex = MALE;
    plan.alignment = knight.alignment;
    plan.levels = {knight.level, 0, 0};
    plan.scriptName = knight.file;
    sample.AddResource(CString(knight.file) + ".cre", WriteCreature(plan));
}

}  // namespace

SAMPLE_TOPIC(Knights) {
    for (const Knight& knight : KNIGHTS) AddKnight(sample, knight);
}
