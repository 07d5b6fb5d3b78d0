// What the creation screen's ability, proficiency and spell steps share: finding the character, rebuilding its
// statistics, and the statistics of a character that has no levels yet.
#pragma once

#include <cstdint>

#include "world/creature/sprite.h"
#include "world/objects/object_id.h"

namespace creation {

// Null when the id no longer resolves; every handler then leaves everything as it is.
inline CGameSprite* FindCharacter(int32_t id) { return FindObject<CGameSprite>(id); }

// Every equipped and timed effect applied anew to the file's values.
inline void RebuildStatistics(CGameSprite& character) {
    character.m_rebuild.m_bEffectsChanged = true;
    character.ProcessEffectList(true);
}

// The statistics with every class level set to one value: 0 for the state before the first level.
inline CDerivedStats WithLevels(const CDerivedStats& stats, int32_t level) {
    CDerivedStats copy = stats;
    for (const int16_t id : {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
        copy.SetAtOffset(id, level);
    return copy;
}

}  // namespace creation
