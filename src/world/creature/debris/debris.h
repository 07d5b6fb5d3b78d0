// Short-lived pieces of animation that projectiles, triggers, explosions and shattered creatures leave in an area. Once
// made they live on their own, held by the registry alone, and remove themselves when their time is up.
#pragma once

#include <cstdint>
#include <memory>

#include "sound/sound.h"
#include "world/animation/animation_type.h"
#include "world/objects/game_object.h"

struct AnimationDraw;

// One animation at a point, drifting or not, that lasts a number of ticks or until its sequence ends.
class CGameTemporal : public CGameObject {
public:
    // What it does where it meets a wall.
    static constexpr uint8_t COLLISION_REBOUND = 0;
    static constexpr uint8_t COLLISION_DESTROY = 1;
    static constexpr uint8_t COLLISION_PASSTHROUGH = 2;  // and every other value: on, unseen, to the next free cell

    static constexpr int16_t LIFETIME_ANIMATION = 0;  // until its sequence has ended
    static constexpr int16_t LIFETIME_ENDLESS = -1;

    // What a creator gives. Positions and velocities are in 1/1024 pixel.
    struct Making {
        uint16_t animationId = 0;
        uint16_t extraValue = 0;  // kept for the creator
        ColorRangeValues colors = {};
        CResRef sound;
        CPoint position1024;
        int32_t height = 0;
        CPoint velocity1024;
        int16_t lifetime = LIFETIME_ANIMATION;
        uint8_t fadeLimit = 0;  // translucent while fewer ticks than this are left
        uint8_t wallMode = COLLISION_REBOUND;
        bool playSound = false;  // loop the sound from the start
        uint8_t listType = LIST_FRONT;
    };

    // Registered and in the area; null, and nothing left behind, when the registry is full.
    static CGameTemporal* Create(CGameArea& area, const Making& making);

    explicit CGameTemporal(const Making& making);
    ~CGameTemporal() override;

    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;
    void RemoveFromArea() override;
    // An endless one lasts through skipped time; any other is gone.
    bool CompressTime(uint32_t ticks) override;
    // Only an endless one lets the game be saved.
    bool CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) override;

    const CGameAnimationType& GetAnimation() const { return *m_animation; }
    CGameAnimationType& GetAnimation() { return *m_animation; }
    CPoint GetExactPosition() const { return m_exactPos; }
    CPoint GetVelocity() const { return m_velocity; }
    int16_t GetLifetime() const { return m_nLifetime; }
    bool IsShown() const { return m_bShown; }
    uint16_t GetExtraValue() const { return m_nExtraValue; }
    // The number of the projectile or fireball that left it, and 0xFFFF for a trap's.
    std::optional<uint16_t> GetLingeringProjectile() const override { return m_nExtraValue; }

    // Passed to the drawing of its animation.
    uint8_t m_nRenderFlag = 0;
    // Lets the game be saved while it runs, as an endless one always does.
    bool m_bAllowSaving = false;

private:
    // Moves by its velocity and deals with the wall it may meet. False when that ended it.
    bool Move();

    std::unique_ptr<CGameAnimationType> m_animation;
    bool m_bShown = true;
    CPoint m_exactPos;
    CPoint m_velocity;
    int16_t m_nLifetime = 0;
    uint8_t m_nFadeLimit = 0;
    uint8_t m_nWallMode = COLLISION_REBOUND;
    CSound m_sound;
    bool m_bEndless = false;
    uint16_t m_nExtraValue = 0;
};

// A piece thrown from a point. It flies in an arc, bounces up to three times, lies a while and is gone.
class CGameChunk : public CGameObject {
public:
    static constexpr uint8_t BOUNCES = 3;

    struct Making {
        uint16_t animationId = 0;
        ColorRangeValues colors = {};
        CResRef sound;
        CPoint position;
        CPoint velocity;  // whole pixels a tick
        int32_t height = 0;
        int32_t verticalSpeed = 0;  // upwards
        uint8_t groundTime = 0;     // ticks it lies once it has come to rest
        uint8_t fadeLimit = 0;
    };

    // Registered and in the area, on its front list; null, and nothing left behind, when the registry is full.
    static CGameChunk* Create(CGameArea& area, const Making& making);

    explicit CGameChunk(const Making& making);
    ~CGameChunk() override;

    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;
    void RemoveFromArea() override;
    // Never stands in the way of a save.
    bool CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) override;

    bool IsFlying() const { return m_bFlying; }
    uint8_t GetBouncesLeft() const { return m_nBounces; }
    uint8_t GetGroundTime() const { return m_nGroundTime; }
    CPoint GetVelocity() const { return m_velocity; }
    int32_t GetVerticalSpeed() const { return m_nVerticalSpeed; }

private:
    // Falls, lands and bounces. False when it landed on water and is gone.
    bool Fall();
    // True when it hit a wall.
    bool Move();

    std::unique_ptr<CGameAnimationType> m_animation;
    bool m_bFlying = true;
    CPoint m_velocity;
    int32_t m_nVerticalSpeed = 0;
    uint8_t m_nBounces = BOUNCES;
    uint8_t m_nGroundTime = 0;
    uint8_t m_nFadeLimit = 0;
    CSound m_sound;
};
