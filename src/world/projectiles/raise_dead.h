// The raise-dead picture (engine mode 3): it plays over a fallen party member, brings it back with what it carries,
// stands it up, and turns the view onto it. On anybody else it fizzles.
#pragma once

#include "world/projectiles/animating_object.h"

class CProjectileRaiseDead : public CProjectileOVKGameAnimatingObject {
public:
    static constexpr int16_t GET_UP_FRAME = 44;

    explicit CProjectileRaiseDead(const CResRef& animation);

    // Answers whether it still exists: false when the raise failed.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
};
