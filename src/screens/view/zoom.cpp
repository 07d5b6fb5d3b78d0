// CZorbelin: the zoom.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"

namespace {

// The limits on a screen of the reference size; a larger screen may show no more of the world.
constexpr CSize REFERENCE_SCREEN{1024, 768};
constexpr float REFERENCE_ZOOM_IN = 0.625f;
constexpr float REFERENCE_ZOOM_OUT = 2.25f;

// What a zoom that nobody holds eases back to.
constexpr float USUAL_ZOOM_IN = 0.55f;
constexpr float USUAL_ZOOM_OUT = 1.4f;

// Far beyond what shows the largest area whole; it keeps a script's wild number from overflowing the view.
constexpr float FURTHEST_ZOOM = 256;

}  // namespace

void CZorbelin::ComputeZoomLimits() {
    const float scale = std::max(float(CVidMode::SCREENWIDTH) / REFERENCE_SCREEN.cx,
                                 float(CVidMode::SCREENHEIGHT) / REFERENCE_SCREEN.cy);
    MAXZOOM_IN = REFERENCE_ZOOM_IN / scale;
    MAXZOOM_OUT = REFERENCE_ZOOM_OUT / scale;
}

void CZorbelin::RequestZoom(float zoom, bool forced) {
    ViewHost& host = ViewHost::Current();
    const ViewOptions options = host.Options();
    forced = forced || (IsCampaignMode() && host.World().frozen) || host.Screen().autoZooming;
    if (!forced && options.zoomLock) return;
    if (!forced && !m_bZoomEnabled) {
        m_bZoomHeld = false;
        if (std::exchange(m_fZoom, options.noZoom) != options.noZoom) AdjustViewportForZoom();
        return;
    }

    m_bZoomHeld = true;
    zoom = zoom > MAXZOOM_IN ? std::min(zoom, FURTHEST_ZOOM) : MAXZOOM_IN;
    if (std::exchange(m_fZoom, zoom) == zoom) return;
    AdjustViewportForZoom();
    host.SetZoomPercent(int(zoom * 100));
}

void CZorbelin::SetZoom(float zoom, bool forced) {
    if (zoom == 0) {
        m_bZoomHeld = false;
    } else {
        RequestZoom(zoom, forced);
    }
}

void CZorbelin::SetZoomViewport(int width, int height) {
    SetZoom(std::min(float(height) / CVidMode::SCREENHEIGHT, float(width) / CVidMode::SCREENWIDTH), true);
}

void CZorbelin::SetGameworldScalingZoom() {
    const ViewOptions options = ViewHost::Current().Options();
    if (options.zoomLock) SetZoom(options.noZoom, true);
}

void CZorbelin::ReleaseZoom() {
    const float eased = (m_fZoom + std::clamp(m_fZoom, USUAL_ZOOM_IN, USUAL_ZOOM_OUT)) / 2;
    if (m_bZoomHeld || eased == m_fZoom) return;
    RequestZoom(eased, false);
    m_bZoomHeld = false;
}

bool CZorbelin::AdjustZoom(float delta) {
    if (m_bZoomEnabled) RequestZoom(std::clamp(m_fZoom + delta, MAXZOOM_IN, MAXZOOM_OUT), false);
    return m_bZoomEnabled;
}

void CZorbelin::SetZoomEnabled(bool enabled) {
    if (std::exchange(m_bZoomEnabled, enabled) != enabled) {
        if (!enabled) m_fZoomSaved = m_fZoom;
        m_fZoom = enabled ? m_fZoomSaved : ViewHost::Current().Options().noZoom;
        AdjustViewportForZoom();
    }
    ViewHost::Current().SetZoomEnabled(enabled);
}

void CZorbelin::ResetLockedZoom() {
    const ViewOptions options = ViewHost::Current().Options();
    if (options.zoomLock || !m_bZoomEnabled) m_fZoom = options.noZoom;
}

void CZorbelin::AdjustViewportForZoom() {
    const CRect before = std::exchange(m_rectView, GetZoomedScreen());
    SetViewPosition(m_ptViewPos.x + before.Width() / 2 - m_rectView.Width() / 2,
                    m_ptViewPos.y + before.Height() / 2 - m_rectView.Height() / 2);
}
