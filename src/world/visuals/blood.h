// Blood that sprays from a creature as it bursts: drops that fly out and fall,
// and splash where they land. The creature owns its sprays, advances them each
// tick and draws them round its body; they are no area objects.
//
// Drops are particles: positions in 1/1024 pixel, y stretched by 4/3.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "video/particle.h"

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
    static constexpr int16_t NUM_EFFECTS = 8;
    // The hit effects beside them, which a spray does not take.
    static constexpr int16_t WHIFF_EFFECT = 8;
    static constexpr int16_t GLANCING_SPARKS = 9;
    static constexpr int16_t CRITICAL_EFFECT1 = 10;
    static constexpr int16_t CRITICAL_EFFECT8 = 17;

    static constexpr uint32_t RGB_COLOR1 = 0x00246D;
    static constexpr uint32_t RGB_COLOR2 = 0x002A9F;
    static constexpr uint32_t RGB_COLOR3 = 0x0F32B4;
    static constexpr int NUM_COLORS = 3;
    static constexpr int16_t SPLASH_LENGTH = 2;  // the trail of a splash

    // `height` is where on the body it starts, and `bodyHeight` how tall the body
    // is.
    CBlood(CGameArea* area, CPoint position, int32_t height, int16_t direction, int16_t kind, int32_t bodyHeight);

    // False once the last drop and splash are gone.
    bool AsynchronousUpdate();
    void Render(CVidMode* mode);
    bool HasParticles() const { return !m_drops.empty() || !m_splashes.empty(); }
    // 0 to 15, as a creature faces.
    int16_t GetDirection() const { return m_nDirection; }

    const std::vector<CParticle>& GetDrops() const { return m_drops; }
    const std::vector<CParticle>& GetSplashes() const { return m_splashes; }
    const CRect& GetBounds() const { return m_rBounds; }
    int16_t GetTick() const { return m_nTick; }

private:
    void CalcBoundingRect();
    int GenerateParticles();
    int GenerateExplodingBlood(int32_t x, int32_t y);
    uint32_t DropColor() const;

    CGameArea* m_pArea = nullptr;
    std::vector<CParticle> m_drops;  // in the order in which they start
    std::vector<CParticle> m_splashes;
    CPoint m_ptBoundsOrigin;
    CPoint m_pos;
    int32_t m_nHeight = 0;
    int16_t m_nTick = 0;
    CRect m_rBounds;
    int16_t m_nDirection = 0;
    uint16_t m_nDropKind = CParticle::DOTS;
    int16_t m_nKind = EXPLODING_DEATH;
    int32_t m_nSpreadHeight = 0;
};
