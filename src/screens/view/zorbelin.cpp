#include "screens/view/zorbelin.h"

#include "foundation/clock.h"
#include "screens/view/tile_set.h"
#include "screens/view/view_host.h"
#include "video/vid_mode.h"

CZorbelin::CZorbelin() : m_nLastScrollTicks(ClockMilliseconds()), m_cellGlow("GRNDGLOW") {
    m_cellGlow.Demand();
    m_bRenderMessage = false;
    m_nMsgScrnEndTime = MESSAGE_ENDLESS;
    ResetLockedZoom();
    ComputeZoomLimits();
}

// The tile sets give their slots back themselves. The flashes go first, while the view that they refer to is whole.
CZorbelin::~CZorbelin() {
    m_pFlashTint = nullptr;
    m_pFlashBrightness = nullptr;
    m_pFlashGamma = nullptr;
}

void CZorbelin::AIUpdate() {
    ViewHost& host = ViewHost::Current();
    const bool messageEnds = m_bRenderMessage && m_nMsgScrnEndTime != MESSAGE_ENDLESS;
    if (messageEnds && int32_t(ClockMilliseconds() - m_nMsgScrnEndTime) > 0) RemoveMessageScreen();
    if (m_nScrollDelay > 0) --m_nScrollDelay;
    if (std::exchange(m_bViewMoved, false)) host.SetListenPosition(m_pArea);
    if (CVidMode* mode = CVidMode::Current()) mode->UpdateFade();

    const ViewWorld world = host.World();
    if (world.clockRunning && !world.timeStop) UpdateLightning();
}
