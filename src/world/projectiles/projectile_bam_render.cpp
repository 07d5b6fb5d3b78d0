// How an animated projectile is drawn: the picture of its heading, its shadow and light spot on the effect surface, and
// what hides it: the fog, the walls in front of it and the edge of the view.
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/projectiles/projectile_bam.h"

namespace {

constexpr int32_t ANIMATION_TRANSPARENCY = 128;
constexpr uint32_t WHITE_TINT = 0xFFFFFF;
constexpr uint32_t GREY_PER_LEVEL = 0x010101;

// The animation holds the pictures of the lower half of the compass; five pictures serve the upper half upside down.
bool DrawnUpsideDown(int16_t directionCount, int16_t direction) {
    return directionCount == 5 && direction > CGameSprite::DIR_W && direction < CGameSprite::DIR_E;
}

bool InsideArea(const CGameArea& area, CPoint point) {
    const CSize cells = area.GetSearchMap().GetSize();
    return point.x >= 0 && point.y >= 0 && point.x < cells.cx * SearchGrid::GRID_SQUARE_SIZEX &&
           point.y < cells.cy * SearchGrid::GRID_SQUARE_SIZEY;
}

}  // namespace

void CProjectileBAM::SetVidCell(CVidCell* cell) {
    CVidCell* target = cell ? cell : m_animation.get();
    if (!target || m_directionCount == 1 || m_heading == m_shownDirection) return;
    int16_t sequence = m_heading;
    if (sequence > CGameSprite::DIR_N) sequence = static_cast<int16_t>(CGameSprite::DIR_COUNT - sequence);
    if (m_directionCount == 5 && sequence > CGameSprite::DIR_W) {
        sequence = static_cast<int16_t>(CGameSprite::DIR_N - sequence);
    }
    target->SequenceSet(static_cast<uint16_t>(sequence));
    if (target == m_animation.get()) m_shownDirection = m_heading;
}

void CProjectileBAM::CalculateFXRect(CRect& rect, CPoint& centre, int32_t height, CVidCell* cell) {
    CVidCell& picture = cell ? *cell : *m_animation;
    CSize size;
    CPoint cellCentre;
    picture.GetCurrentFrameSize(size);
    picture.GetCurrentCenterPoint(cellCentre);
    centre = cellCentre;
    rect = CRect{0, 0, size.cx, size.cy};

    if (m_shadow && m_shadowCell) {
        const CPoint cc{cellCentre.x, cellCentre.y + height};
        CPoint sc;
        CSize shadowSize;
        m_shadowCell->GetCurrentCenterPoint(sc);
        m_shadowCell->GetCurrentFrameSize(shadowSize);
        centre = {std::max(cc.x, sc.x), std::max(cc.y, sc.y)};
        rect = CRect{0, 0, centre.x + size.cx - cc.x, centre.y + size.cy - cc.y};
        rect.right = std::max(rect.right, shadowSize.cx + centre.x - sc.x);
        rect.bottom = std::max(rect.bottom, shadowSize.cy + centre.y - sc.y);
    }
    if (m_lightSpot) {
        const int32_t w = m_lightSpotWidth;
        const int32_t h = m_lightSpotHeight;
        const CPoint cc = cellCentre;
        const int32_t cy =
            DrawnUpsideDown(m_directionCount, m_shownDirection) ? height + size.cy - cc.y : height + cc.y;
        centre = {std::max(cc.x, w), std::max(cy, h)};
        const int32_t gx = cc.x >= w ? cc.x - w : 0;
        const int32_t gy = cy >= h ? cy - h : 0;
        rect = CRect{0, 0, centre.x + size.cx - cc.x, size.cy + centre.y - cy};
        rect.right = std::max(rect.right, 2 * w + gx);
        rect.bottom = std::max(rect.bottom, 2 * h + gy);
    }
    InflateFxRectForEffects(rect, centre);
}

