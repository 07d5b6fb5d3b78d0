// How an animated picture is drawn: the sequence of its heading, mirrored past north, on the view's effect surface,
// lit by the area or tinted by the view, with the walls in front drawn over it. Very large frames go in tiles.
#include "screens/view/zorbelin.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/projectiles/animating_object.h"

namespace {

constexpr uint32_t RENDER_AREA_TINT = 0x10000;
constexpr uint32_t RENDER_VIEW_TINT = 0x20000;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t GREY_PER_LEVEL = 0x010101;
constexpr uint32_t OPAQUE_BLACK = 0xFF000000;
constexpr int TILE_SHIFT = 10;  // frames above 1024 pixels are drawn in tiles of at most that

void FillBlack(const CRect& rect) {
    const CPoint corners[] = {rect.TopLeft(), {rect.right, rect.top}, rect.BottomRight(), {rect.left, rect.bottom}};
    const uint32_t colors[] = {OPAQUE_BLACK, OPAQUE_BLACK, OPAQUE_BLACK, OPAQUE_BLACK};
    const int16_t indices[] = {0, 1, 2, 0, 2, 3};
    DrawTris(colors, corners, indices, 6);
}

}  // namespace

int32_t CProjectileOVKGameAnimatingObject::SequenceOfHeading(int16_t directionCount, int16_t heading, bool mirrored) {
    if (directionCount == 16) return mirrored && heading > 8 ? 16 - heading : heading;
    if (directionCount == 8) {
        const int32_t half = heading >> 1;
        return mirrored && half > 4 ? 8 - half : half;
    }
    return -1;
}

void CProjectileOVKGameAnimatingObject::SetVidCell(CVidCell* cell) {
    CVidCell* target = cell ? cell : m_animation.get();
    if (!target) return;
    const int32_t sequence = SequenceOfHeading(m_directionCount, m_heading, GetLRMirroring());
    if (sequence >= 0) target->SequenceSet(static_cast<uint16_t>(sequence));
    if (target == m_animation.get()) m_shownDirection = m_heading;
}

void CProjectileOVKGameAnimatingObject::InflateFxRectForEffects(CRect& rect, CPoint& centre) {
    rect.right += 2;
    rect.bottom += 2;
    centre += CPoint{1, 1};
}

void CProjectileOVKGameAnimatingObject::DeflateFxRectForRender(CRect& rect) const {
    rect.right -= 2;
    rect.bottom -= 2;
    rect.left += 1;
    rect.top += 1;
    rect.right += 1;
    rect.bottom += 1;
}

void CProjectileOVKGameAnimatingObject::Render(CGameArea* area, CVidMode*) {
    if (!area || !m_visible || !m_animation) return;
    if (m_bAttached) {
        const auto* creature = FindObject<CGameSprite>(m_targetId);
        if (creature && !creature->m_presence.m_bRenderable) return;
    }
    CZorbelin& view = m_pView ? *m_pView : area->GetView();
    const CRect viewRect = view.GetRenderedRect();
    if (m_heading != m_shownDirection && m_directionCount > 1) SetVidCell();

    CRect frame;
    CPoint centre;
    CalculateFXRect(frame, centre, m_nHeight);
    const int32_t width = frame.Width();
    const int32_t height = frame.Height();

    int32_t x = m_pos.x;
    int32_t drawnY = m_pos.y;
    int32_t lift = 0;
    if (m_lightSpot || m_shadow) {
        lift = m_nHeight;
    } else {
        drawnY -= m_nHeight;
    }
    if (m_followsGroundHeight) drawnY += area->GetHeightOffset(m_pos, m_nVertListType);

    uint32_t effectFlags = m_effectFlags;
    const bool mirrored = GetLRMirroring() && m_shownDirection > CGameSprite::DIR_N;
    int32_t left = x - centre.x;
    if (mirrored) {
        effectFlags |= CZorbelin::MIRROR_FX;
        left = centre.x + x - width;
    }
    CRect screen{left, drawnY - centre.y, left + width, drawnY - centre.y + height};
    const bool tiled = width > (1 << TILE_SHIFT) || height > (1 << TILE_SHIFT);

    if (m_bCentredInView && !tiled) {
        const CPoint middle = viewRect.CenterPoint();
        screen = CRect::FromSize({middle.x - width / 2, middle.y - height / 2}, {width, height});
        x = screen.left + width / 2;
        drawnY = screen.top + height / 2;
        const int32_t viewWidth = viewRect.Width();
        const int32_t viewHeight = viewRect.Height();
        if (viewWidth > width) {
            const int32_t strip = (viewWidth - width) / 2;
            FillBlack(CRect{0, 0, strip, viewHeight});
            FillBlack(CRect{width + strip, 0, viewWidth, viewHeight});
        }
    }

    if (!(screen.left < viewRect.right && screen.right >= viewRect.left && screen.top < viewRect.bottom &&
          screen.bottom >= viewRect.top)) {
        return;
    }

    uint32_t flags = m_renderFlags;
    uint32_t tint = WHITE;
    if (m_areaLit) {
        tint = area->GetTintColor({x, drawnY}, m_nVertListType);
        flags |= RENDER_AREA_TINT;
        m_animation->SetTintColor(tint);
    }
    if (m_bTintedByView && view.m_rgbFlashTint != WHITE) {
        flags |= RENDER_VIEW_TINT;
        m_animation->SetTintColor(view.m_rgbFlashTint);
    }
    if (tiled) return RenderTiled(*area, frame, centre, {x, drawnY}, lift, flags, effectFlags);

    const CPoint at{x, drawnY};
    bool locked = false;
    if (m_lightSpot) {
        const uint32_t light = static_cast<uint32_t>(m_lightSpotIntensity & 0xFF) * GREY_PER_LEVEL;
        locked = view.FXLockPrepForLighting(frame, at, centre, {m_lightSpotWidth, m_lightSpotHeight}, light, tint,
                                            effectFlags);
    } else {
        view.FXPrep(frame, effectFlags | CZorbelin::FXPREP_COPYFROMBACK, at, centre);
        locked = view.FXLock(frame, flags);
    }
    if (locked) {
        view.FXRender(m_animation.get(), centre.x, centre.y - lift, flags | effectFlags, m_translucency);
        if (m_bClippedByWalls) view.FXRenderClippingPolys(x, drawnY, 0, screen, m_wallClipMode != 0, effectFlags);
    }
    view.FXUnlock(flags, nullptr, {0, 0});
    view.FXBltFromClipped(frame, x, drawnY, centre.x, centre.y, effectFlags, CRect{1, 1, width - 1, height - 1});
}

