// Three campaign spells (engine mode 3) whose projectile is one animation that plays a scene and then hands the
// spell's damage on through small instant projectiles: the spiritual hammer that strikes its target once for each
// attack it has, the gearwork cannon that darkens the screen, plays its movie and fires one shot, and the call
// lightning that strikes everything near the place it falls on.
#pragma once

#include <cstdint>
#include <memory>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/scenes/spell_scene.h"
#include "world/script/object_type.h"

class CGameEffect;

class COVKSpellSpiritualHammer : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t STRIKE_FRAME = 70;

    // Bonus min(level / 6 + 1, 3); (level + 2) / 3 strikes, held in the loop count.
    COVKSpellSpiritualHammer(int16_t casterLevel, const CResRef& animation);
    ~COVKSpellSpiritualHammer() override;

    // At the target, where it asks for the freeze.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    // Gives the freeze back, however it goes.
    void RemoveSelf() override;

    uint8_t m_bonus = 0;  // to hit; the damage adds two more
    bool m_sceneStarted = false;
    std::unique_ptr<CGameEffect> m_strikeEffect;  // each strike carries a copy
    CSpellScene m_scene;

private:
    void Strike();
};

class COVKSpellGearworkCannon : public CProjectileOVKGameAnimatingObject {
public:
    enum Stage : uint8_t { STAGE_FREEZE = 0, STAGE_RISE = 1, STAGE_MOVIE = 2, STAGE_SHAKE = 3, STAGE_SHOT = 5 };
    static constexpr int16_t SOUND_FRAME = 34;

    explicit COVKSpellGearworkCannon(const CResRef& animation);
    ~COVKSpellGearworkCannon() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void RemoveSelf() override;

    uint8_t m_stage = STAGE_FREEZE;
    int32_t m_tickCounter = 0;    // updates since the stage began
    bool m_sceneStarted = false;  // the darkening is up
    uint32_t m_tintAtFire = 0;
    int32_t m_shotLength = 0;  // frames of the shot
    float m_startZoom = 1.0f;
    float m_zoom = 1.0f;
    float m_zoomStep = 0.0f;
    CSpellScene m_scene;

private:
    void Rise();
    void ReadyShot();
    void Shoot();
    void CentreOnTarget();
    void Abort();
};

class COVKSpellCallLightning : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t STRIKE_FRAME = 5;
    static constexpr int32_t STRIKE_RANGE = 120;

    COVKSpellCallLightning(const CResRef& animation, int16_t casterLevel);
    ~COVKSpellCallLightning() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    int16_t m_casterLevel = 0;  // the strike rolls level + 2 dice
    // Every identifier 0: the bolt spares nobody, the caster's side included.
    CAIObjectType m_struckType = CAIObjectType(0, 0, 0, 0, 0, 0, 0, -1);

private:
    void Strike();
};
