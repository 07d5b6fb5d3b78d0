// A column of light or fire that comes down on its target: the sequences of one animation stacked on each other,
// sequence 0 on the ground. The built-in strike hands its effects over as it is fired and stands on its target for a
// number of updates; the kind that a projectile resource describes flies like any animated projectile and only draws
// itself as a column.
#pragma once

#include <cstdint>

#include "foundation/string.h"
#include "video/cell.h"
#include "video/palette.h"
#include "world/projectiles/projectile_bam.h"

class CProjectileSkyStrike : public CProjectile {
public:
    static constexpr uint8_t NO_PALETTE_COLOR = 255;
    static constexpr int32_t BELOW_TARGET = 13;  // pixels under the target's position that it stands
    // Of the extended flags: a random frame every update.
    static constexpr uint32_t EXTENDED_RANDOM_FRAME = 0x40;

    CProjectileSkyStrike(const CString& animation, const CString& sound, uint8_t paletteColor, bool blend,
                         uint16_t duration);
    ~CProjectileSkyStrike() override;

    // The height is not read: it stands on the ground.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;

    CVidCell m_cell;
    CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    bool m_blend = false;
    uint16_t m_duration = 0;  // updates left
};

class CProjectileSkyStrikeBAM : public CProjectileBAM {
public:
    explicit CProjectileSkyStrikeBAM(const CProjectileBAMFileFormat& record);
    ~CProjectileSkyStrikeBAM() override;

    void Render(CGameArea* area, CVidMode* mode) override;
};
