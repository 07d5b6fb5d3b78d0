// The opcodes that make a creature out of another creature or a creature file: a copy beside it, a creature put in
// its place, and the shape of another for as long as the effect lasts.
#pragma once

#include "world/effects/effect.h"

class CGameEffectCopySelf final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectReplaceSelf final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectPolymorph final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    // The creature's own figure comes back at its next rebuild, and its own statistics with it.
    void OnRemove(CGameSprite* creature) override;
};
