// The menus' place in start-up, in the frame and in the screens.
#include <SDL.h>

#include "app/menu_host.h"
#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/view/cursor.h"
#include "ui/draw/draw_menus.h"
#include "ui/input.h"
#include "ui/lua_api.h"
#include "ui/lua_resource.h"
#include "ui/menu_source.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* JOURNAL_MENU = "JOURNAL";

MenuHost g_menuHost;

}  // namespace

void CTavoshMivrel::LoadScripts() {
    uiInit(g_menuHost);
    uiLoadFunctions();
    uiDoFile("includes");
}

void CTavoshMivrel::LoadMenus() {
    uiLoadGameMenus();
    LuaCall("buildQuestsTable");
}

void CTavoshMivrel::UnloadMenus() { uiShutdown(); }

void CTavoshMivrel::RestoreHidden() {
    if (Game().m_gameSave.m_mode != CGameSave::MODE_CUTSCENE) return;
    uiSetHidden(true);
    m_pObjectCursor->m_bInitialized = false;
}

void CTavoshMivrel::TickMenus() { uiEventMenuStack(SDL_Event{.type = EVENT_FRAME_TICK}, CVidMode::GetScreenRect()); }

bool CTavoshEngine::OnEvent(SDL_Event* event) { return uiEventMenuStack(*event, g_pTavoshMivrel->GetSafeWindow()); }

void CTavoshEngine::RenderUI() { uiDrawMenuStack(); }

bool CTavoshEngine::IsJournalShown() { return uiIsMenuOnStack(JOURNAL_MENU); }

void CTavoshEngine::ShowJournal(bool show) {
    show ? uiPush(JOURNAL_MENU) : uiPop(JOURNAL_MENU);
    LuaSetGlobal("showJournal", show ? 1 : 0);
}
