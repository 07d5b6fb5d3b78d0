// Changes a creature's maximum hit points, and the first time its current ones with them.
#pragma once

#include "world/effects/effect.h"

class CGameEffectHitPoints final : public CGameEffect {
public:
    // Of m_special: the dice are in the amount, and the current hit points have had their share.
    static constexpr int32_t ADJUSTED = 0x1;

    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite*) override {}
    // A creature above its new maximum loses what the effect gave, but not below that maximum.
    void OnRemove(CGameSprite* creature) override;

    // Set again in every copy and after every load, unlike m_firstCall.
    bool m_firstApplication = true;
};
