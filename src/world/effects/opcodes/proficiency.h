// The points that a creature has in a weapon or a fighting style. The creature's own points live in effects of this
// opcode that never expire; the creature rewrites their first parameter when its points change.
#pragma once

#include "world/effects/effect.h"

class CGameEffectProficiency final : public CGameEffect {
public:
    // The low half of m_param2 names the statistic; a high half other than 0 adds m_param1 instead of setting it.
    static constexpr int32_t INCREMENT_MODES = 0xFFFF0000;

    static bool IsProficiency(int32_t statId);

    // An effect that sets the statistic to `packed` and lasts for good.
    static std::unique_ptr<CGameEffectProficiency> MakeStored(int16_t statId, int32_t packed);

    bool ApplyEffect(CGameSprite* creature) override;
};
