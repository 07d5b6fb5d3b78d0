// Desert Hell (engine mode 3): with the game frozen, the view zooms in and darkens under a flash, the area turns to
// desert, the brightness pulses, everybody the spell is against within reach who does not shrug off fire takes what
// the spell carries, and after a while the area comes back.
#pragma once

#include <cstdint>

#include "res/res_ref.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellDesertHell : public CProjectile {
public:
    enum Stage : uint8_t {
        STAGE_FREEZE,
        STAGE_DARKEN,
        STAGE_DESERT,
        STAGE_DELIVER,
        STAGE_BURN,
        STAGE_DARKEN_AGAIN,
        STAGE_LIGHTEN,
    };
    static constexpr int32_t TARGET_RANGE = 400;
    static constexpr float ZOOM = 0.75f;

    // The name is not read: the desert is always the same picture.
    COvSpellDesertHell(const CAIObjectType& affected, const CResRef& picture);
    ~COvSpellDesertHell() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    uint8_t m_stage = STAGE_FREEZE;
    bool m_backgroundSwapped = false;
    uint16_t m_tintCounter = 0;
    uint16_t m_stepCounter = 0;
    uint32_t m_tintAtFire = 0;
    float m_zoomAtFire = 1.0f;
    CSpellScene m_scene;

private:
    // While the screen is still on its way to black, or back to the light it had when fired.
    bool WaitDark();
    bool WaitLight();
    void Darken();
    void Flash(bool withSound);
    void Deliver();
};
