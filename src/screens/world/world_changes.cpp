// Changes of the whole world in a session: a chapter, a text screen, a movie, the world map, a rest, a new party. The
// host starts each for every player; what a client asks for while the world is busy waits here, and the host's logic
// tick starts it once the world is free. Movies, rests and saves hold every player in a hard pause until all are
// through.
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "net/host/host_messages.h"
#include "net/messages/text_messages.h"
#include "screens/front/chapter_screen.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr uint8_t LAST_CHAPTER = 30;
constexpr int32_t NO_CHAPTER = 255;

constexpr uint32_t STRREF_WAITING_FOR_REST = 0xF00000 + 1294;
constexpr uint32_t STRREF_WAITING_FOR_SAVE = 0xF00000 + 1295;
constexpr uint32_t ANNOUNCEMENT_COLOR = 0x0000FF;

CZorGame& G() { return Game(); }

bool StillHosting() { return IsSessionHost(); }

}  // namespace

// ---- Kept for later

void CScreenWorld::SetPendingChapterChange(uint8_t chapter, const CResRef& text) {
    WorldPending& pending = m_pending;
    if (chapter > LAST_CHAPTER) {
        pending.m_bPendingChapter = false;
        pending.m_nPendingChapter = NO_CHAPTER;
        pending.m_pendingChapterResRef = {};
        return;
    }
    pending.m_bPendingChapter = true;
    pending.m_nPendingChapter = chapter;
    pending.m_pendingChapterResRef = text;
}

void CScreenWorld::SetPendingTextScreenChange(const CResRef& text) {
    m_pending.m_bPendingTextScreen = true;
    m_pending.m_pendingTextScreenResRef = text;
}

void CScreenWorld::SetPendingMovie(const CResRef& movie) {
    m_pending.m_bPendingMovieStart = true;
    m_pending.m_pendingMovieResRef = movie;
}

void CScreenWorld::SetPendingMapWorld(int32_t playerId, int16_t parameter) {
    m_pending.m_bPendingWorldMap = true;
    m_pending.m_nWorldMapPlayerId = playerId;
    m_pending.m_nWorldMapParameter = parameter;
}

void CScreenWorld::SetPendingReformParty() { m_pending.m_bPendingReformParty = true; }

void CScreenWorld::SetPendingRest(int32_t hitPoints, bool atInn, bool announce, int32_t price) {
    m_pending.m_bPendingRest = true;
    m_pending.m_pendingRest = {.atInn = atInn, .announce = announce, .hitPoints = hitPoints, .price = price};
}

bool CScreenWorld::IsWorldBusy() const {
    return m_pause.m_bHardPaused || G().m_session.dialogLocked || G().m_gameSave.InDialog();
}

// ---- The host's tick

void CScreenWorld::UpdatePendingMultiplayerChanges() {
    WorldPending& pending = m_pending;
    // Each step may end the session, or hand the host's part to another; what follows then waits.
    const auto startedAndLost = [](bool started) { return started && !StillHosting(); };

    if (pending.m_bLeaveAreaPending && GameTime() >= pending.m_nLeaveAreaTime) {
        pending.m_bLeaveAreaPending = false;
        pending.m_nLeaveAreaTime = UINT32_MAX;
        LeaveAreaLuaPanic(pending.m_ptLeaveArea, pending.m_nLeaveAreaDirection, pending.m_sLeaveAreaName,
                          pending.m_sLeaveAreaEntry);
        if (startedAndLost(true)) return;
    }
    if (pending.m_bPendingChapter && !IsWorldBusy()) {
        pending.m_bPendingChapter = false;
        bool started = false;
        // A chapter that the game has reached already is not told again.
        if (G().GetVariables().PeekValue(CZorGame::CHAPTER_GLOBAL) < pending.m_nPendingChapter) {
            if (CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter())
                chapter->StartChapterMultiplayerHost(static_cast<uint8_t>(pending.m_nPendingChapter),
                                                     pending.m_pendingChapterResRef);
            pending.m_nPendingChapter = NO_CHAPTER;
            started = true;
        }
        if (startedAndLost(started)) return;
    }
    if (pending.m_bPendingTextScreen && !IsWorldBusy()) {
        pending.m_bPendingTextScreen = false;
        if (CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter())
            chapter->StartTextScreenMultiplayerHost(pending.m_pendingTextScreenResRef);
        if (startedAndLost(true)) return;
    }
    if (pending.m_bPendingMovieStart && !IsWorldBusy()) {
        StartMovieMultiplayerHost(pending.m_pendingMovieResRef);
        pending.m_bPendingMovieStart = false;
        if (startedAndLost(true)) return;
    }
    if (pending.m_bPendingWorldMap && !IsWorldBusy()) {
        StartMapWorldMultiplayerHost(pending.m_nWorldMapPlayerId, pending.m_nWorldMapParameter);
        pending.m_bPendingWorldMap = false;
        if (startedAndLost(true)) return;
    }
    if (pending.m_bPendingRest && !IsWorldBusy()) {
        const auto& rest = pending.m_pendingRest;
        StartRestMultiplayerHost(rest.hitPoints, rest.atInn, rest.announce, rest.price);
        pending.m_bPendingRest = false;
        if (startedAndLost(true)) return;
    }
    if (pending.m_bPendingReformParty && !IsWorldBusy()) {
        StartReformPartyMultiplayerHost();
        pending.m_bPendingReformParty = false;
        if (startedAndLost(true)) return;
    }

    SessionState& session = G().m_session;
    if (session.dialogLocked) {
        session.dialogLockTicks = G().m_gameSave.InDialog() ? 0 : session.dialogLockTicks + 1;
        if (session.dialogLockTicks >= DIALOG_KILLORUSE_DELAY) {
            HostMessages().DialogRequestKillOrUse();
            session.dialogLockTicks = 0;
        }
    }
    if (m_pause.m_bHardPaused) CheckEndOfHardPause();
    CheckEndOfMultiplayerSynch();
}