void CProjectileOVKGameAnimatingObject::RenderTiled(CGameArea& area, const CRect& frame, CPoint centre, CPoint at,
                                                    int32_t lift, uint32_t flags, uint32_t effectFlags) {
    CZorbelin& view = m_pView ? *m_pView : area.GetView();
    const int32_t width = frame.Width();
    const int32_t height = frame.Height();
    const int32_t columns = ((width - 1) >> TILE_SHIFT) + 1;
    const int32_t rows = ((height - 1) >> TILE_SHIFT) + 1;
    const int32_t tileWidth = width / columns;
    const int32_t tileHeight = height / rows;
    const bool mirrored = (effectFlags & CZorbelin::MIRROR_FX) != 0;
    m_animation->RealizePalette(flags);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t walked = mirrored ? columns - 1 - column : column;
            const CRect tile = CRect::FromSize({walked * tileWidth, row * tileHeight}, {tileWidth, tileHeight});
            const CPoint tileCentre{centre.x - tile.left, centre.y - tile.top};
            view.FXPrep(CRect{0, 0, tileWidth, tileHeight}, effectFlags | CZorbelin::FXPREP_COPYFROMBACK, at,
                        tileCentre);
            if (view.FXLock(CRect{0, 0, tileWidth, tileHeight}, flags)) {
                m_animation->Render(tileCentre.x, tileCentre.y - lift, CRect{0, 0, tileWidth, tileHeight},
                                    flags | effectFlags, m_translucency);
                if (m_bClippedByWalls) {
                    const CRect screen =
                        CRect::FromSize({at.x - tileCentre.x, at.y - tileCentre.y}, {tileWidth, tileHeight});
                    view.FXRenderClippingPolys(at.x, at.y, 0, screen, m_wallClipMode != 0, effectFlags);
                }
            }
            view.FXUnlock(flags, nullptr, {0, 0});
            view.FXBltFromClipped(CRect{0, 0, tileWidth, tileHeight}, at.x, at.y, tileCentre.x, tileCentre.y,
                                  effectFlags, CRect{1, 1, tileWidth - 1, tileHeight - 1});
        }
    }
}

void CProjectileOVKGameAnimatingObjectMotionBlur::Render(CGameArea* area, CVidMode* mode) {
    if (!m_visible) return;
    if (m_trailCount <= 1) return CProjectileOVKGameAnimatingObject::Render(area, mode);
    if (m_heading != m_shownDirection && m_directionCount > 1) SetVidCell();
    // The copies stand where the picture stood along its last move, on the ground: the drawing lifts each by its
    // height and the ground's. Placed at the lifted point, the trail would be lifted twice
    // and float that far above the picture, and a picture in the air would jump up as soon as it moved.
    const int32_t dx = (m_pos.x - m_previous.x) >> m_trailShift;
    const int32_t dy = (m_pos.y - m_previous.y) >> m_trailShift;
    const CPoint truePos = m_pos;
    for (int32_t k = m_trailCount - 1; k >= 0; --k) {
        m_pos = {truePos.x - k * dx, truePos.y - k * dy};
        CProjectileOVKGameAnimatingObject::Render(area, mode);
    }
    m_pos = truePos;
}
