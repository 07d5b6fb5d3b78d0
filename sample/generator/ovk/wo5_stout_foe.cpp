// A foe whose file flags keep his experience by class, as the campaign's own folk do: the portal of Abyssal Fury
// never carries such a one off, and beats him instead.
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "writers/creature_writers.h"

namespace {

constexpr uint32_t KEEPS_EXPERIENCE_BY_CLASS = 0x08 | 0x10 | 0x40;
constexpr int32_t HIT_POINTS = 110;  // more than the beating's most

}  // namespace

GAME_TOPIC(ovk, Wo5StoutFoe) {
    CreatureFilePlan foe;
    foe.name = foe.shortName = sample.StrRef("wo5.stout_foe");
    foe.scriptName = "WO5STOUT";
    foe.flags = KEEPS_EXPERIENCE_BY_CLASS;
    foe.hitPoints = foe.maxHitPoints = HIT_POINTS;
    foe.animationId = ANIMATION_BRUTE;
    foe.abilities = {16, 0, 8, 8, 16, 16, 8};
    foe.allegiance = EA_ENEMY;
    foe.general = PERSON;
    foe.gender = foe.sex = MALE;
    sample.AddResource("wo5stout.cre", WriteCreature(foe));
}
