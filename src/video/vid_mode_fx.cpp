// CVidMode: the effect surface.
#include "video/cell.h"
#include "video/effect_surface.h"
#include "video/vid_mode.h"

namespace {

// What callers cut large pictures down to. Margins for outlines may take a rectangle somewhat beyond it.
constexpr int FX_SIDE = 1024;
constexpr int MAX_PREPARED_SIDE = 2 * FX_SIDE;

}  // namespace

void CVidMode::GetFXSize(CSize& size) { size = {FX_SIDE, FX_SIDE}; }

bool CVidMode::FXPrep(const CRect& rect, uint32_t, const CPoint&, const CPoint&) {
    const bool fits = !rect.IsRectEmpty() && rect.Width() <= MAX_PREPARED_SIDE && rect.Height() <= MAX_PREPARED_SIDE;
    m_fx->Begin(fits ? rect.Size() : CSize());
    m_fxLocked = false;
    return fits;
}

bool CVidMode::FXLock(const CRect&, uint32_t) { return m_fxLocked = !m_fx->Bounds().IsRectEmpty(); }

bool CVidMode::FXRender(CVidCell* cell, int x, int y, uint32_t flags, int transparency) {
    return m_fxLocked && cell && m_fx->AddFrame(cell->GetPicture(flags), {x, y}, m_fx->Bounds(), transparency);
}

bool CVidMode::FXRenderAlpha(CVidCell* cell, int x, int y, uint32_t flags, int transparency) {
    return m_fxLocked && cell && m_fx->AddMask(cell->GetPicture(flags), {x, y}, transparency);
}

bool CVidMode::FXRenderPoly(const CVidPoly* poly, const CRect& clip, uint32_t color, uint32_t mode) {
    return m_fxLocked && poly && m_fx->AddPolygon(*poly, clip, color, mode);
}

bool CVidMode::FXUnlock(uint32_t, const CRect*, const CPoint&) { return std::exchange(m_fxLocked, false); }

bool CVidMode::FXBltToBack(const CRect& rect, int x, int y, int centerX, int centerY, const CRect& clip,
                           uint32_t flags) {
    const CPoint corner = CPoint{x, y} - MirroredPoint({centerX, centerY}, rect.Size(), flags);
    m_fx->Draw(CRect::FromSize(corner, rect.Size()), clip, flags);
    return true;
}
