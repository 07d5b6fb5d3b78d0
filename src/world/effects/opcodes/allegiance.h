// The opcodes that change who a creature is to scripts and rules: one identifier of its object type, its alignment,
// and one of its scripts.
#pragma once

#include "world/effects/effect.h"

class CGameEffectAIChange final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectAlignmentChange final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectAlignmentReversal final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    // Good for evil and law for chaos; 0 for a value that is no alignment.
    static uint8_t Reverse(uint8_t alignment);
};

class CGameEffectSetAIScript final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
