// The opcodes that kill at once, and those that take a creature out of play without killing it: imprisonment and the
// maze, which freedom ends.
#pragma once

#include "world/effects/effect.h"

class CGameEffectSlay final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectPowerWordKill final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectDisintegrate final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Stays listed as the mark of the creature's absence until freedom removes it.
class CGameEffectImprisonment final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectFreedom final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Rolls its stay from the creature's intelligence unless one is given, and sends the freedom that ends it.
class CGameEffectMaze final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};
