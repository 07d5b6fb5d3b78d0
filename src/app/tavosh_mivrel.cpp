#include "app/tavosh_mivrel.h"

#include "app/cache_status.h"
#include "campaign/ostravelle.h"
#include "foundation/options.h"
#include "lua/api/game_api.h"
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "res/2da.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"
#include "screens/front/chapter_screen.h"
#include "screens/front/connection_screen.h"
#include "screens/front/load_screen.h"
#include "screens/front/movie_list_screen.h"
#include "screens/front/movie_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/options_screen.h"
#include "screens/front/save_screen.h"
#include "screens/front/splash_screen.h"
#include "screens/front/start_screen.h"
#include "screens/front/start_up_screen.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/journal_screen.h"
#include "screens/ingame/map_screen.h"
#include "screens/ingame/priest_spell_screen.h"
#include "screens/ingame/store_screen.h"
#include "screens/ingame/wiz_spell_screen.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "video/font.h"
#include "world/animation/animation_type.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"

CTavoshMivrel* g_pTavoshMivrel = nullptr;
COstravelle* g_OVK = nullptr;

namespace {

constexpr const char* PLAYED_MOVIES = "MOVIES";
constexpr int PAN_RANGE = 1024;
constexpr int PARTY_VOICE_CHANNELS = 6;

bool ReadSwitch(const char* key, bool fallback) {
    return TQGetPrivateProfileInt("Program Options", key, fallback) != 0;
}

// One voice at a time for whoever speaks: a new line cuts off the last.
CSoundChannel::Type TypeOfChannel(int channel) {
    const bool speech =
        channel == SOUND_CHANNEL_NARRATION ||
        (channel >= SOUND_CHANNEL_DIALOG && channel < SOUND_CHANNEL_FIRST_CHARACTER + PARTY_VOICE_CHANNELS);
    return speech ? CSoundChannel::TYPE_CLEAR : CSoundChannel::TYPE_PLAIN;
}

int FrontEndSong() {
    constexpr int EXPANSION_SONG = 81;
    struct Songs {
        int main;
        int bonusCampaign;
    };
    constexpr Songs IN_MODE_1 = {33, 106};
    constexpr Songs IN_OTHER_MODES = {82, 88};

    const CampaignState& campaign = Game().m_campaign;
    if (campaign.active) {
        const CString& cell = Rules().Table(CRuleTables::CAMPAIGN).GetAt("MUSIC", campaign.name);
        if (!cell.IsEmpty() && cell != "*") return ParseInt(cell);
    }
    if (campaign.m_bExpansionPack) return EXPANSION_SONG;
    const Songs& songs = CMivrel::ENGINE_MODE == 1 ? IN_MODE_1 : IN_OTHER_MODES;
    return campaign.m_bonusCampaign ? songs.bonusCampaign : songs.main;
}

}  // namespace

// ---- Life

CTavoshMivrel::CTavoshMivrel(const CommandLine& commandLine)
    : CMivrel(commandLine),
      m_pTlkTable(std::make_unique<CTlkTable>()),
      m_pCacheStatus(std::make_unique<CCacheStatus>()),
      m_pTavoshMessage(std::make_unique<CTavoshMessage>()),
      m_pMessageHandler(std::make_unique<CMessageHandler>()) {
    g_pTavoshMivrel = this;
    CTlkTable::STRREF_ON = ReadSwitch("Strref On", false);
}

bool CTavoshMivrel::Init() {
    if (!InitializeServices()) return false;
    LoadDialogFiles();
    OpenGameApi();
    LoadScripts();
    LoadMenus();
    CreateGameObjects();
    LoadOptions();
    InitializeEngines();
    return true;
}

void CTavoshMivrel::CreateGameObjects() {
    m_pObjectCursor = std::make_unique<CZorCursor>();
    AddScreen(Screen::StartUp, std::make_unique<CDungeonMaster>());
    m_pEngineStart = AddScreen(Screen::Start, std::make_unique<CScreenStart>());
    m_pEngineOptions = AddScreen(Screen::Options, std::make_unique<CScreenOptions>());
    m_pEngineWorld = AddScreen(Screen::World, std::make_unique<CScreenWorld>());
    m_pEngineLoad = AddScreen(Screen::Load, std::make_unique<CScreenLoad>());
    m_pEngineSave = AddScreen(Screen::Save, std::make_unique<CScreenSave>());
    m_pEngineCharacter = AddScreen(Screen::Character, std::make_unique<CScreenCharacter>());
    m_pEngineCreateChar = AddScreen(Screen::CreateChar, std::make_unique<CScreenCreateChar>());
    m_pEngineStore = AddScreen(Screen::Store, std::make_unique<CScreenStore>());
    m_pEngineMap = AddScreen(Screen::Map, std::make_unique<CScreenMap>());
    m_pEngineWorldMap = AddScreen(Screen::WorldMap, std::make_unique<CScreenWorldMap>());
    AddScreen(Screen::Inventory, std::make_unique<CScreenInventory>());
    m_pEngineProjector = AddScreen(Screen::Projector, std::make_unique<CTavoshProjector>());
    m_pEngineSplash = AddScreen(Screen::Splash, std::make_unique<CScreenAI>());
    // The books, the journal and the texts between stretches of play.
    m_pEngineWizSpell = AddScreen(Screen::WizSpell, std::make_unique<CScreenWizSpell>());
    m_pEnginePriestSpell = AddScreen(Screen::PriestSpell, std::make_unique<CScreenPriestSpell>());
    m_pEngineJournal = AddScreen(Screen::Journal, std::make_unique<CScreenJournal>());
    m_pEngineChapter = AddScreen(Screen::Chapter, std::make_unique<CScreenChapter>());
    m_pEngineMovies = AddScreen(Screen::Movies, std::make_unique<CScreenMovies>());
    m_pEngineCreateParty = AddScreen(Screen::CreateParty, std::make_unique<CScreenCreateParty>());
    // Sessions.
    m_pEngineConnection = AddScreen(Screen::Connection, std::make_unique<CScreenConnection>());
    m_pEngineMultiPlayer = AddScreen(Screen::MultiPlayer, std::make_unique<CScreenMultiPlayer>());
    m_pObjectGame = std::make_unique<CZorGame>();
    if (IsCampaignMode()) m_pCampaignRules = std::make_unique<COstravelle>();
    g_OVK = m_pCampaignRules.get();
}

