// The campaign's people: the protagonist, whom character creation makes from the campaign's own base, and the
// companion who waits for him in the start area. The campaign's rules know both by their script names.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "world/creature/creature_records.h"
#include "writers/creature_writers.h"

namespace {

constexpr int OVERRIDE_SCRIPT = 0;

CreatureSpellLevel Innate(std::vector<CreatureMemorizedSpell> spells) {
    const auto slots = static_cast<uint16_t>(spells.size());
    return {.kind = CreatureSpellKind::Innate,
            .level = 1,
            .baseCount = slots,
            .count = slots,
            .memorized = std::move(spells)};
}

// Whom creation starts from, as the first sample's, but the protagonist, who knows his three abilities.
CreatureFilePlan Protagonist() {
    CreatureFilePlan plan;
    plan.hitPoints = 1;
    plan.maxHitPoints = 1;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_STEEL, DYE_BROWN, DYE_RED, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BROWN};
    plan.allegiance = EA_PC;
    plan.general = PERSON;
    plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    plan.scriptName = "ZORUREZI";
    for (const char* spell : {"SPIN104", "SPIN103", "SPIN108"})
        plan.knownSpells.push_back({spell, 1, CreatureSpellKind::Innate});
    plan.spellLevels = {Innate({{"SPIN104"}, {"SPIN103"}, {"SPIN108"}})};
    return plan;
}

// The sound-set slot of a compliment, as the first sample's data/rules/party/speech.2da gives it.
constexpr int SLOT_COMPLIMENT = 26;

// She joins whoever of the party comes near her first (data/scripts/zezar.baf), a little wounded.
CreatureFilePlan Zezar(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("ovk.zezar");
    plan.hitPoints = 20;
    plan.maxHitPoints = 24;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_GOLD, DYE_PURPLE, DYE_RED + 6, DYE_DARK_SKIN, DYE_LEATHER, DYE_PURPLE, DYE_BLACK};
    plan.smallPortrait = CString(PORTRAITS[6]) + "M";
    plan.largePortrait = CString(PORTRAITS[6]) + "L";
    plan.abilities = {14, 0, 13, 12, 16, 14, 15};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = FIGHTER;
    plan.gender = plan.sex = MALE;
    plan.alignment = CHAOTIC_GOOD;
    plan.levels = {3, 0, 0};
    plan.xp = 5000;
    plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    plan.scriptName = "ZEZAR";
    // Her word for the protagonist, where the campaign's table of banters gives her one.
    plan.soundSet[SLOT_COMPLIMENT] = sample.StrRef("mi3.zezar_compliment");
    plan.scripts[OVERRIDE_SCRIPT] = "zezar";
    plan.items = {{.item = "staff", .slot = SLOT_WEAPON}};
    plan.selectedWeapon = 0;
    for (const char* spell : {"SPIN104", "SPIN107"}) plan.knownSpells.push_back({spell, 1, CreatureSpellKind::Innate});
    plan.spellLevels = {Innate({{"SPIN104"}, {"SPIN104"}, {"SPIN107"}})};
    return plan;
}

}  // namespace

GAME_TOPIC(ovk, People) {
    sample.Need("Creatures");
    sample.Need("ovk.Abilities");
    sample.ReplaceResource("charbase.cre", WriteCreature(Protagonist()));
    sample.AddResource("zezar.cre", WriteCreature(Zezar(sample)));
    // As the campaign brings her back into an area by a script (the party member numbered 6).
    sample.AddResource("_zezar.cre", WriteCreature(Zezar(sample)));
}
