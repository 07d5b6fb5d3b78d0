// A short-lived animation at a point, which may drift with a fixed speed and ends by itself: the flames of a blast,
// the glow where a portal opened.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "world/animation/animation_type.h"
#include "world/objects/game_object.h"

class CGameTemporal : public CGameObject {
public:
    // What it does at a blocked cell.
    static constexpr uint8_t COLLISION_REBOUND = 0;
    static constexpr uint8_t COLLISION_DESTROY = 1;
    static constexpr uint8_t COLLISION_PASSTHROUGH = 2;
    static constexpr int16_t ENDLESS = -1;

    // Registered and standing in the area. `position` and `velocity` are in 1/1024 pixel; a lifetime of 0 lasts as long
    // as the animation. Null, and nothing is left of it, when the registry is full.
    static CGameTemporal* Create(uint16_t animationId, uint16_t extraValue, const ColorRangeValues& colors,
                                 const CString& sound, CGameArea& area, CPoint position, int32_t height,
                                 CPoint velocity, int16_t lifetime, uint8_t fadeLimit, uint8_t wallMode, bool playSound,
                                 uint8_t listType);

    CGameAnimationType* GetAnimation() const;
    // Lets the game be saved while it runs, as an endless one does.
    void SetAllowSaving(bool allow);
};
