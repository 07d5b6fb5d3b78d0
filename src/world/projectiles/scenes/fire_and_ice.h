// Fire and Ice, and the Stygian Ice Storm (engine mode 3): two spells that strike around their target with the game
// frozen. Fire and Ice throws a ball of fire and then one of ice from beside the target, each bursting on it; the
// storm darkens and zooms the view, fades in over all of it and confuses everyone it reaches.
#pragma once

#include <cstdint>
#include <memory>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/scenes/spell_scene.h"

class CGameEffect;

class COvSpellFireAndIce : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t FLIGHT_SPEED = 30;
    static constexpr int16_t ENDING = -1;  // in the speed, after the second burst
    static constexpr int32_t REACH = 360;
    static constexpr uint16_t X_RADIUS = 300;  // the x counterpart of the y radius, within a view's half width

    COvSpellFireAndIce();
    ~COvSpellFireAndIce() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    // Where a ball starts, for the angle, about the point.
    CPoint StartPoint(CPoint around) const;
    int16_t BallsDone() const { return m_sparkleColor; }

    CResRef m_burstAnimation{"S056FEXP"};
    std::unique_ptr<CGameEffect> m_blast;
    uint16_t m_xRadius = X_RADIUS;
    uint16_t m_yRadius = 0;
    int32_t m_angle = 0;  // degrees
    uint16_t m_waitCounter = 0;
    bool m_frozen = false;
    bool m_travelSoundStarted = false;
    CResRef m_appearSound{"FIREA02"};
    CSpellScene m_scene;

private:
    void Appear();
    void Fly();
    void Burst();
    void NextBall();
    void End(bool aborted);
};

class COvSpellStygianIceStorm : public CProjectileOVKGameAnimatingObject {
public:
    enum Stage : uint8_t { FREEZE, DARKENING, FADE_IN, STORM, RECOVERY };
    static constexpr int32_t REACH = 400;

    COvSpellStygianIceStorm(const CAIObjectType& affected, const CResRef& animation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    uint8_t m_stage = FREEZE;
    uint16_t m_counter = 0;  // from the darkening to the end
    bool m_sceneStarted = false;
    float m_savedZoom = 1.0f;  // the view's zoom when fired, which both ends give back
    CSpellScene m_scene;

private:
    void StartScene();
    void Confuse();
    void End(bool aborted);
};
