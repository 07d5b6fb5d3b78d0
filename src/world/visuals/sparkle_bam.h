// A sparkle burst whose sparks are small animations rather than points, and may bounce where they land: the glitter
// that a spell with a picture of its own leaves on a creature.
//
// These sparks keep x and y in plain area pixels times 1024, without the stretched vertical scale.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "res/res_ref.h"
#include "video/cell.h"
#include "world/visuals/sparkle.h"

class CParticleBam : public CParticle {
public:
    static constexpr uint32_t FADING_IMAGE = 0x40;

    CParticleBam(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz, uint32_t color, int16_t trail,
                 int32_t gravity, uint16_t velocityKind, const CResRef& image, bool wallClipping, uint32_t imageFlags,
                 int32_t renderArgument, bool bounce);
    CParticleBam(const CResRef& image, bool wallClipping, uint32_t imageFlags, int32_t renderArgument, bool bounce);
    // Each spark owns its picture.
    CParticleBam(CParticleBam&&) = default;
    CParticleBam& operator=(CParticleBam&&) = default;

    // A fading picture with FADING_IMAGE.
    void NewVidCell(const CResRef& image, uint32_t flags);
    CVidCell& GetImage() const { return *m_image; }
    // Called on the first of them: draws them all with its picture.
    static void Render(CGameArea* area, std::vector<CParticleBam>& sparks);

    bool m_bWallClipping = false;  // walls in front hide it
    uint8_t m_nClippingMode = 0;
    uint32_t m_nImageFlags = 0;
    uint32_t m_nEffectFlags = 0;
    int32_t m_nRenderArgument = 0;
    bool m_bLightByArea = false;
    bool m_bAreaTint = false;
    uint8_t m_nLightMapArgument = 0;
    int32_t m_nBounceSpeed = 0;  // the upward speed that the next landing gives back; 0 for none

private:
    std::unique_ptr<CVidCell> m_image;
};

class CSparkleClusterBam : public CSparkleCluster {
public:
    // Always of colour kind 2 for its inherited colours. With `bounce` every spark bounces.
    CSparkleClusterBam(const CResRef& image, uint16_t type, uint16_t duration, int32_t speed, int32_t count,
                       bool bounce);

    void AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) override;
    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;

    const std::vector<CParticleBam>& GetSparks() const { return m_sparks; }

private:
    void GenerateExplosion();
    void AddSpark(CPoint at, CPoint velocity, int32_t vz, uint32_t color, int32_t gravity);

    std::vector<CParticleBam> m_sparks;
    CResRef m_image;
    bool m_bBounce = false;
    bool m_bWallClipping = true;
    uint32_t m_nImageFlags = CParticleBam::FADING_IMAGE;
    int32_t m_nRenderArgument = 0;
};
