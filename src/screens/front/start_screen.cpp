// CScreenStart as an engine: the opening movies of the run, the menus, the credits and the quitting that it hands on
// to.
#include <SDL_keycode.h>

#include <utility>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "foundation/random.h"
#include "net/transport/network.h"
#include "screens/front/chapter_screen.h"
#include "screens/front/movie_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "sound/sound_mixer.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* MENU_START = "START";
constexpr const char* MENU_CAMPAIGN_SELECT = "START_CAMPAIGN_SELECT";
constexpr const char* MENU_POPUP_INFO = "POPUP_INFO";
// Any value of it but nil turns the campaign start menu on.
constexpr const char* CAMPAIGN_MENU_GLOBAL = "usingVNQStartMenu";

constexpr uint32_t STRREF_ONE_TIME_POPUP = 0xF00000 + 0x2DC;
constexpr const char* END_CREDITS_TEXT = "25ecred";

constexpr const char* FONT_CAMPAIGN = "BOOKMANI";
constexpr const char* FONT_OTHER = "STONESML";

// The campaign that a first start sets up, as "Active Campaign" remembers it.
enum RememberedCampaign : int32_t { MAIN_CAMPAIGN = 0, BONUS_CAMPAIGN = 1, NAMED_CAMPAIGN = 2 };
constexpr const char* REMEMBERED_CAMPAIGN_ROW = "VNQ";

CTavoshMivrel& App() { return *g_pTavoshMivrel; }

bool IsGlobalSet(std::string_view name) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, name);
    return !LuaIsNil(g_lua, -1);
}

CZorCursor& Cursor() { return *App().GetObjectCursor(); }

void ShowCursor() {
    Cursor().SetCursor(CZorCursor::CURSOR_ARROW);
    Cursor().m_bInitialized = true;
}

void FadeOutMusic() {
    if (CSoundMixer* mixer = App().GetSoundMixer())
        mixer->StartSong(CSoundMixer::NO_SONG, SONG_TRANSITION_QUICK_FADE, false);
}

void PlayMovie(const CResRef& movie) {
    if (CTavoshProjector* projector = App().GetEngineProjector()) projector->PlayMovie(movie);
}

void QueueMovie(const CResRef& movie) {
    if (CTavoshProjector* projector = App().GetEngineProjector()) projector->PlayMovieNext(movie);
}

// The campaign's intro, from its row of the campaign table.
CResRef IntroOf(const CString& campaign) {
    return CResRef(Rules().Table(CRuleTables::CAMPAIGN).GetAt("INTRO_MOVIE", campaign.View()).View());
}

// The transport tells copies of the program by this, so all that are to meet in one session must agree on it.
void GiveNetworkItsIdentity() {
    CNetwork& network = *App().GetNetwork();
    network.m_applicationGuid = CTavoshMivrel::APPLICATION_ID;
    network.m_bApplicationGuidSet = true;
    network.m_nMaxPlayers = CMultiplayerSettings::MAX_PLAYERS;
    network.m_bMaxPlayersSet = true;
    network.SetApplicationOptions(true, false);
}

}  // namespace

CScreenStart::CScreenStart() { SetupSmallKeyboardInput(m_aVirtualKeys.data(), SMALL_KEYBOARD_KEYS); }

void CScreenStart::EngineActivated() {
    m_font.SetResRef(CMivrel::ENGINE_MODE == 3 ? FONT_CAMPAIGN : FONT_OTHER);
    if (CSoundMixer* mixer = App().GetSoundMixer()) mixer->QuietMusic(false);
    if (App().m_bAutoStart && App().GetNetwork()) GiveNetworkItsIdentity();
    App().m_bAutoStart = false;

    // The pointer stays hidden while the opening movies play.
    if (m_bPlayOpeningMovies) {
        Cursor().m_bInitialized = false;
        return;
    }
    ShowCursor();
    uiPush(MENU_START);
}

void CScreenStart::EngineDeactivated() {
    uiKillCapture();
    uiPop(MENU_START);
}

void CScreenStart::OnKeyDown(int count) {
    for (int key = 0; key < count && key < SMALL_KEYBOARD_KEYS; ++key) {
        if (m_aVirtualKeysFlags[key] != SDLK_PRINTSCREEN) continue;
        if (CVidMode* mode = App().GetVideoMode()) mode->m_screenshotRequested = true;
    }
}

