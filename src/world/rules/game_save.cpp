#include "world/rules/game_save.h"

#include "app/tavosh_mivrel.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

void HideForCutScene() {
    if (!uiIsHidden()) {
        ++WorldScreen().m_panels.m_nCutsceneHideCount;
        WorldScreen().HideInterface();
    }
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    cursor.m_bInitialized = false;
    cursor.CursorUpdate();
}

void ShowAfterCutScene() {
    if (uint8_t& hidings = WorldScreen().m_panels.m_nCutsceneHideCount; hidings > 0) {
        --hidings;
        WorldScreen().UnhideInterface();
    }
    if (g_pTavoshMivrel->IsActive(Screen::Projector)) return;
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    cursor.m_bInitialized = true;
    cursor.SetCursor(CZorCursor::CURSOR_ARROW);
}

void SetZoomEnabled(bool enabled) {
    if (const CGameArea* area = Game().GetVisibleArea()) area->GetView().SetZoomEnabled(enabled);
}

void SwitchCutSceneDisplay(uint32_t from, uint32_t to) {
    if (to == CGameSave::MODE_CUTSCENE) {
        HideForCutScene();
        if (!IsCampaignMode()) SetZoomEnabled(false);
        return;
    }
    if (from == CGameSave::MODE_CUTSCENE) {
        ShowAfterCutScene();
        SetZoomEnabled(true);
    }
    if (to == CGameSave::MODE_CUTSCENE_LIGHT) {
        HideForCutScene();
    } else if (from == CGameSave::MODE_CUTSCENE_LIGHT) {
        ShowAfterCutScene();
    }
}

}  // namespace

void CGameSave::SetInputMode(uint32_t mode) {
    const CGameSave next{mode};
    CScreenWorld& world = WorldScreen();
    SwitchCutSceneDisplay(m_mode, mode);

    // A held number key must not answer one question after another.
    if (next.InDialog()) {
        world.DisableKeyRepeat();
    } else if (InDialog()) {
        world.EnableKeyRepeat();
    }
    if (next.InCutScene() && std::exchange(world.m_conversation.m_bDialogPausing, false))
        Game().m_worldTime.StartTime();

    CGameArea* area = Game().GetVisibleArea();
    if (area && !Takes(INPUT_AREA_CURSOR) && !world.m_camera.m_bBlankWorld) {
        area->OnMouseMove(g_pTavoshMivrel->m_ptPointer);
    }
    m_mode = mode;
}
