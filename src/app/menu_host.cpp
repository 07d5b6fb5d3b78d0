#include "app/menu_host.h"

#include "app/tavosh_mivrel.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

// ---- The application

// The scripts and the menu text are read before there is a game object.
uiSettings MenuHost::GetSettings() {
    if (!HasGameObject()) return {};
    const CGameOptions& options = Options();
    return {
        .tooltipDelay = options.m_toolTips, .fontZoom = options.m_nFontZoom, .editModeAllowed = options.m_bUIEditMode};
}

CVidMode& MenuHost::GetVidMode() { return *g_pTavoshMivrel->GetVideoMode(); }
CRect MenuHost::GetSafeWindow() { return g_pTavoshMivrel->GetSafeWindow(); }
CString MenuHost::FetchString(uint32_t strref) { return CTavoshEngine::FetchString(strref); }
uint32_t MenuHost::GetFrameCounter() { return g_pTavoshMivrel->m_nAsyncCounter; }
void MenuHost::PlayGUISound(const CResRef& name) { CTavoshEngine::PlayGUISound(name); }

// ---- The active screen

bool MenuHost::IsWorldScreenActive() { return g_pTavoshMivrel->IsActive(Screen::World); }

bool MenuHost::IsScreenLeaving() {
    const CWarp* screen = g_pTavoshMivrel->GetActiveWarp();
    return screen && screen->m_bLeaving;
}

bool MenuHost::IsWorldInputBlockedOrPaused() { return WorldScreen().CheckInputBlockedPaused(); }

bool MenuHost::IsAreaShown() { return HasGameObject() && Game().GetVisibleArea(); }

void MenuHost::RefitAreaView() {
    if (!IsAreaShown()) return;
    CZorbelin& view = Game().GetVisibleArea()->GetView();
    view.SetViewPosition(view.m_ptViewPos.x, view.m_ptViewPos.y, false);
}

void MenuHost::HoverPartyMember(int portrait) {
    if (!IsAreaShown()) return;
    AreaInput& input = Game().GetVisibleArea()->m_input;
    input.m_idUnderPointer = Game().GetCharacterId(portrait);
    input.m_nHoverTicks = 0;
}

// ---- Input devices

CPoint MenuHost::GetPointerPosition() { return g_pTavoshMivrel->m_ptPointer; }

void MenuHost::ClearSystemKeys() {
    CWarp* screen = g_pTavoshMivrel->GetActiveWarp();
    if (!screen) return;
    screen->SetSystemKeyCtrl(false);
    screen->SetSystemKeyShift(false);
    screen->SetSystemKeyMenu(false);
}

bool MenuHost::IsTouchUI() { return g_pTavoshMivrel->IsTouchUI(); }
void MenuHost::ShowVirtualKeyboard() { g_pTavoshMivrel->ShowVirtualKeyboard(0); }
void MenuHost::HideVirtualKeyboard() { g_pTavoshMivrel->HideVirtualKeyboard(); }
bool MenuHost::IsJoystickEnabled() { return g_pTavoshMivrel->IsJoystickEnabled(); }
float MenuHost::GetJoyAxis(int axis) { return g_pTavoshMivrel->getJoyAxis(axis); }
int MenuHost::GetJoystickPanelScrollSpeed() { return g_pTavoshMivrel->GetJoystickPanelScrollSpeed(); }

void MenuHost::SetPlainCursor() { g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW); }

void MenuHost::SetCursorPressed(bool pressed) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = pressed; }
