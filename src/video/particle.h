// One particle: a drop of rain or blood, a flake, a spark.
//
// Positions and speeds are fixed point. y lies on the ground, stretched by 4/3, and z is the height above it, so a
// particle shows at row 3y/4 - z.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CParticle {
public:
    static constexpr int RESOLUTION_INC = 10;  // fraction bits
    static constexpr int32_t GRAVITY = 1 << RESOLUTION_INC;
    static constexpr int32_t LIFESPAN_INFINITE = INT32_MAX;

    // Velocity flags. With CONSTANT_VELOCITY, gravity is the speed of the fall instead of its growth.
    static constexpr uint16_t CONSTANT_VELOCITY = 1;
    static constexpr uint16_t NORMAL_VELOCITY = 2;

    // Ways of drawing.
    static constexpr uint16_t CONNECT = 0;  // a line from where it was a step ago
    static constexpr uint16_t DOTS = 1;     // a point for each place of its trail
    static constexpr uint16_t BLOB = 2;     // the same

    enum State { AIRBORN, GROUNDED, DEAD };

    struct Vector {
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;
    };

    // A flag that a copy of its owner starts without.
    struct UncopiedFlag {
        bool value = false;

        UncopiedFlag() = default;
        UncopiedFlag(const UncopiedFlag&) {}
        UncopiedFlag& operator=(const UncopiedFlag&) = default;
        UncopiedFlag& operator=(bool set) {
            value = set;
            return *this;
        }
        operator bool() const { return value; }
    };

    CParticle() = default;
    CParticle(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz, uint32_t color, int16_t trail,
              int32_t gravity, uint16_t velocityKind);

    // One tick. On the ground it is GROUNDED once for each step of its trail, and then DEAD.
    State AsynchronousUpdate();
    // `origin` is subtracted from the place in pixels.
    void Render(const CPoint& origin, const CRect& clip, uint16_t kind, uint16_t size = 0) const;

    int16_t m_age = 0;    // ticks in the air
    int16_t m_trail = 0;  // in steps
    int16_t m_startTick = 0;
    uint32_t m_color = 0;  // opaque when the alpha byte is 0
    uint16_t m_velocityKind = NORMAL_VELOCITY;
    int32_t m_life = LIFESPAN_INFINITE;
    UncopiedFlag m_suppressSplash;
    Vector m_pos{0, 0, -1};
    Vector m_velocity;
    int32_t m_gravity = GRAVITY;

private:
    bool FallsSteadily() const { return m_velocityKind & CONSTANT_VELOCITY; }
};
