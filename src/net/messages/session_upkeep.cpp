// CMessageHandler: what happens to a session at the end of a frame.
#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "net/transport/network.h"
#include "screens/front/connection_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

namespace {

void StartLobby(CScreenMultiPlayer::EngineState state) {
    CScreenMultiPlayer& lobby = *g_pTavoshMivrel->GetEngineMultiPlayer();
    lobby.m_nEngineState = state;
    lobby.StartMultiPlayer(state);
}

// On the screens that lead there by themselves, too.
bool IsArbitrating() {
    const CTavoshMivrel& app = *g_pTavoshMivrel;
    if (app.IsActive(Screen::MultiPlayer)) {
        return app.GetEngineMultiPlayer()->m_nEngineState == CScreenMultiPlayer::STATE_ARBITRATION;
    }
    return app.IsActive(Screen::Load) || app.IsActive(Screen::CreateChar) || app.IsActive(Screen::Connection);
}

void EnterArbitration() {
    Game().MultiplayerSetCharacterCreationLocation();
    Game().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    StartLobby(CScreenMultiPlayer::STATE_ARBITRATION);
    g_pTavoshMivrel->SelectEngine(g_pTavoshMivrel->GetEngineMultiPlayer());
    Game().GetMultiplayerSettings().SetArbitrationLockStatus(true);
}

void LeaveGameOfEndedSession() {
    CTavoshMivrel& app = *g_pTavoshMivrel;
    app.GetEngineMultiPlayer()->Logout();
    StartLobby(CScreenMultiPlayer::STATE_UNUSED);
    app.SelectEngine(app.GetEngineConnection());
    app.GetEngineConnection()->ShowSessionTerminatedMessage();
    if (IsSessionHost()) Game().SaveGame(false, false, true, false);
    Game().DestroyGame(true, false);
}

}  // namespace

// A player who has joined waits until the game could be saved; then everybody goes to the lobby to share out the
// characters.
void CMessageHandler::ArbitrateIfDue() {
    const CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    bool& playerJoined = Game().m_session.playerJoined;
    uint32_t reason = 0;
    const bool admitPlayer = playerJoined && Game().CanSaveGame(reason, false, false, true);
    if (!admitPlayer && !settings.m_bArbitrationLocked) return;

    if (!IsArbitrating()) EnterArbitration();
    if (playerJoined) HostMessages().SendFullSettingsToClients();
    if (playerJoined || (settings.m_bArbitrationLocked && !m_bLastArbitrationLock)) {
        HostMessages().UpdateDemandCharacters(true, 0, 0, true);
    }
    playerJoined = false;
}

void CMessageHandler::PostAsynchronousUpdate() {
    if (IsSessionHost()) ArbitrateIfDue();
    m_bLastArbitrationLock = Game().GetMultiplayerSettings().m_bArbitrationLocked;

    CTavoshMessage& messages = HostMessages();
    if (std::exchange(messages.m_bCloseSessionPending, false)) Network().CloseSession(true);
    if (messages.m_bSessionTerminated) {
        if (Game().m_lifecycle.initialized) LeaveGameOfEndedSession();
        if (InSession()) Network().CloseSession(true);
        messages.m_bSessionTerminated = false;
    }
}
