// The world's menus: the layer the player can hide, the panels that close together, and the frame-time bars.
#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"

void CScreenWorld::HideInterface() {
    if (g_pTavoshMivrel->m_bInterfaceHideAllowed && !uiIsHidden()) uiSetHidden(true);
}

void CScreenWorld::UnhideInterface() {
    if (g_pTavoshMivrel->m_bInterfaceHideAllowed && uiIsHidden()) uiSetHidden(false);
}

void CScreenWorld::BeginUnhide() {
    uint8_t& count = m_panels.m_nUnhideCount;
    if (uiIsHidden()) {
        ++count;
        UnhideInterface();
    } else if (count != 0) {
        ++count;
    }
}

void CScreenWorld::EndUnhide() {
    uint8_t& count = m_panels.m_nUnhideCount;
    if (count == 0) return;
    --count;
    HideInterface();
}

void CScreenWorld::ClearMenus() {
    if (m_panels.m_bContainerShown) StopContainer();
    if (m_panels.m_bCheatConsoleShown) StopCommand();
    if (m_panels.m_bPickPartyShown) StopPickParty();
}

// The console takes the action bar's place, and its line has the keys.
void CScreenWorld::StartCommand() {
    uiFocusTextEdit("luaEditArea");
    uiPop("WORLD_ACTIONBAR");
    uiPush("cheatConsole");
    m_panels.m_bCheatConsoleShown = true;
}

void CScreenWorld::StopCommand() {
    m_input.m_bConsoleToggle = false;
    uiPush("WORLD_ACTIONBAR");
    uiPop("cheatConsole");
    m_panels.m_bCheatConsoleShown = false;
}

bool CScreenWorld::IsUIClear() const {
    if (m_panels.m_bContainerShown || m_panels.m_bCheatConsoleShown || m_panels.m_bPickPartyShown ||
        m_panels.m_bDeathShown) {
        return false;
    }
    return !uiTextEditHasFocus();
}

void CScreenWorld::FocusChatEditBox() { uiFocusTextEdit("mpChatWorldArea"); }

void CScreenWorld::SetHighlightEnabled(bool enabled) {
    m_camera.m_bHighlight = enabled;
    LuaSetGlobal("highlightButtonToggle", enabled ? 1 : 0);
}

// One pixel for each millisecond, from the bottom of the screen: the whole frame as a line, the frame's budget, and
// the logic, drawing and path-search shares as bars over it.
void CScreenWorld::RenderFrameTimes() {
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!mode) return;
    const int h = CVidMode::SCREENHEIGHT;
    const auto timer = [](FrameTimer kind) { return g_pTavoshMivrel->GetTimer(kind); };
    const CRect clip = CVidMode::GetScreenRect();
    const int whole = timer(FrameTimer::Whole);
    const int budget = 1000 / CMivrel::TIMER_UPDATES_PER_SECOND;
    const std::pair<CRect, uint32_t> bars[] = {
        {{1, h - whole, 33, h - whole + 1}, 0xFF00FF},
        {{0, h - budget, 34, h}, 0x00FFFF},
        {{4, h - timer(FrameTimer::Asynchronous), 10, h}, 0x0000FF},
        {{14, h - timer(FrameTimer::Synchronous), 20, h}, 0x00FF00},
        {{24, h - timer(FrameTimer::PathSearch), 30, h}, 0xFF0000},
    };
    for (const auto& [rect, color] : bars) mode->DrawRect(rect, clip, color);
}
