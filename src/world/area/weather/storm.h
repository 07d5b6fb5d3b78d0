// Rain and snow: a fixed set of particles that fall over the view and start again from above when they have landed.
#pragma once

#include <cstdint>
#include <vector>

#include "video/particle.h"

class CVidMode;

class CRainDrop : public CParticle {
public:
    static constexpr int32_t VELOCITY_LIGHT_WIND = 1 << RESOLUTION_INC;
    static constexpr int32_t VELOCITY_LIGHT_WIND_INC = 100;
    static constexpr size_t STORM_SIZE = 750;
    static constexpr uint16_t DRAWN_AS = CONNECT;

    CRainDrop() { m_trail = 1; }

    // True when it is to start again.
    bool Fall(bool timeRuns);
    static uint32_t ColorIn(uint32_t light) { return light; }
};

// Drifts one way, pauses, and drifts back.
class CSnowFlake : public CParticle {
public:
    static constexpr int32_t DRIFT_VELOCITY = 1 << RESOLUTION_INC;
    static constexpr int MIN_DRIFT_WIDTH = 5;
    static constexpr int MAX_DRIFT_WIDTH = 10;
    static constexpr int16_t DEFAULT_MELT_TIME = 30;
    static constexpr uint32_t SNOWFLAKE_BASE_COLOR = 0xE6E6E6;
    static constexpr size_t STORM_SIZE = 250;
    static constexpr uint16_t DRAWN_AS = DOTS;

    CSnowFlake();

    bool Fall(bool timeRuns);
    static uint32_t ColorIn(uint32_t light);

private:
    uint8_t m_nDriftInterval = 0;
    uint8_t m_nDriftCounter = 0;
    int16_t m_nMeltTime = DEFAULT_MELT_TIME;
    int32_t m_nDriftVelocity = 0;
};

struct StormDensities {
    static constexpr int DENSITY_LIGHT_STORM = 50;
    static constexpr int DENSITY_MEDIUM_STORM = 150;
    static constexpr int DENSITY_HEAVY_STORM = 250;
};

template <class Particle>
class Storm : public StormDensities {
public:
    static constexpr int MAX_HEIGHT = 100;  // pixels

    // Rectangles are in world pixels.
    void Generate(const CRect& view);
    void UnInitialize() { *this = {}; }
    bool HasParticles() const { return !m_particles.empty(); }
    const std::vector<Particle>& GetParticles() const { return m_particles; }

    void AsynchronousUpdate(const CRect& view, bool timeRuns);
    void Render(CVidMode& mode, const CRect& viewport, const CRect& world, uint32_t light);

    // Puts a particle at MAX_HEIGHT over a random point of `ground`, a rectangle of the ground plane.
    static void Recycle(Particle& particle, const CRect& ground);

    int m_nDensity = 0;  // how many of them are drawn

private:
    void FollowView(CParticle::Vector& position, const CRect& view) const;

    std::vector<Particle> m_particles;
    CRect m_view = {-1, -1, -1, -1};
};

class CRainStorm : public Storm<CRainDrop> {
public:
    static constexpr int RAINDROP_MAX_HEIGHT = MAX_HEIGHT;

    // `viewPos` in world pixels; of `screen` only the size counts.
    void GenerateDrops(const CPoint& viewPos, const CRect& screen);
    void UnInitialize() { *this = {}; }
    // It comes down again from a standstill.
    static void RecycleDrop(CRainDrop& drop, const CRect& ground);

    uint32_t m_nDrops = 0;
};

class CSnowStorm : public Storm<CSnowFlake> {
public:
    static constexpr int SNOWFLAKE_MAX_HEIGHT = MAX_HEIGHT;

    void GenerateFlakes(const CPoint& viewPos, const CRect& screen);
    // It keeps its drift.
    static void RecycleFlake(CSnowFlake& flake, const CRect& ground);
};
