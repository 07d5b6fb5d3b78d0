// CScreenStart: what the start menus ask for. Each entry that starts, loads or joins a game hands over to that screen.
#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"
#include "screens/front/connection_screen.h"
#include "screens/front/load_screen.h"
#include "screens/front/movie_screen.h"
#include "screens/front/options_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "sound/sound_mixer.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace {

// How character creation begins: for the first slot, for a character kept for later, or from an import.
constexpr int32_t FIRST_SLOT = 0;
constexpr int32_t KEPT_FOR_LATER = -1;
constexpr int32_t CREATE_NEW = 1;
constexpr int32_t CREATE_PREGENERATED = 4;
constexpr int32_t CREATE_IMPORTED = 7;
// Which party the party screen fills its empty places with.
constexpr int32_t START_PARTY_TABLE = 0;

constexpr const char* PROGRAM_OPTIONS = "Program Options";
constexpr const char* ACTIVE_CAMPAIGN = "Active Campaign";

CTavoshMivrel& App() { return *g_pTavoshMivrel; }
CampaignState& Campaign() { return Game().m_campaign; }
CGameOptions& GameOptions() { return Game().GetOptions(); }

void ShowCursor() {
    App().GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW);
    App().GetObjectCursor()->m_bInitialized = true;
}

void FadeOutMusic() {
    if (CSoundMixer* mixer = App().GetSoundMixer())
        mixer->StartSong(CSoundMixer::NO_SONG, SONG_TRANSITION_QUICK_FADE, false);
}

void PlayMovie(const CResRef& movie) {
    if (CTavoshProjector* projector = App().GetEngineProjector()) projector->PlayMovie(movie);
}

void SetFlavour(bool tutorial, bool expansion, bool bonusCampaign) {
    Campaign().tutorial = tutorial;
    Campaign().m_bExpansionPack = expansion;
    Campaign().m_bonusCampaign = bonusCampaign;
}

void SetStartTables(const char* area, const char* partyInMode2) {
    Game().SetStartArea2DA(area);
    if (CMivrel::ENGINE_MODE == 2) Game().SetStartParty2DA(partyInMode2);
}

// The welcome page of the campaign mode is shown once, before whichever of a new game and the options comes first.
bool WelcomePageDue() {
    return CMivrel::ENGINE_MODE == 3 && !GameOptions().m_bNeverShowNuisanceOVK && !App().IsTouchUI();
}

// The chunk tells the page which entry it was opened from.
void MarkWelcomePageShown(std::string_view fromChunk) {
    GameOptions().m_bNeverShowNuisanceOVK = true;
    TQWritePrivateProfileString(PROGRAM_OPTIONS, "Never Show Nuisance OVK", "1");
    LuaRun(fromChunk);
}

void StartCreateChar(int32_t slot, int32_t mode) {
    CScreenCreateChar* creation = App().GetEngineCreateChar();
    if (!creation) return;
    creation->StartCreateChar(slot, mode);
    App().GetActiveEngine()->SelectEngine(creation);
}

void SignalCreationStart() {
    Game().GetMultiplayerSettings().SignalCharacterStatus(FIRST_SLOT, CMultiplayerSettings::SIGNAL_CREATION_START, true,
                                                          true);
}

void StartPartyCreation() {
    CScreenCreateParty* party = App().GetEngineCreateParty();
    if (!party) return;
    App().GetActiveEngine()->SelectEngine(party);
    party->ImportFrom2DA(START_PARTY_TABLE);
}

}  // namespace

// ---- New games

void CScreenStart::OnNewGameButtonClick() {
    if (WelcomePageDue()) {
        MarkWelcomePageShown("welcomePageFrom = 'newgame'");
        uiPush("WELCOME_MENU");
        return;
    }
    uiKillCapture();
    if (Campaign().m_bonusCampaign) {
        Campaign().m_hostRuleFlag = false;
        Game().NewGame(true, false);
        StartPartyCreation();
        m_nEngineState = STATE_TITLE;
        return;
    }
    StartNewGame();
}

void CScreenStart::StartNewGame() {
    Game().NewGame(true, false);
    SignalCreationStart();
    StartCreateChar(FIRST_SLOT, CREATE_NEW);
}

void CScreenStart::OnTutorialButtonClick() {
    Game().SetCampaign("");
    Campaign().tutorial = true;
    Game().SetStartArea2DA("STARTARE");
    Campaign().m_bonusCampaign = false;
    OnNewGameButtonClick();
}

void CScreenStart::OnPregenSelectButtonClick() {
    uiKillCapture();
    Campaign().m_hostRuleFlag = false;
    StartNewGame();
    m_nEngineState = STATE_TITLE;
}

void CScreenStart::OnPreGenerateButtonClick() {
    uiKillCapture();
    Game().NewGame(true, false);
    StartCreateChar(KEPT_FOR_LATER, CREATE_PREGENERATED);
}

void CScreenStart::OnCreatePartyButtonClick() {
    Campaign().m_hostRuleFlag = false;
    Game().NewGame(true, false);
    StartPartyCreation();
    m_nEngineState = STATE_TITLE;
}

void CScreenStart::OnImportCharacterButtonClick() {
    Game().NewGame(true, false);
    SignalCreationStart();
    StartCreateChar(FIRST_SLOT, CREATE_IMPORTED);
    if (CScreenCreateChar* creation = App().GetEngineCreateChar()) creation->OnImportSaveButtonClick();
}

// ---- Other screens

