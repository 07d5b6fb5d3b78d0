// What one roll of a wild surge changes in a cast, and the selector that forces the rolls.
#pragma once

#include <cstdint>

struct CWildSurge {
    int16_t m_nProjectile = 0;  // used instead of the ability's when not 0
    int32_t m_nSpeedPercent = 100;
    int32_t m_nDurationPercent = 100;  // of the effects that last a time
    int32_t m_nLevelPercent = 100;     // of the caster level that picks the ability; at least 1
    int32_t m_bApplyEffects = 1;
    int32_t m_nSaveBonus = 0;
    int32_t m_bTargetAnyone = 0;
    int32_t m_bSelfEffectsOnProjectile = 0;  // effects aimed at the caster ride on the projectile instead

    // Forces every cast to surge while not 0; the first roll of each surge is then half of it. A debug key sets it.
    static inline uint8_t m_curSurgeNum = 0;
};
