// Orsolya, a battle-mage of the twelfth level, made from the console, who joins whoever she is told to: she has the
// force missile and the missile of patience memorised, twice each, and casts them from the action bar as a player
// readies them, so that the further shots that both give are the player's to aim.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "world/creature/creature_records.h"
#include "writers/creature_writers.h"

namespace {

constexpr uint32_t PAST_THE_TABLE =
    60000;  // a mage's experience beyond the tenth level of data/rules/levels/xplevel.2da

CreatureSpellLevel Memorized(int level, const char* spell) {
    return {
        .kind = CreatureSpellKind::Wizard, .level = level, .baseCount = 2, .count = 2, .memorized = {{spell}, {spell}}};
}

CreatureFilePlan Orsolya(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("mage.orsolya");
    plan.hitPoints = plan.maxHitPoints = 240;  // enough to stand the fight while she aims
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_GOLD, DYE_PURPLE, DYE_BLUE + 2, DYE_FAIR_SKIN, DYE_LEATHER, DYE_PURPLE, DYE_BLACK};
    plan.smallPortrait = CString(PORTRAITS[1]) + "M";
    plan.largePortrait = CString(PORTRAITS[1]) + "L";
    plan.abilities = {9, 0, 18, 12, 14, 12, 13};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = MAGE;
    plan.gender = plan.sex = FEMALE;
    plan.alignment = TRUE_NEUTRAL;
    plan.levels = {12, 0, 0};
    plan.xp = PAST_THE_TABLE;
    plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    plan.scriptName = "ORSOLYA";
    plan.knownSpells = {{"SPWI113", 1}, {"SPWI405", 4}};
    plan.spellLevels = {Memorized(1, "SPWI113"), Memorized(4, "SPWI405")};
    return plan;
}

}  // namespace

GAME_TOPIC(ovk, BattleMage) { sample.AddResource("orsolya.cre", WriteCreature(Orsolya(sample))); }
