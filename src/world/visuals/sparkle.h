// Small bursts of coloured sparks: the trail a projectile leaves, the glitter of a spell on a creature, a region's
// twinkle. Sparks fall and darken through five colours as they sink; the burst removes itself when the last has landed.
//
// Particle positions are in 1/1024 pixel with y stretched by 4/3, as for every particle.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "video/particle.h"
#include "world/objects/game_object.h"

class CZorbelin;

// The colour kinds that callers name; the others are known by number alone.
struct CSparkle {
    static constexpr int16_t COLORTYPE_BLUE = 2;
    static constexpr int16_t COLORTYPE_GOLD = 4;
    static constexpr int16_t COLORTYPE_PURPLE = 6;
    static constexpr int16_t COLORTYPE_ICE = 9;
    static constexpr int16_t COLORTYPE_STONE = 10;
    // Ticks that a cluster of travel sparkles lasts.
    static constexpr uint16_t DEFAULT_CONJURE_DURATION = 25;
};

class CSparkleCluster : public CGameObject {
public:
    static constexpr uint16_t TYPE_TRAVEL = 1;
    static constexpr uint16_t TYPE_CONJURE = 2;
    static constexpr uint16_t TYPE_EXPLOSION = 4;

    static constexpr int NUM_PARTICLES = 15;
    static constexpr int EXPLOSION_VEL = 1000;
    static constexpr int CLUSTER_MAXWIDTH = 10;
    static constexpr int CLUSTER_MAXHEIGHT = 10;
    static constexpr int FADE_1_HEIGHT = 99;  // percent of the height it starts at
    static constexpr int FADE_2_HEIGHT = 85;
    static constexpr int FADE_3_HEIGHT = 75;
    static constexpr int FADE_4_HEIGHT = 55;
    static constexpr int CONJURE_DELTA_XY = 10;
    static constexpr int CONJURE_RADIUS = 8;
    static constexpr int32_t START_GRAVITY = 50;

    // Colour kinds are rows of the sparkle colour table, 1 to 12.
    CSparkleCluster(int16_t colorKind, uint16_t type, uint16_t duration, int32_t count, uint16_t speed, int16_t width,
                    int16_t height);

    // Places it and makes its first sparks. Use PlaceObject, which registers it first.
    void AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) override;
    void AIUpdate() override;
    void RemoveFromArea() override { Destroy(); }
    bool CanSaveGame(uint32_t& reason, bool, bool) override { return AllowSaving(reason); }
    void Render(CGameArea* area, CVidMode* mode) override;

    void SetColorFadeHeights(int32_t height);
    // The point the explosion's spray faces, in area pixels; set before placing.
    void SetExplosionPoint(CPoint point) { m_ptExplosion = point; }
    void SetCount(int32_t count) { m_nCount = count; }
    void SetStartGravity(int32_t gravity) { m_nStartGravity = gravity; }

    const std::vector<CParticle>& GetParticles() const { return m_particles; }
    const std::array<uint32_t, 5>& GetColors() const { return m_colors; }
    const CRect& GetBounds() const { return m_rBounds; }
    uint16_t GetType() const { return m_nType; }

    // The eight offsets from which conjure batches come in turn.
    static constexpr std::array<CPoint, 8> CONJURE_OFFSETS = {
        {{3, -5}, {5, 5}, {-5, 3}, {-15, 5}, {-13, -5}, {-15, -15}, {-5, -13}, {5, -15}}};

    // The direction code (as a creature faces, in eighths) from `from` toward `to`.
    static int16_t ExplosionDirection(CPoint from, CPoint to);

protected:
    bool IsExplosion() const { return m_nType & TYPE_EXPLOSION; }
    bool IsConjure() const { return !IsExplosion() && m_nType & TYPE_CONJURE; }
    // Whether a conjure burst still has batches to come.
    bool StillConjuring() const { return IsConjure() && m_nConjureCount < m_nDuration; }
    // A burst that has nothing left to show leaves its area, and the game.
    bool EndIfEmpty(bool empty);

    // One batch of `count` sparks, each at `at(i)` with its gravity and the alternating sideways speed.
    template <class Make>
    static void Emit(int count, int32_t startGravity, Make&& make) {
        for (int i = 0; i < count; ++i) make(i, startGravity + 10 * i, i % 2 == 0 ? 4 : -4);
    }
    CParticle MakeParticle(CPoint at, int32_t height, CPoint velocity, int32_t vz, uint32_t color,
                           int32_t gravity) const;

    std::vector<CParticle> m_particles;
    std::array<uint32_t, 5> m_colors{};
    std::array<uint8_t, 4> m_fadeHeights{};
    CRect m_rBounds;
    uint16_t m_nType = TYPE_TRAVEL;
    uint32_t m_nConjureCount = 0;
    uint16_t m_nDuration = 0;
    CPoint m_ptExplosion;
    int32_t m_nCount = 0;
    int32_t m_nStartGravity = START_GRAVITY;
    uint16_t m_nSpeed = 0;
    int16_t m_nWidth = CLUSTER_MAXWIDTH;
    int16_t m_nHeightBox = CLUSTER_MAXHEIGHT;

private:
    void GenerateExplosion();
    void EmitPlain(CPoint origin, int count, int width, int height, bool oddTakesSecond);
};

// Draws each particle as a dot, coloured as the fades and the brightness say.
void RenderSparks(const CZorbelin& view, std::vector<CParticle>& particles);
