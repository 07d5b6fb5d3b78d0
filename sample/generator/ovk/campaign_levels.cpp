// Levels in the campaign: Dedeza, an archer who waits in the grove and joins whoever comes near her, and the gilded rat
// that runs about there, worth a fortune to whoever kills it. She is one of the campaign's companions, whose bow the
// rules sharpen at her eighth level, and she levels by her own points, as the protagonist of the story does, so that
// her fighter's seventh level brings her strength.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "world/creature/creature_records.h"
#include "writers/creature_writers.h"

namespace {

constexpr uint8_t ANIMAL = 2;
constexpr int OVERRIDE_SCRIPT = 0;
constexpr uint32_t SIXTH_LEVEL = 15000;  // a fighter's experience (data/rules/levels/xplevel.2da)
constexpr uint32_t BOUNTY = 39000;       // shared by a party of three, it takes her to her eighth

CreatureFilePlan Dedeza(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("ovk.dedeza");
    plan.hitPoints = plan.maxHitPoints = 40;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_STEEL, DYE_GREEN, DYE_GREEN + 3, DYE_FAIR_SKIN, DYE_LEATHER, DYE_GREEN, DYE_GINGER};
    plan.smallPortrait = CString(PORTRAITS[5]) + "M";
    plan.largePortrait = CString(PORTRAITS[5]) + "L";
    plan.abilities = {15, 0, 12, 14, 17, 14, 12};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = FIGHTER;
    plan.gender = plan.sex = FEMALE;
    plan.alignment = NEUTRAL_GOOD;
    plan.levels = {6, 0, 0};
    plan.xp = SIXTH_LEVEL;
    plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER | CCreatureFileHeader::FLAGS_PER_CLASS_XP;
    plan.scriptName = "DEDEZA";
    plan.scripts[OVERRIDE_SCRIPT] = "dedeza";
    plan.items = {{.item = "bow", .slot = SLOT_WEAPON}};
    return plan;
}

CreatureFilePlan GildedRat(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("ovk.gilded_rat");
    plan.hitPoints = plan.maxHitPoints = 2;
    plan.animationId = ANIMATION_RAT;
    plan.colors = {DYE_GOLD, DYE_GOLD, DYE_GOLD, DYE_GOLD, DYE_GOLD, DYE_GOLD, DYE_GOLD};
    plan.xpValue = BOUNTY;
    plan.allegiance = EA_ENEMY;
    plan.general = ANIMAL;
    plan.scriptName = "GILDRAT";
    return plan;
}

}  // namespace

GAME_TOPIC(ovk, Levels) {
    sample.AddResource("dedeza.cre", WriteCreature(Dedeza(sample)));
    sample.AddResource("gildrat.cre", WriteCreature(GildedRat(sample)));
}
