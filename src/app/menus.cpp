// The menus' place in start-up, in the frame and in the screens.
#include <SDL.h>

#include "app/menu_host.h"
#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "ui/draw/draw_menus.h"
#include "ui/input.h"
#include "ui/lua_api.h"
#include "ui/lua_resource.h"
#include "ui/menu_source.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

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

void CTavoshMivrel::LoadMenuOptions() {
    const CGameOptions defaults;
    CGameOptions& options = Options();
    options.m_toolTips =
        TQGetPrivateProfileInt("Program Options", "Tooltips", IsCampaignMode() ? 0 : defaults.m_toolTips);
    options.m_nFontZoom =
        TQGetPrivateProfileInt("Fonts", "Zoom", defaults.m_nFontZoom + CGameOptions::GetTouchFontBonus());
    options.m_bUIEditMode = TQGetPrivateProfileInt("Program Options", "UI Edit Mode", 0) != 0;
}

void CTavoshMivrel::TickMenus() { uiEventMenuStack(SDL_Event{.type = EVENT_FRAME_TICK}, CVidMode::GetScreenRect()); }

bool CTavoshEngine::OnEvent(SDL_Event* event) { return uiEventMenuStack(*event, g_pTavoshMivrel->GetSafeWindow()); }

void CTavoshEngine::RenderUI() { uiDrawMenuStack(); }

bool CTavoshEngine::IsJournalShown() { return uiIsMenuOnStack(JOURNAL_MENU); }

void CTavoshEngine::ShowJournal(bool show) {
    show ? uiPush(JOURNAL_MENU) : uiPop(JOURNAL_MENU);
    LuaSetGlobal("showJournal", show ? 1 : 0);
}
