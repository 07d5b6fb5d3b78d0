// The opcodes that make a creature out of another creature or a creature file.
#pragma once

#include "world/effects/effect.h"

class CGameEffectReplaceSelf final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
