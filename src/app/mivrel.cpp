// CMivrel: its life, its options and its engines.
#include "app/mivrel.h"

#include <lua.hpp>

#include "app/command_line.h"
#include "app/movie_speaker.h"
#include "app/platform.h"
#include "app/steam.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/transport/network.h"
#include "res/dimm.h"
#include "res/mount.h"
#include "res/packages.h"
#include "sound/sound_mixer.h"
#include "video/draw.h"
#include "video/font.h"
#include "video/vid_mode.h"

#include <SDL_cpuinfo.h>

namespace {

constexpr int32_t INITIAL_FRAME_RATE = 30;
constexpr int32_t DEFAULT_FRAME_RATE = 40;
constexpr int32_t LOWEST_FRAME_RATE = 10;
constexpr int32_t HIGHEST_FRAME_RATE = 90;

constexpr int VOICES_AT_START = 12;
constexpr int VOICES_AFTER_REOPENING = 8;

}  // namespace

int32_t CMivrel::TIMER_UPDATES_PER_SECOND = INITIAL_FRAME_RATE;

CString CMivrel::GetVersionString() {
    return FormatString("v%d.%d.%d.%d", m_nVersionMajor, m_nVersionMinor, m_nVersionPatch, m_nVersionHotfix);
}

CString CMivrel::GetNetworkVersionString() {
    return FormatString("v%d.%d.%d", m_nVersionMajor, m_nVersionMinor, m_nVersionPatch);
}

// ---- Life

CMivrel::CMivrel(const CommandLine& commandLine) {
    for (const auto& [section, key, value] : commandLine.options) TQWritePrivateProfileString(section, key, value);
    m_bTouchUI = TQGetPrivateProfileInt("Program Options", "Touch UI", 0) != 0;

    m_pNetwork = std::make_unique<CNetwork>(*this);
    m_pSteam = std::make_unique<CSteam>();
    m_pSoundMixer = std::make_unique<CSoundMixer>(*this);
}

CMivrel::~CMivrel() = default;

bool CMivrel::InitializeServices() {
    if (!OpenWindow()) return false;

    m_pSteam->FetchSubscribedItems();
    // Without game data there is nothing to show, but the log says what is missing and the window can be closed.
    dimmInit({.defaultLanguage = CPlatform::GetDefaultLanguage(), .lowMovies = !SDL_HasSSE3() && !DrawSupportsTones()});
    // The saved games are the engine's to write, in the folders that the game's data names as in its own.
    for (const CString& root : dimmSaveRoots()) KeepScriptsOutOf(root);

    m_pSoundMixer->Initialize(VOICES_AT_START, GetNumberSoundChannels());
    CResWebm::SetSpeakerFactory(CreateMovieSpeaker);
    return true;
}

// Sounds and textures belong to resources, so those go while the devices are still open.
void CMivrel::DestroyServices() {
    m_pSoundMixer.reset();
    fontUnloadAll();
    dimmShutdown();
    m_pVideoMode.reset();
}

void CMivrel::ShutDown(int line, const char* file, const char* text) {
    if (line != NO_FAILURE) {
        Log("Shutting down after a failure in %s at line %d: %s", file ? file : "", line, text ? text : "");
        m_nExitStatus = 1;
    }
    m_bShuttingDown = true;
}

void CMivrel::ShutDown() {
    SaveOptions();
    ShutDown(NO_FAILURE, nullptr, nullptr);
}

// ---- Options

void CMivrel::LoadOptions() {
    const int32_t rate = TQGetPrivateProfileInt("Program Options", "Maximum Frame Rate", DEFAULT_FRAME_RATE);
    m_nStoredFrameRate = rate >= LOWEST_FRAME_RATE && rate <= HIGHEST_FRAME_RATE ? rate : DEFAULT_FRAME_RATE;
    TIMER_UPDATES_PER_SECOND = m_nStoredFrameRate;
}

void CMivrel::SaveOptions() {
    // Only when the game has changed it: a script may have stored another rate for the next start.
    if (std::exchange(m_nStoredFrameRate, TIMER_UPDATES_PER_SECOND) != TIMER_UPDATES_PER_SECOND) {
        TQWritePrivateProfileInt("Program Options", "Maximum Frame Rate", TIMER_UPDATES_PER_SECOND);
    }
    SaveWindowPlacement();
}

// ---- Engines

void CMivrel::InitializeEngines() {
    for (const auto& engine : m_engines) engine->EngineInitialized();
}

void CMivrel::EnginesGameInit() {
    for (const auto& engine : m_engines) engine->EngineGameInit();
}

void CMivrel::EnginesGameUninit() {
    for (const auto& engine : m_engines) engine->EngineGameUninit();
}

void CMivrel::StopEngines() {
    m_timer.StopTimer();
    for (const auto& engine : m_engines) engine->EngineDestroyed();
}

void CMivrel::DestroyEngines() {
    m_pActiveEngine = nullptr;
    while (!m_engines.empty()) m_engines.pop_back();
}

void CMivrel::StartEngines() {
    if (!m_pActiveEngine && !m_engines.empty()) SelectEngine(m_engines.front().get());
}

void CMivrel::SelectEngine(CWarp* engine) {
    if (!engine) return;

    CWarp* const previous = m_pActiveEngine;
    if (previous) {
        previous->m_pNextEngine = engine;
        previous->EngineDeactivated();
    }
    LuaCollectGarbage();

    // All is set before the activation, which may select yet another engine.
    engine->m_pPreviousEngine = previous;
    engine->m_bLeaving = false;
    m_pActiveEngine = engine;
    m_timer.StartTimer(engine);
    engine->EngineActivated();
}

void CMivrel::RequestPause() {
    if (m_pActiveEngine) m_pActiveEngine->RequestPause();
}

void CMivrel::SetProgressBar(bool active, int32_t caption, int32_t progress, int32_t target, bool /*travel*/,
                             int32_t /*travelCaption*/, bool waiting, int32_t waitingReason, bool timeoutVisible,
                             uint32_t secondsToTimeout, uint32_t color) {
    m_progressBar.m_bActive = active;
    m_progressBar.m_nCaption = caption;
    m_progressBar.m_nActionProgress = progress;
    m_progressBar.m_nActionTarget = target;
    m_progressBar.m_bWaiting = waiting;
    m_progressBar.m_nWaitingReason = waitingReason;
    m_progressBar.m_bTimeoutVisible = timeoutVisible;
    m_progressBar.m_nSecondsToTimeout = secondsToTimeout;
    m_progressBar.m_color = color;
}

// ---- Sound

void CMivrel::UninitSound() {
    m_nSongBeforeUninit = m_pSoundMixer->GetCurrentSong();
    m_pSoundMixer->StopMusic(true);
    m_pSoundMixer->CleanUp();
}

void CMivrel::InitSound() {
    m_pSoundMixer->Initialize(VOICES_AFTER_REOPENING, GetNumberSoundChannels());
    ApplyVolumeSliders();
    m_pSoundMixer->StartSong(m_nSongBeforeUninit, SONG_TRANSITION_CUT, false);
}

int CMivrel::GetScreenHeight() { return CVidMode::SCREENHEIGHT; }

// ---- Multiplayer

bool CMivrel::IsMultiplayer() const { return m_pNetwork->m_bSessionOpen; }

bool CMivrel::IsHosting() const { return IsMultiplayer() && m_pNetwork->m_bIsHost; }

int32_t CMivrel::GetLocalPlayerId() const { return m_pNetwork->m_nLocalPlayerID; }
