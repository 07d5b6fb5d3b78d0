// How fast a creature walks and acts: movement rate, haste and slow.
#pragma once

#include "world/effects/effect.h"

class CGameEffectHaste final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectSlow final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectMovementRate final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectRestoreMovementRate final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectHaste2 final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectMovementRateModal final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
