// Tamsin, a wandering minstrel of the bard class, made from the console, who joins whoever she is told to. No kit and
// no stone give her a song of her own, so each verse she sings is the campaign's common battle song (BARDSONG): the
// whole party bears its mark for the round, in place of the mark of the engine's own song.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/creature/creature_records.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/creature_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr uint8_t BARD = 5;
constexpr int32_t SONG_MARK = 42;     // of the portrait's marks; the engine's own song marks with 40
constexpr int32_t VERSE_SECONDS = 6;  // a round: the next verse renews it

CreatureFilePlan Tamsin(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("ovk.tamsin");
    plan.hitPoints = plan.maxHitPoints = 30;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_GOLD, DYE_GREEN, DYE_RED, DYE_FAIR_SKIN, DYE_LEATHER, DYE_GREEN, DYE_GINGER};
    plan.smallPortrait = CString(PORTRAITS[6]) + "M";
    plan.largePortrait = CString(PORTRAITS[6]) + "L";
    plan.abilities = {10, 0, 13, 11, 15, 12, 17};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = BARD;
    plan.gender = plan.sex = FEMALE;
    plan.alignment = NEUTRAL_GOOD;
    plan.levels = {3, 0, 0};
    plan.flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    plan.scriptName = "TAMSIN";
    return plan;
}

void AddCommonSong(Sample& sample) {
    const Item_effect_st mark{.opcode = OPCODE_PORTRAIT_ICON,
                              .targetType = CGameEffectBase::TARGET_PARTY,
                              .param2 = SONG_MARK,
                              .timing = CGameEffectBase::EFFECTTYPE_TIME,
                              .duration = VERSE_SECONDS};
    sample.AddResource("bardsong.spl",
                       WriteSpell({.name = sample.StrRef("ovk.bardsong"), .type = SpellHeader::TYPE_INNATE, .level = 1},
                                  {{{.location = Spell_ability_st::LOCATION_INNATE,
                                     .targetType = ITEM_TARGET_USER,
                                     .minCasterLevel = 1,
                                     .projectile = PROJECTILE_INSTANT},
                                    {mark}}}));
}

}  // namespace

GAME_TOPIC(ovk, Minstrel) {
    sample.AddResource("tamsin.cre", WriteCreature(Tamsin(sample)));
    AddCommonSong(sample);
}
