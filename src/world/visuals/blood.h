// Blood that sprays from a wound: drops that fly out one way from the body and fall to the ground.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CGameArea;
class CVidMode;

class CBlood {
public:
    static constexpr int16_t SQUIRT_HIGH = 0;
    static constexpr int16_t SQUIRT_MEDIUM = 1;
    static constexpr int16_t SQUIRT_LOW = 2;
    static constexpr int16_t GUSH_LOW = 3;
    static constexpr int16_t GUSH_MEDIUM = 4;
    static constexpr int16_t GUSH_HIGH = 5;
    static constexpr int16_t PULSATING_ARTERY = 6;
    static constexpr int16_t EXPLODING_DEATH = 7;
    static constexpr int16_t WHIFF_EFFECT = 8;
    static constexpr int16_t GLANCING_SPARKS = 9;
    static constexpr int16_t CRITICAL_EFFECT1 = 10;
    static constexpr int16_t CRITICAL_EFFECT8 = 17;

    // `height` is where on the body it starts, and `bodyHeight` how tall the body is.
    CBlood(CGameArea* area, CPoint position, int32_t height, int16_t direction, int16_t kind, int32_t bodyHeight);

    // False once the last drop has landed.
    bool AsynchronousUpdate();
    void Render(CVidMode* mode);
    bool HasParticles() const;
    // 0 to 15, as a creature faces.
    int16_t GetDirection() const;
};
