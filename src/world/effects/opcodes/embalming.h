// A bonus to hit points and armour that counts once however often it is cast, and that some planes cancel.
#pragma once

#include "world/effects/effect.h"

class CGameObject;

class CGameEffectNon_CumulativeEmbalming final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;

    bool m_cancelled = false;
    bool m_planeTested = false;

private:
    void RollBonus(const CGameSprite& creature, const CGameObject* source);
    // The saving throw against the plane's resistance: true when the spell takes hold.
    bool Saves(CGameSprite& creature);
    void Warp(CGameObject* source) const;

    void CopyStateTo(CGameEffect& copy) const override {
        if (auto* twin = dynamic_cast<CGameEffectNon_CumulativeEmbalming*>(&copy)) {
            twin->m_cancelled = m_cancelled;
            twin->m_planeTested = m_planeTested;
        }
    }
};
