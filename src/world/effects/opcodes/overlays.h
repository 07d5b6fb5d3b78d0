// The spell states drawn as an overlay on the creature: sanctuary, the globes, entanglement, web and grease.
#pragma once

#include "world/effects/effect.h"

class CGameEffectSanctuary final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectEntangle final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectMinorGlobe final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectShieldGlobe final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectWebHold final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectGreasePool final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectDispelSanctuary final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
