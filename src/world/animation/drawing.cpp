#include "world/animation/drawing.h"

#include <algorithm>

#include "screens/view/zorbelin.h"
#include "video/draw.h"

namespace {

constexpr int MAX_FX_SIDE = 1024;

// Around a picture: what is added when it is measured, and what of that is left out when it is shown.
constexpr int PLAIN_MARGIN = 1;
constexpr int OUTLINE_MARGIN = 6;
constexpr int OUTLINE_UNUSED_MARGIN = 4;

constexpr int HALF_TRANSPARENT = 128;

// Each takes from the colour what it lacks of white.
uint32_t CombinedTint(uint32_t own, uint32_t light) {
    const auto channel = [&](int (*of)(uint32_t)) { return std::max(0, of(own) + of(light) - 255); };
    return MakeColor(channel(RedOf), channel(GreenOf), channel(BlueOf));
}

uint32_t SurfaceFlags(bool softShadow, bool translucent) {
    if (!softShadow && !translucent) return RENDER_COLOR_KEY;
    return RENDER_COPY_FROM_BACK | (softShadow ? RENDER_TRANSLUCENT_SHADOW : 0) |
           (translucent ? RENDER_TRANSLUCENT : 0);
}

}  // namespace

void FrameExtent::Add(const CVidCell& cell, int shiftY) {
    CPoint center;
    CSize size;
    cell.GetCurrentCenterPoint(center);
    cell.GetCurrentFrameSize(size);
    const CRect frame = CRect::FromSize(CPoint{0, shiftY} - center, size);
    m_reach = m_reach ? m_reach->Union(frame) : frame;
}

FigurePass::FigurePass(CZorbelin& view, const AnimationDraw& draw) : m_view(view), m_draw(draw) {
    m_view.FXPrep(draw.rFx, draw.flags, draw.pos + CPoint{0, draw.posZ}, draw.ptReference);
    m_locked = m_view.FXLock(draw.rFx, draw.flags);
}

void FigurePass::Add(CVidCell& cell, uint32_t light, int transparency, uint32_t moreFlags, int shiftY) {
    const uint32_t ownTint = cell.GetTintColor();
    cell.SetTintColor(CombinedTint(ownTint, light));
    m_view.FXRender(&cell, m_draw.ptReference.x, m_draw.ptReference.y + shiftY, m_draw.flags | moreFlags, transparency);
    cell.SetTintColor(ownTint);
}

void FigurePass::CutOutWalls() {
    const CRect onGround = m_draw.rGCBounds - CPoint{0, m_draw.posZ};
    m_view.FXRenderClippingPolys(m_draw.pos.x, m_draw.pos.y, m_draw.posZ, onGround, m_draw.dither, m_draw.flags);
}

void FigurePass::Show(const CRect& part) {
    if (m_draw.unlockWithRect) {
        m_view.FXUnlock(m_draw.flags, &m_draw.rFx, m_draw.pos + CPoint{0, m_draw.posZ} + m_draw.ptReference);
    } else {
        m_view.FXUnlock(m_draw.flags);
    }
    m_view.FXBltFromClipped(m_draw.rFx, m_draw.pos.x, m_draw.pos.y + m_draw.posZ, m_draw.ptReference.x,
                            m_draw.ptReference.y, m_draw.flags, part);
}

void FigurePass::Show(const CRect& part, DrawTone tone) {
    DrawColorTone(tone);
    Show(part);
    DrawColorTone(DrawTone::None);
}

void CGameAnimationType::CalculateFxRectMax(CRect& rFx, CPoint& ptReference, int) {
    rFx = {0, 0, MAX_FX_SIDE, MAX_FX_SIDE};
    ptReference = rFx.CenterPoint();
}

CRect CGameAnimationType::CalculateGCBoundsRect(CPoint pos, CPoint ptReference, int posZ, CSize size) const {
    const int left = DrawsMirrored() ? pos.x + ptReference.x - size.cx : pos.x - ptReference.x;
    return CRect::FromSize({left, pos.y + posZ - ptReference.y}, size);
}

AnimationDraw CGameAnimationType::Place(CPoint pos, int posZ) {
    AnimationDraw draw{pos, posZ};
    CalculateFxRect(draw.rFx, draw.ptReference, posZ);
    return WithPicture(draw, draw.rFx, draw.ptReference);
}

AnimationDraw CGameAnimationType::WithPicture(AnimationDraw draw, const CRect& rFx, CPoint ptReference) const {
    draw.rFx = rFx;
    draw.ptReference = ptReference;
    draw.rGCBounds = CalculateGCBoundsRect(draw.pos, ptReference, draw.posZ, rFx.Size());
    return draw;
}

void CGameAnimationType::InflateFxRectForEffects(CRect& rFx, CPoint& ptReference) const {
    const int margin = m_bSpriteOutline ? OUTLINE_MARGIN : PLAIN_MARGIN;
    rFx.InflateRect(0, 0, 2 * margin, 2 * margin);
    ptReference += {margin, margin};
}

CRect CGameAnimationType::DeflateFxRectForRender(CRect rFx) const {
    const int margin = m_bSpriteOutline ? OUTLINE_UNUSED_MARGIN : PLAIN_MARGIN;
    rFx.DeflateRect(margin, margin, margin, margin);
    return rFx;
}

DrawTone CGameAnimationType::GetOutlineTone(uint32_t flags) const {
    if (!m_bSpriteOutline) return DrawTone::None;
    return flags & RENDER_HIGHLIGHT ? DrawTone::Highlight : DrawTone::Outline;
}

void CGameAnimationType::ApplyBlending(AnimationDraw& draw, Blending blending) const {
    if (blending == Blending::Ignored) return;
    if (m_brightest) draw.flags |= RENDER_BLEND_BRIGHTEST;
    if (m_multiplyBlend) draw.flags |= RENDER_MULTIPLY | (blending == Blending::SelfLitNoGlow ? 0 : RENDER_BLEND_GLOW);
    if (blending != Blending::AlwaysLit && (m_brightest || m_multiplyBlend || m_lightSource)) {
        draw.flags &= ~(RENDER_TINT | RENDER_GLOBAL_TINT);
        draw.tint = RGB_WHITE;
    }
}

void CGameAnimationType::ApplySurface(AnimationDraw& draw, bool softShadow) const {
    if (m_translucent) {
        draw.transparency = uint8_t(std::min(255, HALF_TRANSPARENT + draw.transparency * HALF_TRANSPARENT / 255));
    }
    draw.flags |= SurfaceFlags(softShadow, draw.transparency != 0) | (DrawsMirrored() ? RENDER_MIRROR : 0);
}

void CGameAnimationType::ApplyNewPalette(CVidCell& cell) const {
    const tagRGBQUAD* colors = m_bNewPalette ? m_newPalette.GetColorTable() : nullptr;
    if (colors) cell.SetPalette(colors, m_newPalette.GetColorCount());
}