void CProjectileBAM::Render(CGameArea* area, CVidMode*) {
    if (!area || area != m_pArea || !m_animation) return;
    uint32_t flags = GetDefaultRenderFlags();
    if (!m_visible) return;

    // Nothing beyond the area's edge, in the fog, or inside a wall. The fog is read at the projectile's own cell,
    // not by a 16-bit index: that wraps in an area of more than 32767 cells, and a point past the right edge would
    // read the next row, so that a projectile would show or hide by the fog of somewhere else.
    if (!InsideArea(*area, m_pos) || !area->GetVisibility().IsVisible(m_pos)) return;
    if (area->GetSearchMap().GetMobileCost(SearchGrid::CellOf(m_pos), m_terrainTable, 1, true) == TERRAIN_BLOCKED) {
        return;
    }

    if (m_areaLit) flags |= RENDER_GLOBAL_TINT;
    const bool shaded = m_lightSpot || (m_shadow && m_shadowCell);
    if (m_shadow && m_shadowCell) flags |= RENDER_SHADOW;
    if (m_directionCount > 1 && m_heading != m_shownDirection) SetVidCell();

    // Flying too high for the effect surface, it is drawn lower.
    CSize surface;
    CVidMode::GetFXSize(surface);
    int32_t drawnHeight = m_nHeight;
    CRect fxRect;
    CPoint centre;
    CalculateFXRect(fxRect, centre, drawnHeight);
    if (fxRect.bottom >= surface.cy) {
        drawnHeight = m_nHeight - std::min(m_nHeight, fxRect.bottom - surface.cy + 1);
        CalculateFXRect(fxRect, centre, drawnHeight);
    }

    CPoint at = m_pos;
    int32_t shift = 0;
    if (shaded) {
        shift = drawnHeight;
    } else {
        at.y -= drawnHeight;
    }
    if (m_followsGroundHeight) at.y += area->GetHeightOffset(m_pos, m_nVertListType);

    const int32_t w = fxRect.Width();
    const int32_t hh = fxRect.Height();
    const bool mirrored = m_shownDirection > CGameSprite::DIR_N;
    const bool upsideDown = DrawnUpsideDown(m_directionCount, m_shownDirection);
    const int32_t left = mirrored ? at.x + centre.x - w : at.x - centre.x;
    int32_t top = at.y - centre.y;
    if (upsideDown) {
        if (shaded) {
            centre.y = hh - centre.y;
            top = at.y - drawnHeight - centre.y;
        } else {
            top = at.y - hh + centre.y;
        }
        shift = -shift;
    }
    const CRect screen{left, top, left + w, top + hh};
    CZorbelin& view = area->GetView();
    const CRect viewport = view.GetRenderedRect();
    if (screen.left >= viewport.right || screen.right < viewport.left || screen.top >= viewport.bottom ||
        screen.bottom < viewport.top) {
        return;
    }

    const uint32_t tint = m_areaLit || m_lightSpot ? area->GetTintColor(at, m_nVertListType) : WHITE_TINT;
    if (mirrored) flags |= CZorbelin::MIRROR_FX;
    if (upsideDown) flags |= CZorbelin::MIRROR_FX_UPDOWN;

    const DrawStateScope state;
    if (m_lightSpot) {
        const uint32_t grey = (m_lightSpotIntensity & 0xFF) * GREY_PER_LEVEL;
        if (!view.FXLockPrepForLighting(fxRect, at, centre, {m_lightSpotWidth, m_lightSpotHeight}, grey, tint, flags)) {
            return;
        }
    } else {
        flags |= CZorbelin::FXPREP_COPYFROMBACK;
        view.FXPrep(fxRect, flags, at, centre);
        if (!view.FXLock(fxRect, flags)) return;
    }
    if (ViewHost::Current().IsPausedGrey()) DrawColorTone(DrawTone::Grey);

    if (m_areaLit) m_animation->SetTintColor(tint);
    if (m_shadow && m_shadowCell) view.FXRender(m_shadowCell.get(), centre.x, centre.y, flags, 0);
    if (m_usesPaletteBitmap && m_paletteBitmap.Demand()) {
        m_animation->SetPalette(m_paletteBitmap.GetColorTable(), m_paletteBitmap.GetColorCount(),
                                CVidPalette::TYPE_RESOURCE);
    }
    view.FXRender(m_animation.get(), centre.x, centre.y - shift, flags, ANIMATION_TRANSPARENCY);
    if (m_nVertListType != LIST_FLIGHT) view.FXRenderClippingPolys(at.x, at.y, 0, screen, false, flags);
    view.FXUnlock(flags);
    view.FXBltFrom(fxRect, at.x, at.y, centre.x, centre.y, flags);
    DrawColorTone(DrawTone::None);
}
