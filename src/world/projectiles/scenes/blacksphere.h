// Blacksphere (engine mode 3): with the game frozen a casting picture plays at the caster, the screen shakes for a
// strong one, and after a fixed delay one circle pass strikes around the point before the freeze is given back.
#pragma once

#include <cstdint>

#include "world/projectiles/area_fade.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellBlacksphere : public CProjectileInstantAreaFade {
public:
    enum Stage : uint8_t { FREEZE, CASTING, PASS, LINGER };

    COvSpellBlacksphere(const CResRef& animation, int32_t power, uint32_t renderFlags, int32_t fadeValue,
                        uint8_t listByte);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    uint8_t m_stage = FREEZE;
    bool m_freezeStarted = false;
    bool m_freezeAsked = false;  // it waited for the freeze, rather than for a cut-scene
    int32_t m_power = 0;
    int32_t m_castingId = NO_OBJECT;  // the casting picture, until it has shaken the screen
    CSpellScene m_scene;

private:
    void PlaceCasting();
    void End();
};
