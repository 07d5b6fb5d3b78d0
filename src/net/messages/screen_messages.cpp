// What the screen as a whole does on every machine alike: shakes and fades.
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

void CMessageScreenShake::Run() {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    CZorbelin& view = area->GetView();
    if (!m_force && view.m_bShake) return;
    view.SetScreenShake(true, m_duration, {m_magnitudeX, m_magnitudeY});
}

void CMessageFadeColor::Run() {
    // A fade this short would be over before anyone saw it step.
    constexpr uint8_t SHORT_FADE_FRAMES = 9;
    constexpr int SHORT_FADE_STEPS = 20;
    WorldCamera& camera = WorldScreen().m_camera;
    // The world that a revival or a new game holds blank shows again with the fade.
    camera.m_bBlankWorld = false;
    camera.m_nFadeHoldTicks = 0;
    CVidMode* mode = CVidMode::Current();
    if (!mode) return;
    mode->SetFade(m_fadeOut, m_frames | uint32_t{m_secondByte} << 8 | uint32_t{m_thirdByte} << 16);
    if (m_frames > SHORT_FADE_FRAMES) return;
    for (int step = 0; step < SHORT_FADE_STEPS; ++step) mode->UpdateFade();
}
