// What an opcode without a meaning becomes: it says so once, and ends.
#pragma once

#include "world/effects/effect.h"

class CGameEffectUnimplemented final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
