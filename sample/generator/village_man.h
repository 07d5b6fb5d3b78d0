// A man of the village who keeps to himself: a neutral human of no class at the first level, known in the scripts by
// the name of his creature file, whose dialogue and own script have that name too.
#pragma once

#include <cstdint>

#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "writers/creature_writers.h"

inline CreatureFilePlan VillageMan(uint32_t name, uint16_t hitPoints, const char* file) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = name;
    plan.hitPoints = static_cast<int16_t>(hitPoints);
    plan.maxHitPoints = hitPoints;
    plan.animationId = ANIMATION_PERSON;
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.klass = INNOCENT;
    plan.gender = plan.sex = MALE;
    plan.alignment = TRUE_NEUTRAL;
    plan.levels = {1, 0, 0};
    plan.scriptName = file;
    plan.dialog = file;
    plan.scripts[DEFAULT_SCRIPT] = file;
    return plan;
}
