#include "world/area/weather/storm.h"

#include <algorithm>
#include <span>
#include <type_traits>

#include "foundation/random.h"
#include "video/vid_mode.h"

namespace {

constexpr int32_t SNOW_FALL_SPEED = 500;
constexpr uint16_t PARTICLE_SIZE = 5;

constexpr int32_t Fixed(int32_t pixels) { return pixels * (1 << CParticle::RESOLUTION_INC); }
constexpr int32_t GroundY(int32_t row) { return 4 * row / 3; }
constexpr int32_t RowOf(int32_t groundY) { return (3 * groundY) >> 2; }

// At `height` over a random point of the view, of which `depth` is the extent on the ground.
CParticle::Vector RandomPlace(const CRect& view, int32_t depth, int32_t height) {
    const int32_t y = GroundY(view.top) + height + RandMod(depth);
    const int32_t x = view.left + RandMod(view.Width());
    return {Fixed(x), Fixed(y), Fixed(height)};
}

}  // namespace

bool CRainDrop::Fall(bool timeRuns) {
    if (m_velocity.x < VELOCITY_LIGHT_WIND) m_velocity.x += VELOCITY_LIGHT_WIND_INC;
    return timeRuns && AsynchronousUpdate() == DEAD;
}

CSnowFlake::CSnowFlake() {
    m_velocityKind |= CONSTANT_VELOCITY;
    m_gravity = SNOW_FALL_SPEED;
    m_velocity.x = m_nDriftVelocity = Rand() % 2 != 0 ? DRIFT_VELOCITY : -DRIFT_VELOCITY;
    m_nDriftInterval = static_cast<uint8_t>(MIN_DRIFT_WIDTH + RandMod(MAX_DRIFT_WIDTH - MIN_DRIFT_WIDTH));
}

bool CSnowFlake::Fall(bool timeRuns) {
    if (!timeRuns) return false;
    if (AsynchronousUpdate() != AIRBORN) {
        if (--m_nMeltTime > 0) return false;
        m_nMeltTime = DEFAULT_MELT_TIME;
        return true;
    }
    if (++m_nDriftCounter == m_nDriftInterval) {
        m_nDriftCounter = 0;
        const bool drifting = m_velocity.x != 0;
        if (drifting) m_nDriftVelocity = m_velocity.x;
        m_velocity = {drifting ? 0 : -m_nDriftVelocity, 0, 0};
    }
    return false;
}

uint32_t CSnowFlake::ColorIn(uint32_t light) {
    uint32_t color = 0;
    for (const int shift : {0, 8, 16}) color |= (light >> shift & 0xFF) * (SNOWFLAKE_BASE_COLOR & 0xFF) >> 8 << shift;
    return color;
}

template <class Particle>
void Storm<Particle>::Generate(const CRect& view) {
    m_view = view;
    m_particles = std::vector<Particle>(Particle::STORM_SIZE);
    for (Particle& particle : m_particles)
        particle.m_pos = RandomPlace(view, GroundY(view.Height()), RandMod(MAX_HEIGHT));
}

// What scrolls out at one side comes in, mirrored, at the other.
template <class Particle>
void Storm<Particle>::FollowView(CParticle::Vector& position, const CRect& view) const {
    if (position.x < Fixed(view.left) || position.x > Fixed(view.right))
        position.x = Fixed(view.right + m_view.left) - position.x;
    const int32_t row = RowOf(position.y) - position.z;
    if (row < Fixed(view.top) || row > Fixed(view.bottom))
        position.y = GroundY(Fixed(m_view.top + view.bottom) + 2 * position.z - RowOf(position.y));
}

template <class Particle>
void Storm<Particle>::AsynchronousUpdate(const CRect& view, bool timeRuns) {
    if (!HasParticles()) return;
    for (Particle& particle : std::span(m_particles).first(DENSITY_HEAVY_STORM)) {
        if (view != m_view) FollowView(particle.m_pos, view);
        if (!particle.Fall(timeRuns)) continue;
        const CRect ground = {view.left, GroundY(view.top), view.right, GroundY(view.bottom)};
        if constexpr (std::is_same_v<Particle, CRainDrop>)
            CRainStorm::RecycleDrop(particle, ground);
        else
            CSnowStorm::RecycleFlake(particle, ground);
    }
    m_view = view;
}

template <class Particle>
void Storm<Particle>::Recycle(Particle& particle, const CRect& ground) {
    particle.m_pos = RandomPlace({ground.left, 0, ground.right, 0}, ground.Height(), MAX_HEIGHT);
    particle.m_pos.y += Fixed(ground.top);
}

void CRainStorm::GenerateDrops(const CPoint& viewPos, const CRect& screen) {
    Generate(CRect::FromSize(viewPos, screen.Size()));
    m_nDrops = static_cast<uint32_t>(GetParticles().size());
}

void CRainStorm::RecycleDrop(CRainDrop& drop, const CRect& ground) {
    drop.m_velocity = {};
    Recycle(drop, ground);
}

void CSnowStorm::GenerateFlakes(const CPoint& viewPos, const CRect& screen) {
    Generate(CRect::FromSize(viewPos, screen.Size()));
}

void CSnowStorm::RecycleFlake(CSnowFlake& flake, const CRect& ground) { Recycle(flake, ground); }

template <class Particle>
void Storm<Particle>::Render(CVidMode& mode, const CRect& viewport, const CRect& world, uint32_t light) {
    if (!HasParticles() || !mode.BKLock(viewport)) return;
    for (Particle& particle : std::span(m_particles).first(std::clamp(m_nDensity, 0, DENSITY_HEAVY_STORM))) {
        particle.m_color = Particle::ColorIn(light);
        mode.BKRender(&particle, world, Particle::DRAWN_AS, PARTICLE_SIZE);
    }
    mode.BKUnlock();
}

template class Storm<CRainDrop>;
template class Storm<CSnowFlake>;
