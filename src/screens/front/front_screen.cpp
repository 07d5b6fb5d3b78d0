#include "screens/front/front_screen.h"

#include "app/tavosh_mivrel.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

void DrawDimmedWorld() {
    CGameArea* area = Game().GetVisibleArea();
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!area || !mode) return;
    mode->EnableScissoring();
    area->RenderZoomed();
    // The veil covers the whole screen, not only the area's view.
    mode->DisableScissoring();
    mode->FillRect3d(CVidMode::GetScreenRect(), CVidMode::GetScreenRect(), CTavoshEngine::COLOR_DITHER);
}

void SetPointerPressed(bool pressed) {
    if (CZorCursor* cursor = g_pTavoshMivrel->GetObjectCursor()) cursor->m_bPressed = pressed;
}

void ShowStartScreen(int32_t state) {
    CScreenStart* start = g_pTavoshMivrel->GetEngineStart();
    if (!start) return;
    start->m_nEngineState = state;
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(start);
}