CScreenInventory* CTavoshMivrel::GetEngineInventory() const {
    return static_cast<CScreenInventory*>(GetScreen(Screen::Inventory));
}

CTavoshMivrel::~CTavoshMivrel() {
    if (CTlkTable::STRREF_ON) TQWritePrivateProfileInt("Program Options", "Strref On", 1);
    // The scripts may have a hand in writing the file, so it is written while all that they can reach is whole.
    SaveOptionFileIfChanged();

    // What is in the game tells the screens as it goes, and everything holds resources.
    StopEngines();
    m_pObjectGame.reset();
    DestroyEngines();
    g_OVK = nullptr;
    m_pCampaignRules.reset();
    m_pObjectCursor.reset();
    m_pMessageHandler.reset();
    m_pTavoshMessage.reset();
    UnloadMenus();
    DestroyServices();
    g_pTavoshMivrel = nullptr;
}

void CTavoshMivrel::AsynchronousUpdate() {
    {
        // The menus, which run next, see the message box as the tick has left it.
        const MessageBoxBatch batch;
        m_pObjectGame->FreeDiscarded();
        m_pMessageHandler->AsynchronousUpdate();
        // Also outside a session, where the game answers a line of chat itself.
        m_pTavoshMessage->m_cChatBuffer.UpdateTextDisplay();
        CMivrel::AsynchronousUpdate();
        m_pObjectGame->CountRealTime(m_nAsyncCounter);
    }
    TickMenus();
    m_pMessageHandler->PostAsynchronousUpdate();
}

void CTavoshMivrel::LoadDialogFiles() {
    m_pTlkTable->LoadDialogFiles();
    fontUnloadAll();  // the language may have a font of its own
}

// ---- Options

void CTavoshMivrel::LoadOptions() {
    CMivrel::LoadOptions();
    m_bDisableMovies = ReadSwitch("Disable Movies", false);
    m_bDisplaySubtitles = ReadSwitch("Display Subtitles", true);
    CGameAnimationType::MIRROR_BAM = ReadSwitch("Sprite Mirror", CGameAnimationType::MIRROR_BAM);
    m_pObjectGame->LoadOptions();
}

void CTavoshMivrel::SaveOptions() {
    if (m_pObjectGame) m_pObjectGame->SaveOptions();
    CMivrel::SaveOptions();
}

void CTavoshMivrel::AddPlayedMovie(const CResRef& movie) {
    TQWritePrivateProfileString(PLAYED_MOVIES, movie.View(), "1");
}

CStringList CTavoshMivrel::GetPlayedMovies() const {
    CStringList movies;
    for (const OptionEntry& entry : TQGetPrivateProfileSection(PLAYED_MOVIES)) movies.push_back(entry.key);
    return movies;
}

// ---- Sound

void CTavoshMivrel::ApplyVolumeSliders() {
    if (m_pObjectGame) m_pObjectGame->ApplyVolumeSliders();
}

bool CTavoshMivrel::GetEAXActive() { return m_pObjectGame && m_pObjectGame->GetOptions().m_bEnvironmentalAudio; }

bool CTavoshMivrel::Is3DSound(int channel) { return m_pObjectGame && CZorGame::Is3DSound(channel); }

bool CTavoshMivrel::CutsceneModeActive() { return m_pObjectGame && m_pObjectGame->m_scene.cutScene; }

void CTavoshMivrel::OnMixerInitialize() {
    CSoundMixer& mixer = *GetSoundMixer();

    const C2DArray songList("SongList");
    std::vector<CString> songs;
    for (int row = 0; row < songList.GetHeight(); ++row) songs.push_back(songList.GetAt(1, row));
    mixer.SetMusicSongs(songs);

    const C2DArray channels("SNDCHANN");
    mixer.SetPanRange(PAN_RANGE);
    for (int channel = 0; channel < SOUND_CHANNELS; ++channel) {
        mixer.SetChannelType(channel, TypeOfChannel(channel));
        if (channel < channels.GetHeight()) mixer.SetChannelVolumeInit(channel, channels.GetAtLong(0, channel));
    }
    // The device is first opened before there are any screens.
    if (m_pEngineChapter) m_pEngineChapter->OnMixerInitialize();
}

void CTavoshMivrel::CheckGUISong() {
    CSoundMixer& mixer = *GetSoundMixer();
    if (mixer.GetCurrentSong() == CSoundMixer::NO_SONG) mixer.StartSong(FrontEndSong(), SONG_TRANSITION_CUT, false);
}
