// CScreenChapter in a session: only the host starts a chapter or a text screen, for every player at once, and holds
// the game (no orders, no newcomers) until every player has closed it.
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/front/chapter_screen.h"
#include "screens/world/world_screen.h"
#include "ui/menu_stack.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* MENU_WAITING = "CHAPTER_WAITING_FOR_PROVIDER";
// What everybody is told they wait for.
constexpr uint32_t STRING_WAITING_FOR_CHAPTER = EngineString(0x50C);
constexpr uint32_t STRING_WAITING_FOR_TEXT_SCREEN = EngineString(0x510);

CScreenWorld& World() { return *g_pTavoshMivrel->GetEngineWorld(); }

bool EveryPlayerSignalled() {
    return HostMessages().NonBlockingWaitForSignal(CTavoshMessage::SIGNAL_SERVER,
                                                   CTavoshMessage::SIGNAL_END_MAJOR_EVENT) == 1;
}

// No joins, and the world paused, with the players told why unless it was paused already.
void StartHardPause(uint32_t text) {
    CScreenWorld& world = World();
    world.StartHardPause();
    if (!world.m_pause.m_bPaused) world.AnnounceHardPause(text);
}

void SelectFromActive(CTavoshEngine* engine) {
    if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine(); active && engine) active->SelectEngine(engine);
}

}  // namespace

bool CScreenChapter::StartChapterMultiplayerHost(uint8_t chapter, const CResRef& text) {
    CVariableHash& variables = Game().GetVariables();
    if (variables.FindKey(CZorGame::CHAPTER_GLOBAL)) variables.SetKeyValue(CZorGame::CHAPTER_GLOBAL, chapter);
    if (text.IsValid()) StartHardPause(STRING_WAITING_FOR_CHAPTER);
    HostMessages().ChapterAnnounceStatus(chapter, text);
    if (!text.IsValid()) return false;
    StartChapter(text);
    SelectFromActive(this);
    return true;
}

bool CScreenChapter::StartTextScreenMultiplayerHost(const CResRef& text) {
    StartHardPause(STRING_WAITING_FOR_TEXT_SCREEN);
    HostMessages().TextScreenAnnounceStatus(text);
    if (!text.IsValid()) return false;
    // Shown first and then started, as every client and a game alone do it: the screen's activation fades the music
    // out, and started first, an epilogue's song would be cut on the host alone.
    SelectFromActive(this);
    StartTextScreen(CString(text.View()));
    return true;
}

void CScreenChapter::UpdateMultiplayerWait() {
    CTavoshMessage& messages = HostMessages();
    if (IsSessionHost()) {
        if (!EveryPlayerSignalled()) return;
        m_bWaiting = false;
        uiPop(MENU_WAITING);
        CScreenWorld& world = World();
        world.m_pause.m_bHardPaused = false;
        if (!world.m_pause.m_bPausedBeforeHardPause && world.m_pause.m_bPaused)
            world.TogglePauseGame(false, true, LocalPlayerId(), true, false);
        Game().GetMultiplayerSettings().SetListenToJoinOption(world.m_pause.m_nListenToJoinBeforeHardPause, true);
        messages.TextScreenCompletion();
        SelectFromActive(m_pReturnEngine);
        return;
    }
    if (m_bRelease) {
        m_bWaiting = false;
        uiPop(MENU_WAITING);
        m_bRelease = false;
        SelectFromActive(m_pReturnEngine);
        return;
    }
    // The release comes from the host alone: the catalogue refuses a completion from anybody else.
    for (;;) {
        int32_t slot = -1;
        const Bytes completion = messages.PollSpecificMessageType(
            CTavoshMessage::MSG_TYPE_TEXT_SCREEN, CTavoshMessage::MSG_SUBTYPE_TEXT_SCREEN_COMPLETION, slot);
        if (completion.empty()) break;
        messages.DispatchMessage(slot, completion);
    }
    g_pTavoshMivrel->m_bRedrawRequested = true;
}

// The host wakes after a dream at an inn only once every player has.
void CScreenChapter::WaitForEveryPlayer() {
    while (HostMessages().NonBlockingWaitForSignal(CTavoshMessage::SIGNAL_SERVER,
                                                   CTavoshMessage::SIGNAL_END_MAJOR_EVENT) == 0) {
        g_pTavoshMivrel->m_bRedrawRequested = true;
        ClockSleep(1);
    }
    CScreenWorld& world = World();
    world.m_pause.m_bHardPaused = false;
    Game().GetMultiplayerSettings().SetListenToJoinOption(world.m_pause.m_nListenToJoinBeforeHardPause, true);
}
