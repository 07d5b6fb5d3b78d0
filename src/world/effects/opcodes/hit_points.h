// Changes a creature's maximum hit points, and the first time its current ones with them.
#pragma once

#include "world/effects/effect.h"

class CGameEffectHitPoints final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;

    // Set again in every copy and after every load, unlike m_firstCall.
    bool m_firstApplication = true;
};
