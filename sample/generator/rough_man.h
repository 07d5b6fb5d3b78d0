// A rough man whom nobody places, in black and brown leather: eight hit points, neutral, known in the scripts by the
// given name. The brigand and the outlaws of a band are such men.
#pragma once

#include <cstdint>

#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "writers/creature_writers.h"

inline CreatureFilePlan RoughMan(uint32_t name, const char* scriptName) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = name;
    plan.hitPoints = plan.maxHitPoints = 8;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_BLACK, DYE_BROWN, DYE_BLACK, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLACK};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.scriptName = scriptName;
    return plan;
}
