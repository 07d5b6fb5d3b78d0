// The power words and the globe of invulnerability (engine mode 3): each one picture on the spot. The blind word
// flashes the screen white and blinds the weakest around it, the kill word zooms in on one creature and strikes it
// unless it is too strong, and the globe stands where its caster stood, handing its effects out once a round.
#pragma once

#include <cstdint>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellPowerWordBlind : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t STRIKE_FRAME = 15;
    static constexpr int32_t POOL = 100;  // hit points, of all those it blinds together
    static constexpr int32_t REACH = 180;

    COvSpellPowerWordBlind(uint8_t casterAllegiance, const CResRef& animation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    // Of the creatures given, in the order of their hit points, those the pool of hit points covers. `spared`
    // tells whether any that might be blinded was left out because the pool ran out before it.
    static std::vector<int32_t> Blinded(const std::vector<int32_t>& ids, int32_t& pool, bool* spared = nullptr);

    bool m_frozen = false;
    bool m_struck = false;
    CSpellScene m_scene;

private:
    void Strike();
    void End();
};

class COvSpellPowerWordKill : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t STRIKE_FRAME = 20;
    static constexpr int32_t STRONGEST = 120;  // hit points: one with more is spared
    static constexpr float CLOSEST_ZOOM = 0.7f;

    explicit COvSpellPowerWordKill(const CResRef& animation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    bool Resisted() const { return m_sparkleColor != 0; }

    bool m_frozen = false;
    bool m_finished = false;
    bool m_struck = false;
    float m_startZoom = 1.0f;
    float m_zoom = 1.0f;
    float m_zoomStep = 0.0f;
    CSpellScene m_scene;

private:
    void Strike();
    CPoint ViewCorner() const;
    void End();
};

class COvSpellGlobeOfInvulnerability : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int32_t REACH = 120;
    // The frames of its three sounds.
    static constexpr int16_t FIRST_SOUND_FRAME = 7;
    static constexpr int16_t SECOND_SOUND_FRAME = 38;
    static constexpr int16_t THIRD_SOUND_FRAME = 60;

    COvSpellGlobeOfInvulnerability(int16_t duration, const CResRef& animation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    int16_t m_pulseCountdown = 0;

private:
    void Pulse();
};
