// Poison, disease and regeneration: the effects that build a per-tick entry at every rebuild, and their cures.
#pragma once

#include "world/effects/effect.h"

class CGameEffectCurePoison final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectPoison final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite* creature) override;
};

class CGameEffectDisease final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite* creature) override;
};

class CGameEffectCureDisease final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectRegeneration final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite* creature) override;
};

class CGameEffectSlowPoison final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
