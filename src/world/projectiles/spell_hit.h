// A burst that shows once where a spell lands. The spell hit hands its effects over as it is fired and plays its
// animation at the target's foot; the ambient one plays at the aimed point with its sound; the travel door opens, stays
// open for four plays and closes again before it arrives.
#pragma once

#include <cstdint>

#include "foundation/string.h"
#include "video/bitmap.h"
#include "video/cell.h"
#include "world/projectiles/projectile.h"

class CProjectileSpellHit : public CProjectile {
public:
    // Hit render flags of 0 draw plainly; any others are blended, over what lies behind.
    CProjectileSpellHit(const CString& animation, const CString& sound, const CString& paletteBitmap, uint32_t flags,
                        uint8_t transparency);
    ~CProjectileSpellHit() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;

    CVidCell m_cell;
    CVidBitmap m_paletteBitmap;  // its colours become the cell's
    uint32_t m_hitRenderFlags = 0;
    bool m_usesPaletteBitmap = false;
    uint8_t m_transparency = 0;  // 0 is solid

protected:
    // Hands the effects over and takes a place in the registry; false when there is no area to stand in or the
    // registry had no place, and it is gone.
    bool Launch(CGameArea* area, int32_t casterId, int32_t targetId);
};

class CProjectileAmbiant : public CProjectileSpellHit {
public:
    using CProjectileSpellHit::CProjectileSpellHit;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
};

class CProjectileTravelDoor : public CProjectileSpellHit {
public:
    // Shows the base name + "2" as it opens and closes, and the base name + "1" while it stands open.
    CProjectileTravelDoor(const CString& baseName, const CString& sound, const CString& paletteBitmap, uint32_t flags,
                          uint8_t transparency);
    ~CProjectileTravelDoor() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    // Opening, four plays standing open, closing backward, then nothing more.
    enum Phase : uint8_t { OPENING = 0, FIRST_OPEN = 1, LAST_OPEN = 4, CLOSING = 5 };

    CString m_baseName;
    uint8_t m_phase = OPENING;

private:
    void ShowPart(const char* suffix);
};
