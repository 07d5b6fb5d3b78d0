// Restores hit points: a number of them, or a share of the most that the creature can have.
#pragma once

#include "world/effects/effect.h"

class CGameEffectHeal final : public CGameEffect {
public:
    // The low half of m_param2: what becomes of the current hit points.
    enum Mode : uint16_t { HEAL_ADD, HEAL_SET, HEAL_PERCENTAGE, HEAL_TO_MAXIMUM = 4 };
    // Its high half.
    static constexpr uint32_t RAISE_DEAD = 0x10000;
    static constexpr uint32_t CURE = 0x20000;

    bool ApplyEffect(CGameSprite* creature) override;

    // What the effect would restore, with percentages taken of `hitPointBase`; a rest counts on it before casting.
    int32_t CalculateHPHealed(int32_t hitPointBase) const;
};