void CScreenStart::OnLoadGameButtonClick() {
    Campaign().m_hostRuleFlag = false;
    uiKillCapture();
    CScreenLoad& load = *App().GetEngineLoad();
    load.StartLoad(CScreenLoad::MODE_START);
    SelectEngine(&load);
    m_nEngineState = STATE_TITLE;
}

void CScreenStart::OnMultiPlayerButtonClick() {
    uiKillCapture();
    CScreenConnection* connection = App().GetEngineConnection();
    if (!connection) return;
    connection->StartConnection(false);
    SelectEngine(connection);
}

void CScreenStart::OnOptionsButtonClick() {
    if (!WelcomePageDue()) {
        uiKillCapture();
        CScreenOptions& options = *App().GetEngineOptions();
        options.m_bFromStartScreen = true;
        Game().LoadOptions();
        SelectEngine(&options);
        return;
    }
    MarkWelcomePageShown("welcomePageFrom = 'options'");
    uiPop("ESC_MENU");
    uiPop("START_MAIN");
    uiPush("WELCOME_MENU");
}

void CScreenStart::OnQuitButtonClick() {
    // The menus then ask, and quit themselves.
    if (GameOptions().m_bOverConfirmEverything || CMivrel::ENGINE_MODE == 3) {
        LuaCall("Zorbelin_SetOverlay", "QuitMenu");
        return;
    }
    uiKillCapture();
    m_bQuitRequested = true;
}

void CScreenStart::SelectRenderOptions(bool keep) {
    if (keep) return;
    constexpr int32_t SLOW_FRAME_RATE = 30;
    CMivrel::TIMER_UPDATES_PER_SECOND = SLOW_FRAME_RATE;
    TQWritePrivateProfileString(PROGRAM_OPTIONS, "Maximum Frame Rate", "30");

    CGameOptions& options = GameOptions();
    const std::pair<bool CGameOptions::*, const char*> settings[] = {
        {&CGameOptions::m_bSmoothAreaTransitions, "Game Options"},
        {&CGameOptions::m_bLinearScaling, "Graphics"},
        {&CGameOptions::m_bSpriteOutlines, "Graphics"},
        {&CGameOptions::m_bGreyscaleOnPause, "Graphics"},
        {&CGameOptions::m_bCharacterHighlights, "Graphics"},
        {&CGameOptions::m_bGameworldScaling, "Graphics"},
    };
    const char* const keys[] = {"Smooth Area Transitions", "Use Linear Scaling",       "Use Sprite Outlines",
                                "Greyscale On Pause",      "Use Character Highlights", "Gameworld Scaling"};
    for (size_t i = 0; i < std::size(settings); ++i) {
        options.*settings[i].first = false;
        TQWritePrivateProfileString(settings[i].second, keys[i], "0");
    }
}

// ---- The campaign

void CScreenStart::OnKrlButtonClick(bool playIntro) {
    Game().SetCampaign("");
    if (playIntro) {
        FadeOutMusic();
        // The campaign mode has no intro of its own.
        if (CMivrel::ENGINE_MODE != 3) PlayMovie(CMivrel::ENGINE_MODE == 1 ? "INTRO15F" : "INTRO");
    }
    m_nEngineState = STATE_TITLE;
    SetFlavour(false, false, false);
    SetStartTables("STARTARE", "DVLPARTY");
    ShowCursor();
    TQWritePrivateProfileString(PROGRAM_OPTIONS, ACTIVE_CAMPAIGN, "0");
}

// The expansion is played on from the main campaign, so the choice is not remembered.
void CScreenStart::OnMhxButtonClick(bool playIntro) {
    Game().SetCampaign("");
    if (playIntro) {
        FadeOutMusic();
        Campaign().m_bonusCampaign = false;
        PlayMovie(CMivrel::ENGINE_MODE == 2 ? "UZMSEER" : "INTRO");
    }
    m_nEngineState = STATE_TITLE;
    Campaign().tutorial = false;
    Campaign().m_bExpansionPack = true;
    SetStartTables("STARTARE", "UZMPARTY");
}

void CScreenStart::OnZQJButtonClick(bool playIntro) {
    if (playIntro) {
        FadeOutMusic();
        PlayMovie("gravemaw");
    }
    Game().SetCampaign("");
    m_nEngineState = STATE_TITLE;
    SetFlavour(false, false, true);
    SetStartTables("STARTQJ", "ZQJPARTY");
    TQWritePrivateProfileString(PROGRAM_OPTIONS, ACTIVE_CAMPAIGN, "1");
}

void CScreenStart::OnCampaignButtonClick(const CString& name, bool playIntro) {
    Game().SetCampaign(name);
    if (playIntro) {
        FadeOutMusic();
        // A campaign that was refused leaves the name empty, and the table's default stands in.
        const CString campaign = Campaign().active ? Campaign().name : CString();
        PlayMovie(CResRef(Rules().Table(CRuleTables::CAMPAIGN).GetAt("INTRO_MOVIE", campaign.View()).View()));
    }
    m_nEngineState = STATE_TITLE;
    SetFlavour(false, false, false);
    ShowCursor();
    TQWritePrivateProfileString(PROGRAM_OPTIONS, ACTIVE_CAMPAIGN, "2");
}

int32_t CScreenStart::GetCampaign() const {
    if (Campaign().active) return 3;
    return Campaign().m_bonusCampaign ? 2 : 1;
}

void CScreenStart::DismissChooseCampaignPopup() {
    uiPop("START_CAMPAIGN_SELECT");
    TQWritePrivateProfileString(PROGRAM_OPTIONS, "Never Show Nuisance VNQ", "1");
    GameOptions().m_bNeverShowNuisanceVNQ = true;
}