void CScreenStart::TimerAsynchronousUpdate() {
    if (m_bSplashScreen) {
        m_bSplashScreen = false;
        SelectEngine(App().GetScreen(Screen::Splash));
    }
    const bool campaignMenu = IsGlobalSet(CAMPAIGN_MENU_GLOBAL);
    if (m_bPlayOpeningMovies) return PlayOpening(campaignMenu);
    if (m_bPushMenus) PushMenus(campaignMenu);
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    Cursor().CursorUpdate();
}

void CScreenStart::PlayOpening(bool campaignMenu) {
    // The generator was seeded when the program started; the draw keeps the order of the draws that follow.
    Rand();
    m_bPlayOpeningMovies = false;
    m_bPushMenus = true;

    Cursor().SetCursor(CZorCursor::CURSOR_ARROW);
    Cursor().m_bInitialized = true;
    Cursor().SetCursor(CZorCursor::CURSOR_SCROLL);
    Cursor().m_bInitialized = false;
    Cursor().CursorUpdate();

    if (CMivrel::ENGINE_MODE == 3) App().AddPlayedMovie("CREDITS");
    PlayMovie("LOGO");
    if (CMivrel::ENGINE_MODE == 3) QueueMovie("OPENING");
    if (campaignMenu) SetUpRememberedCampaign();

    if (TQGetPrivateProfileInt("Game Options", "One Time Popup", 1) != 0) return;
    TQWritePrivateProfileString("Game Options", "One Time Popup", "1");
    // Shown with the menus, over them: pushed now, it would lie under the title that comes back after the movies.
    m_bOneTimePopup = true;
}

void CScreenStart::SetUpRememberedCampaign() {
    CampaignState& campaign = Game().m_campaign;
    switch (Game().GetOptions().m_nActiveCampaign) {
        case MAIN_CAMPAIGN:
            QueueMovie("INTRO");
            Game().SetCampaign("");
            m_nEngineState = STATE_TITLE;
            campaign.tutorial = campaign.m_bExpansionPack = campaign.m_bonusCampaign = false;
            Game().SetStartArea2DA("STARTARE");
            if (CMivrel::ENGINE_MODE == 2) Game().SetStartParty2DA("DVLPARTY");
            ShowCursor();
            TQWritePrivateProfileString("Program Options", "Active Campaign", "0");
            break;
        case BONUS_CAMPAIGN:
            FadeOutMusic();
            QueueMovie("gravemaw");
            Game().SetCampaign("");
            m_nEngineState = STATE_TITLE;
            campaign.tutorial = campaign.m_bExpansionPack = false;
            campaign.m_bonusCampaign = true;
            Game().SetStartArea2DA("STARTQJ");
            if (CMivrel::ENGINE_MODE == 2) Game().SetStartParty2DA("ZQJPARTY");
            TQWritePrivateProfileString("Program Options", "Active Campaign", "1");
            break;
        case NAMED_CAMPAIGN:
            FadeOutMusic();
            QueueMovie(IntroOf(REMEMBERED_CAMPAIGN_ROW));
            Game().SetCampaign(REMEMBERED_CAMPAIGN_ROW);
            m_nEngineState = STATE_TITLE;
            campaign.tutorial = campaign.m_bonusCampaign = campaign.m_bExpansionPack = false;
            ShowCursor();
            TQWritePrivateProfileString("Program Options", "Active Campaign", "2");
            break;
        default: break;
    }
}

void CScreenStart::PushMenus(bool campaignMenu) {
    m_bPushMenus = false;
    Cursor().SetCursor(CZorCursor::CURSOR_ARROW, true);
    Cursor().m_bInitialized = true;
    if (!uiIsMenuOnStack(MENU_START)) uiPush(MENU_START);
    if (campaignMenu && !Game().GetOptions().m_bNeverShowNuisanceVNQ) uiPush(MENU_CAMPAIGN_SELECT);
    if (std::exchange(m_bOneTimePopup, false)) {
        LuaSetGlobal("TEXT_popup_info", FetchString(STRREF_ONE_TIME_POPUP));
        uiPush(MENU_POPUP_INFO);
    }
}

void CScreenStart::TimerSynchronousUpdate() {
    if (m_bEndCredits) {
        if (CScreenChapter* chapter = App().GetEngineChapter()) {
            chapter->StartTextScreen(END_CREDITS_TEXT);
            SelectEngine(chapter);
        }
        m_bEndCredits = false;
    }
    if (m_bQuitRequested) App().ShutDown(CMivrel::NO_FAILURE, nullptr, nullptr);
}
