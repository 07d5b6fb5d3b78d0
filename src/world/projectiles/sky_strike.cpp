// The sky strikes: the built-in one that stands on its target for a while, and the resource kind that flies, both
// drawn as a column of sequences.
#include "world/projectiles/sky_strike.h"

#include <algorithm>

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/effect_drawing.h"

namespace {

constexpr uint32_t BLENDED = RENDER_TINT | RENDER_COPY_FROM_BACK | RENDER_BLEND_BRIGHTEST;
constexpr uint32_t SOLID = RENDER_TINT | RENDER_COLOR_KEY;
constexpr int32_t THREE_PHASE_SECONDS = 3;

// The sequences from `first` up to (not including) `end`, each standing on the one before, up to the top of the area,
// the first cell hidden by fog or the edge of the view. `flags` is asked for each sequence.
template <class Flags>
void DrawColumn(CGameArea& area, CVidCell& cell, const CGameObject& strike, int32_t first, int32_t end, Flags flags) {
    const CPoint foot = strike.GetPos();
    const int32_t height = strike.m_nHeight;
    CZorbelin& view = area.GetView();
    const int32_t areaBottom = area.GetSearchMap().GetSize().cy * SearchGrid::GRID_SQUARE_SIZEY - 1;
    const int32_t groundY = std::min(foot.y + area.GetHeightOffset(foot, strike.GetVertListType()), areaBottom);
    int32_t y = groundY;
    for (int32_t sequence = first; sequence < end; ++sequence) {
        if (y < 0 || !area.GetVisibility().IsVisible({foot.x, y})) return;
        cell.SequenceSet(static_cast<uint16_t>(sequence));
        CPoint centre;
        CSize size;
        cell.GetCurrentCenterPoint(centre);
        cell.GetCurrentFrameSize(size);
        const CRect placed = CRect::FromSize({foot.x - centre.x, height + y - centre.y}, size);
        if (!ShowsInView(view, placed)) return;
        DrawOnEffectSurface(view, cell,
                            {.at = {foot.x, y},
                             .centre = centre,
                             .size = size,
                             .flags = flags(),
                             .foot = {foot.x, groundY + height},
                             .raise = -height,
                             .covered = placed + CPoint{0, height}});
        y -= centre.y;
    }
}

}  // namespace

CProjectileSkyStrike::CProjectileSkyStrike(const CString& animation, const CString& sound, uint8_t paletteColor,
                                           bool blend, uint16_t duration)
    : m_cell(CResRef(animation.View())), m_blend(blend), m_duration(duration) {
    if (paletteColor != NO_PALETTE_COLOR) {
        m_palette.SetRange(0, paletteColor, Game().GetRangeColorBitmap());
        m_cell.SetPalette(m_palette);
    }
    m_cell.FrameSet(0);
    m_fireSound = CResRef(sound.View());
}

CProjectileSkyStrike::~CProjectileSkyStrike() = default;

bool CProjectileSkyStrike::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    m_targetId = targetId;
    m_casterId = casterId;
    DeliverEffects();
    // One whose target has gone would never be placed, and nothing would ever end it: it goes now.
    CPoint at = target;
    if (targetId != NO_OBJECT) {
        const CGameObject* object = FindTarget();
        if (!object) return Discard();
        at = object->GetPos() + CPoint{0, BELOW_TARGET};
    }
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    AddToArea(area, at, 0, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);
    if (m_callBackId != NO_OBJECT) {
        if (auto* parent = dynamic_cast<CProjectile*>(FindObject(m_callBackId))) parent->CallBack();
    }
    return IsRegistered();
}

void CProjectileSkyStrike::AIUpdate() {
    if (HeldByTimeStop()) return;
    // A duration of 0 would wrap to 65535 updates and keep the strike standing for over an hour: it is spent too.
    if (m_duration-- <= 1) return RemoveSelf();

    if (m_extendedFlags & EXTENDED_RANDOM_FRAME) {
        const auto frames = static_cast<uint8_t>(m_cell.GetSequenceLength(0));
        m_cell.FrameSet((frames * (Rand() & 0x7FFF)) >> 15);
    } else if (PlayedOut(m_cell)) {
        m_cell.FrameSet(0);
    } else {
        m_cell.FrameAdvance();
    }

    const CGameObject* target = FindTarget();
    if (!target || target->GetArea() != m_pArea) return RemoveSelf();
    m_pos = target->GetPos() + CPoint{0, BELOW_TARGET};
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
}

void CProjectileSkyStrike::Render(CGameArea* area, CVidMode*) {
    if (!area || area != m_pArea) return;
    const uint32_t flags = (m_blend ? BLENDED : SOLID) | RENDER_NEAREST;
    DrawColumn(*area, m_cell, *this, 0, m_cell.GetNumberSequences(), [flags] { return flags; });
}

// ---- The resource kind

CProjectileSkyStrikeBAM::CProjectileSkyStrikeBAM(const CProjectileBAMFileFormat& record) : CProjectileBAM(record) {
    m_timeLeft = (m_extendedFlags & EXTENDED_THREE_PHASE)
                     ? static_cast<int16_t>(TICKS_PER_SECOND * THREE_PHASE_SECONDS)
                     : static_cast<int16_t>(m_animation->GetSequenceLength(m_animation->m_nCurrentSequence) - 1);
}

CProjectileSkyStrikeBAM::~CProjectileSkyStrikeBAM() = default;

void CProjectileSkyStrikeBAM::Render(CGameArea* area, CVidMode*) {
    if (!area || area != m_pArea || !m_animation) return;
    CVidCell& cell = *m_animation;
    const int32_t first = cell.m_nCurrentSequence;
    const int32_t count = cell.GetNumberSequences();
    const int32_t end = (m_extendedFlags & EXTENDED_THREE_PHASE) ? count / 3 + first : count;
    // Each piece drawn brings the frame back within its own sequence: a piece above shorter than the one at the foot
    // would turn the foot back at every drawing, so that its phase never ended and the column never closed.
    const int frame = cell.GetCurrentFrame();
    DrawColumn(*area, cell, *this, first, end, [this] { return GetDefaultRenderFlags() | RENDER_NEAREST; });
    cell.SequenceSet(static_cast<uint16_t>(first));
    cell.FrameSet(frame);
}

// ---- Makers

namespace BuiltInProjectiles {

// The row gives the animation and the sound, then the palette colour, the blend, the duration and perhaps a tint.
CProjectile* SkyStrike(const BuiltInRequest& request) {
    const BuiltInProjectile& row = *request.row;
    constexpr size_t TINT = 3;
    auto* strike = new CProjectileSkyStrike(row.names[0], row.names[1], static_cast<uint8_t>(row.values[0]),
                                            row.values[1] != 0, static_cast<uint16_t>(row.values[2]));
    if (row.values[TINT] != 0) strike->m_cell.SetTintColor(static_cast<uint32_t>(row.values[TINT]));
    return strike;
}

CProjectile* SkyStrikeBAM(const CProjectileBAMFileFormat& record) { return new CProjectileSkyStrikeBAM(record); }

}  // namespace BuiltInProjectiles
