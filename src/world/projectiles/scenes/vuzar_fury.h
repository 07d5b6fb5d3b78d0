// Vuzar Fury (engine mode 3): with the game frozen, the view goes to the aimed place and darkens while a burning
// picture plays there; then everybody the spell is against within reach is struck by fire, and the light comes back.
#pragma once

#include <cstdint>

#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellVuzarFury : public CProjectile {
public:
    enum Stage : uint8_t { STAGE_FREEZE = 0, STAGE_DARKEN = 1, STAGE_STRIKE = 3, STAGE_LIGHTEN = 4 };
    static constexpr int32_t STRIKE_RANGE = 400;

    // Anybody for a caster of no side and no class; otherwise the caster's enemies.
    COvSpellVuzarFury(const CAIObjectType& casterType, int16_t casterLevel);
    ~COvSpellVuzarFury() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    uint8_t m_stage = STAGE_FREEZE;
    uint16_t m_stageCounter = 0;
    int16_t m_casterLevel = 0;  // the fire's first parameter
    bool m_started = false;     // the darkening has begun
    CSpellScene m_scene;

private:
    void Begin();
    void Strike();
};

// The enemies of a creature of some side or class; anybody for one that has neither.
CAIObjectType EnemiesUnlessNeutral(const CAIObjectType& casterType);