void CScreenWorld::CheckEndOfMultiplayerSynch() {
    CTavoshMessage& host = HostMessages();
    if (!host.m_bSynchRunning || host.m_bSynchDone) return;
    if (host.NonBlockingWaitForSignal(CTavoshMessage::SIGNAL_SERVER, CTavoshMessage::SIGNAL_MPSYNCH) != 1) return;
    host.m_bSynchDone = true;
    if (!host.m_bSynchRequested) host.MultiplayerSynchReply();
}

// ---- Starts on the host

void CScreenWorld::StartHardPause() {
    CMultiplayerSettings& settings = G().GetMultiplayerSettings();
    m_pause.m_nListenToJoinBeforeHardPause = settings.m_bListenToJoin;
    settings.SetListenToJoinOption(false, true);
    m_pause.m_bPausedBeforeHardPause = m_pause.m_bPaused;
    m_pause.m_bHardPaused = true;
    m_pause.m_bHardPauseForSave = false;
}

// Everybody is told, in red, what they wait for, and the game pauses.
void CScreenWorld::AnnounceHardPause(uint32_t text) {
    if (text != 0) {
        constexpr uint32_t NO_NAME = UINT32_MAX;
        auto message = std::make_unique<CMessageDisplayTextRef>(
            NO_NAME, text, LineStyle{.nameColor = ANNOUNCEMENT_COLOR, .textColor = ANNOUNCEMENT_COLOR}, NO_OBJECT,
            NO_OBJECT);
        message->m_playSound = true;
        PostMessage(std::move(message));
    }
    TogglePauseGame(false, true, LocalPlayerId(), true, false);
}

void CScreenWorld::StartSaveGameMultiplayerHost() {
    StartHardPause();
    m_pause.m_bHardPauseForSave = true;
    m_pause.m_nHardPauseKickFrom = ClockMilliseconds();
    if (!m_pause.m_bPaused) AnnounceHardPause(STRREF_WAITING_FOR_SAVE);
}

void CScreenWorld::StartRestMultiplayerHost(int32_t hitPoints, bool atInn, bool announce, int32_t price) {
    StartHardPause();
    if (!m_pause.m_bPaused) AnnounceHardPause(announce ? STRREF_WAITING_FOR_REST : 0);
    constexpr uint8_t ANY_DREAM = 255;  // the game picks the dream
    // A rest at an inn is over at once, and nobody need be waited for; the pause stays.
    if (G().RestPartyPrivate(ANY_DREAM, hitPoints, atInn, announce, price) && atInn) {
        m_pause.m_bHardPaused = false;
        G().GetMultiplayerSettings().SetListenToJoinOption(m_pause.m_nListenToJoinBeforeHardPause, true);
    }
}

void CScreenWorld::StartMapWorldMultiplayerHost(int32_t playerId, int16_t parameter) {
    m_pending.m_nWorldMapPlayerId = playerId;
    m_pending.m_nWorldMapParameter = parameter;
    HostMessages().SendMapWorldAnnounceStatus(true, playerId, parameter);
    CScreenWorldMap& map = *g_pTavoshMivrel->GetEngineWorldMap();
    map.StartWorldMap(true, parameter, playerId == LocalPlayerId());
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(&map);
}

void CScreenWorld::StartReformPartyMultiplayerHost() {
    HostMessages().SendReformPartyAnnounceStatus();
    m_panels.m_bPausedBeforePickParty = m_pause.m_bPaused;
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(this);
    StartPickParty(true);
}
