// Chain Lightning Storm (engine mode 3): eight glowing balls and a centre glow ring the aimed place; with the game
// frozen the view zooms in, the balls light one by one while a bolt jumps from creature to creature, then every
// creature gathered takes what the spell carries, and a flash of gamma and brightness ends it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellChainLightningStorm : public CProjectile {
public:
    enum Stage : uint8_t { STAGE_FREEZE, STAGE_ZOOM, STAGE_LIGHTS, STAGE_DELIVER, STAGE_FLASH };
    static constexpr int32_t TARGET_RANGE = 400;
    static constexpr size_t BALLS = 9;  // the last is the centre glow
    static constexpr float CLOSEST_ZOOM = 0.45f;

    explicit COvSpellChainLightningStorm(const CAIObjectType& casterType);
    ~COvSpellChainLightningStorm() override;

    // Gathers its targets, nearest first, and rings the place; with none it fizzles at the caster and is gone.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    // The bolt, while the balls light and the targets are struck.
    void Render(CGameArea* area, CVidMode* mode) override;

    uint8_t m_stage = STAGE_FREEZE;
    uint16_t m_stageCounter = 0;
    CPoint m_boltStart;  // on the screen
    CPoint m_boltEnd;
    CPoint m_screenOffset;  // taken from area points to give screen points
    size_t m_currentTarget = 0;
    uint8_t m_ballIndex = 0;  // the next to light
    // The pictures it steers, by id: they belong to the area.
    int32_t m_upperCloud = NO_OBJECT;
    int32_t m_lowerCloud = NO_OBJECT;
    std::array<int32_t, BALLS> m_balls;
    std::vector<int32_t> m_targets;  // nearest first
    float m_zoom = 1.0f;
    float m_initialZoom = 1.0f;
    float m_zoomStep = 0.0f;
    CSpellScene m_scene;

private:
    void Begin();
    void Flicker();
    void Zoom();
    void Light();
    void Deliver();
    void Flash();
    void Abort();
    void EndClouds();
};
