// Numbers from the rule tables that the weapon choice and the record's damage ranges both work with.
#pragma once

#include "world/creature/derived_stats.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

// By the rows of "STRMOD" and "STRMODEX": that of the strength, and that of the extra strength.
inline int32_t StrengthValue(const CDerivedStats& stats, int column) {
    const int32_t strength = stats.GetAtOffset(CDerivedStats::OFFSET_STR);
    const int32_t extra = stats.GetAtOffset(CDerivedStats::OFFSET_STREXTRA);
    return Rules().Table(CRuleTables::STRENGTH_MODIFIERS).GetAtLong(column, strength) +
           Rules().Table(CRuleTables::STRENGTH_EXTRA_MODIFIERS).GetAtLong(column, extra);
}

inline int32_t SpecializationDamage(int32_t points) {
    return Rules()
        .Table(CRuleTables::WEAPON_SPECIALIZATION)
        .GetAtLong(CRuleTables::SPECIALIZATION_COLUMN_DAMAGE, points);
}

// Abilities with these flags add the strength bonus to their damage.
inline constexpr uint32_t ADDS_STRENGTH_TO_DAMAGE = 0x1 | 0x4;
