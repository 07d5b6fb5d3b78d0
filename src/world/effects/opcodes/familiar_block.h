// Records that the party has a familiar.
#pragma once

#include "world/effects/effect.h"

class CGameEffectFamiliarBlock final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnLoad(CGameSprite* creature) override { ApplyEffect(creature); }
};
