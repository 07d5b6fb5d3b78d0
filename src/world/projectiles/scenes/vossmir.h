// The rune and the axe of Vossmir (engine mode 3), both played with the game frozen. The rune is drawn on the ground,
// calls up four blood globes one after another, flashes the screen and strikes every enemy around it; the axe comes
// down on its target, hacks at it six times and leaves a rune whose random blow, stronger above level 8, ends it.
#pragma once

#include <array>
#include <cstdint>

#include "sound/sound.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellRuneOfVossmir : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t WAITING_FOR_DARK = -2;
    static constexpr int16_t WAITING_FOR_MOVIE = -1;
    static constexpr int16_t GLOBE_COUNT = 4;
    static constexpr int32_t REACH = 400;
    static constexpr float CLOSEST_ZOOM = 0.65f;
    // Where the globes stand about the rune, paired by index.
    static constexpr int32_t X_OFFSET[GLOBE_COUNT] = {-196, -16, 24, 201};
    static constexpr int32_t Y_OFFSET[GLOBE_COUNT] = {28, -102, 62, -68};

    COvSpellRuneOfVossmir(const CAIObjectType& casterType, const CResRef& unused);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    int16_t m_phase = WAITING_FOR_DARK;
    uint16_t m_waitCounter = 0;
    int16_t m_globesShown = 0;
    bool m_frozen = false;
    bool m_sceneStarted = false;
    float m_startZoom = 1.0f;
    float m_zoom = 1.0f;
    float m_zoomStep = 0.0f;
    int32_t m_glowId = NO_OBJECT;
    std::array<int32_t, GLOBE_COUNT> m_globeIds = {NO_OBJECT, NO_OBJECT, NO_OBJECT, NO_OBJECT};
    CSpellScene m_scene;

private:
    void StartScene();
    void CallUpGlobes();
    void Play();
    void Strike();
    void RemoveGlobes();
    void End(bool aborted);
};

class COvSpellAxOfVossmir : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t GREATER_ABOVE = 8;  // levels
    static constexpr size_t HIT_SOUNDS = 6;
    static constexpr int16_t BLOW_FRAME = 78;
    static constexpr std::array<int16_t, 5> HACK_FRAMES = {28, 37, 43, 52, 58};

    COvSpellAxOfVossmir(int16_t level, const CAIObjectType& casterType, const CResRef& animation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    bool RuneShown() const { return m_sparkleColor != 0; }
    // The next of the hit sounds, the last one over and over once they are used up.
    CSound& NextHitSound();

    int16_t m_level = 0;
    CAIObjectType m_casterType;
    bool m_sceneStarted = false;
    std::array<CSound, HIT_SOUNDS> m_hitSounds;
    int32_t m_nextHitSound = 0;
    CSpellScene m_scene;

private:
    void Hack(int16_t frame);
    void FinalBlow();
    void PlayHit(const char* sound);
    void End(bool aborted);
};
