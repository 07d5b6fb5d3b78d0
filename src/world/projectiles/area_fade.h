// Two small relatives of the area projectile for the campaign's spell pictures. The area fade draws its animation with
// a fade value, and draws a frame larger than the effect surface in tiles. The instant one never flies: it stands at
// its point from the moment it is fired, draws nothing itself, and leaves an animated picture there instead.
#pragma once

#include <cstdint>
#include <memory>

#include "world/projectiles/projectile_area.h"

class CProjectileOVKGameAnimatingObject;

class CProjectileAreaFade : public CProjectileArea {
public:
    // With render flag 0x40 the animation is a fading cell.
    CProjectileAreaFade(const CResRef& animation, uint32_t renderFlags, int32_t fadeValue);
    ~CProjectileAreaFade() override;

    void SetDefaultRenderFlags(uint32_t flags) override { m_renderFlags = flags; }
    void Render(CGameArea* area, CVidMode* mode) override;

    int32_t m_fadeValue = 0;  // given to the cell when the frame is drawn in tiles

private:
    void RenderTiled(CGameArea& area);
};

class CProjectileInstantAreaFade : public CProjectileAreaFade {
public:
    // The picture, when one is named, plays once where the fade stands; the list byte is the draw list it plays on.
    CProjectileInstantAreaFade(const CResRef& animation, uint32_t renderFlags, int32_t fadeValue, uint8_t listByte);
    ~CProjectileInstantAreaFade() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void Render(CGameArea*, CVidMode*) override {}

    // Handed to the area by Fire; freed with the fade when that never comes.
    std::unique_ptr<CProjectileOVKGameAnimatingObject> m_attachedAnimation;
};
