// Ball lightning (engine mode 3): a volley whose spheres wait on a ring round the caster, each tied to the ring's
// centre by a bolt, until the caster's casting is far enough on; then each flies off at the target on its own.
#pragma once

#include <cstdint>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/multiple_missiles.h"

class COvSpellBallLightning : public CProjectileMulti {
public:
    // A sphere for each of the caster's levels.
    explicit COvSpellBallLightning(int16_t count);

    // Hands the spheres to the area on their ring, and goes: always false.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
};

class CBallLightningSphere : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int32_t RING_RADIUS = 100;

    CBallLightningSphere();

    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;

    CPoint m_centre;       // of the ring it waits on
    int8_t m_bobStep = 1;  // it rises and sinks by this an update
    int8_t m_bobPhase = 0;
};
