// Abyssal Fury (engine mode 3): with the game frozen, the target is replaced by a drawn copy of itself that sinks into
// a portal opened under it; then it is thrown up, dropped and beaten, or, failing its save, carried off in the portal
// that darts about the screen and killed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class CGameAnimationType;
class CGameSprite;

class CAbyssalFuryPortal : public CProjectileOVKGameAnimatingObjectMotionBlur {
public:
    static constexpr uint32_t LOOPS = 1000;

    CAbyssalFuryPortal();
    ~CAbyssalFuryPortal() override;

    // It stops where it was sent, and the screen shakes.
    void OnArrival() override;
};

class COvSpellAbyssalFury : public CProjectile {
public:
    enum Stage : uint8_t {
        STAGE_FREEZE,
        STAGE_DARKEN,
        STAGE_PORTAL,
        STAGE_SINK,
        STAGE_THROWN,
        STAGE_DROPPED,
        STAGE_BEATEN,
        STAGE_CARRIED,
        STAGE_RESTORE,
        STAGE_END,
    };
    static constexpr int32_t BYSTANDER_RANGE = 1000;
    static constexpr int32_t LONGEST_TRAIL = 10;

    COvSpellAbyssalFury();
    ~COvSpellAbyssalFury() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    // The copy, with its trail.
    void Render(CGameArea* area, CVidMode* mode) override;

    uint8_t m_stage = STAGE_FREEZE;
    int32_t m_stageCounter = 0;
    bool m_drawing = false;
    bool m_saved = false;
    int32_t m_blowsLeft = 0;  // damage still to deal, or the portal's moves left
    CPoint m_previous;        // the copy's drawing point at the last run
    CPoint m_home;            // where the spell was aimed
    bool m_trailOn = false;
    int32_t m_trailCount = 1;
    int32_t m_fallDistance = 0;
    bool m_started = false;
    int16_t m_heading = 0;         // the target's, as the scene began
    int32_t m_portal = NO_OBJECT;  // it belongs to the area
    std::unique_ptr<CGameAnimationType> m_copy;
    bool m_targetLost = false;
    bool m_aborted = false;
    uint16_t m_damageWait = 0;  // runs the creature's damage sequence has kept the next blow waiting
    float m_initialZoom = 1.0f;
    float m_zoomStep = 0.0f;
    CSpellScene m_scene;

private:
    CAbyssalFuryPortal* Portal() const;
    CGameSprite* Target() const;
    void Shake(uint16_t ticks, int8_t strength) const;
    void Start(CGameSprite& target);
    void TakeOut(int32_t id);
    void Darken();
    void OpenPortal();
    void Sink();
    void SavingThrow();
    void Blow(CGameSprite& target);
    void CarryOff();
    void Restore();
    void Finish();
    void Recast();
    void EndPortal() const;
};
