#include "video/particle.h"

#include <algorithm>

#include "video/draw.h"
#include "video/vid_mode.h"

namespace {

// Particles that never land go on for ever; their coordinates wrap.
int32_t Add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
int32_t Subtract(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

CPoint OnScreen(const CParticle::Vector& pos, const CPoint& origin) {
    const int64_t row = (int64_t(pos.y) * 3 >> 2) - pos.z;
    return {(pos.x >> CParticle::RESOLUTION_INC) - origin.x, int(row >> CParticle::RESOLUTION_INC) - origin.y};
}

}  // namespace

CParticle::CParticle(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz, uint32_t color, int16_t trail,
                     int32_t gravity, uint16_t velocityKind)
    : m_trail(trail),
      m_color(color),
      m_velocityKind(velocityKind),
      m_pos{x, y, z},
      m_velocity{vx, vy, vz},
      m_gravity(gravity) {}

CParticle::State CParticle::AsynchronousUpdate() {
    if (m_life == 0) return DEAD;
    m_life = Subtract(m_life, 1);

    m_velocity.z = FallsSteadily() ? 0 : Subtract(m_velocity.z, m_gravity);
    m_pos.z = std::max(0, FallsSteadily() ? Subtract(m_pos.z, m_gravity) : Add(m_pos.z, m_velocity.z));
    if (m_pos.z > 0) {
        m_pos.x = Add(m_pos.x, m_velocity.x);
        m_pos.y = Add(m_pos.y, m_velocity.y);
        ++m_age;
        return AIRBORN;
    }
    if (m_trail <= 0) return DEAD;
    --m_trail;
    return GROUNDED;
}

void CParticle::Render(const CPoint& origin, const CRect& clip, uint16_t kind, uint16_t) const {
    const uint32_t color = AlphaOf(m_color) ? m_color : m_color | ALPHA_MASK;
    Vector pos = m_pos;
    int32_t climb = m_velocity.z;
    const auto stepBack = [&] {
        pos = {Subtract(pos.x, m_velocity.x), Subtract(pos.y, m_velocity.y), Subtract(pos.z, climb)};
        if (!FallsSteadily()) climb = Add(climb, m_gravity);
    };

    if (kind == CONNECT) {
        stepBack();
        const CPoint from = OnScreen(pos, origin), to = OnScreen(m_pos, origin);
        if (CVidMode* mode = CVidMode::Current())
            mode->DrawGradientLine(from.x, from.y, to.x, to.y, clip, color, color);
        return;
    }

    const DrawStateScope state;
    DrawAlphaBlending();
    DrawColor(color);
    if (FallsSteadily()) climb = Subtract(0, m_gravity);
    for (int dots = std::min(m_age, m_trail) + 1; dots > 0; --dots, stepBack()) {
        const CPoint at = OnScreen(pos, origin);
        DrawQuad(CRect{at.x, at.y, at.x + 1, at.y + 1}, clip);
    }
}
