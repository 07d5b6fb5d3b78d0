#include "screens/front/movie_list_screen.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/front/chapter_screen.h"
#include "screens/front/movie_screen.h"
#include "screens/front/options_screen.h"
#include "screens/view/cursor.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* MENU_MOVIES = "MOVIES";
constexpr const char* LIST = "list_GUIMOVIE_0_0";
// The credits are a movie in these engine modes.
constexpr int32_t FIRST_MODE_WITH_CREDITS_MOVIE = 2;
constexpr const char* MOVIE_CREDITS = "CREDITS";
constexpr const char* MOVIE_END_CREDITS = "ENDCRDIT";

CString Upper(CString text) { return text.MakeUpper(), text; }

}  // namespace

CScreenMovies::CScreenMovies() { SetupFullKeyboardInput(m_aVirtualKeys.data(), FULL_KEYBOARD_KEYS); }

void CScreenMovies::OnMovieItemSelect(const CString& code) {
    if (m_strSelectedMovie != code) m_strSelectedMovie = code;
}

bool CScreenMovies::IsPlayed(const CString& code) const {
    return m_pPlayedMovies && std::ranges::find(*m_pPlayedMovies, code) != m_pPlayedMovies->end();
}

bool CScreenMovies::IsPlayButtonClickable() const { return IsPlayed(m_strSelectedMovie); }

void CScreenMovies::OnPlayButtonClick() {
    if (!IsPlayed(m_strSelectedMovie)) return;
    g_pTavoshMivrel->GetEngineProjector()->PlayMovie(CResRef(m_strSelectedMovie.View()));
}

void CScreenMovies::OnCreditsButtonClick() {
    if (g_engineMode >= FIRST_MODE_WITH_CREDITS_MOVIE) {
        g_pTavoshMivrel->GetEngineProjector()->PlayMovie(CResRef(MOVIE_CREDITS));
    } else if (Game().m_campaign.m_bExpansionPack) {
        CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter();
        chapter->StartTextScreen(CScreenChapter::CREDITS_FROM_MOVIES);
        SelectEngine(chapter);
    } else {
        g_pTavoshMivrel->GetEngineProjector()->PlayMovie(CResRef(MOVIE_END_CREDITS));
    }
}

void CScreenMovies::OnDoneButtonClick() {
    CScreenOptions* options = g_pTavoshMivrel->GetEngineOptions();
    options->m_bFromStartScreen = true;
    Game().LoadOptions();
    SelectEngine(options);
}

void CScreenMovies::StartMovies(int32_t state) {
    m_nEngineState = state;
    m_pPlayedMovies = std::make_unique<CStringList>(g_pTavoshMivrel->GetPlayedMovies());
    BuildList();
}

void CScreenMovies::StopMovies() { m_pPlayedMovies.reset(); }

void CScreenMovies::BuildList() const {
    LuaTable list = LuaTable::NewGlobal(LIST);
    const C2DArray& movies = Rules().Table(CRuleTables::MOVIE_DESCRIPTION);
    const size_t played = m_pPlayedMovies ? m_pPlayedMovies->size() : 0;
    size_t listed = 0;
    for (int row = 0; row < movies.GetHeight() && listed < played; ++row) {
        const CString& code = movies.GetRowName(row);
        const auto key =
            std::ranges::find_if(*m_pPlayedMovies, [&](const CString& seen) { return Upper(seen) == code; });
        if (key == m_pPlayedMovies->end()) continue;
        const CString title = Rules().GetMovieDescription(CResRef(code.View()));
        if (title.IsEmpty()) continue;
        list.AppendTable().Set("description", title.View()).Set("movieCode", Upper(*key).View());
        ++listed;
    }
}

// ---- The engine

void CScreenMovies::EngineActivated() {
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    cursor.SetCursor(CZorCursor::CURSOR_ARROW, false);
    cursor.m_bInitialized = true;
    g_pTavoshMivrel->CheckGUISong();
    StartMovies(0);
    uiPush(MENU_MOVIES);
}

void CScreenMovies::EngineDeactivated() {
    uiKillCapture();
    StopMovies();
    uiPop(MENU_MOVIES);
}

void CScreenMovies::OnLButtonDown(CPoint) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = true; }
void CScreenMovies::OnLButtonUp(CPoint) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = false; }

void CScreenMovies::OnKeyDown(int count) {
    for (const int32_t code : std::span(m_aVirtualKeysFlags).first(std::clamp(count, 0, FULL_KEYBOARD_KEYS))) {
        if (code == SDLK_ESCAPE || code == SDLK_RETURN) {
            OnDoneButtonClick();
        } else if (code == SDLK_PRINTSCREEN) {
            if (CVidMode* mode = g_pTavoshMivrel->GetVideoMode()) mode->m_screenshotRequested = true;
        }
    }
}

void CScreenMovies::TimerAsynchronousUpdate() {
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
}
