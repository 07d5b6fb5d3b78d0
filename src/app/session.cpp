// CTavoshMivrel: what the game does when a multiplayer session opens and closes, and when players come and go.
#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

bool CTavoshMivrel::MessageCallback(const uint8_t* data, uint32_t size) {
    return CMessageHandler::ImportantMessage({data, size});
}

void CTavoshMivrel::OnMultiplayerSessionOpen(CString& first, CString& kickText, CString& third) {
    constexpr uint32_t STRREF_FIRST = EngineString(1044);
    constexpr uint32_t STRREF_KICKED = EngineString(965);
    constexpr uint32_t STRREF_THIRD = EngineString(1092);

    first = m_pTlkTable->FetchText(STRREF_FIRST);
    kickText = m_pTlkTable->FetchText(STRREF_KICKED);
    third = m_pTlkTable->FetchText(STRREF_THIRD);
    ClearChatMessages();
    m_pTavoshMessage->m_controlOffers.clear();
    m_pTavoshMessage->m_characterAskedOf = {};
}

// These two are called from deep in the transport; the message handler acts on the marks at the end of its update.

void CTavoshMivrel::OnMultiplayerSessionToClose() { m_pTavoshMessage->m_bCloseSessionPending = true; }

void CTavoshMivrel::OnMultiplayerSessionClose() {
    LuaRun("Zorbelin_SetOverlay(nil)");
    m_pTavoshMessage->m_bSessionTerminated = true;
}

void CTavoshMivrel::ClearChatMessages() {
    m_pTavoshMessage->m_cChatBuffer.ClearMessages();
    for (const Screen name : {Screen::World, Screen::MultiPlayer, Screen::Map}) {
        if (CTavoshEngine* screen = GetScreen(name)) screen->ClearChatMessages();
    }
}

void CTavoshMivrel::OnMultiplayerPlayerJoin(int32_t, const CString& name) {
    if (!IsHosting()) return;
    Game().m_session.playerJoined = true;
    m_pTavoshMessage->VersionServer(name);
    m_pTavoshMessage->SendSettingsNightmareMode(name);
}

void CTavoshMivrel::OnMultiplayerPlayerVisible(int32_t playerId) {
    if (!IsHosting()) return;
    Game().GetMultiplayerSettings().ResetPermissionsForPlayer(Network().FindPlayerLocationByID(playerId, true), true);
}

// The player still has a slot.
void CTavoshMivrel::OnMultiplayerPlayerLeave(int32_t playerId, const CString&) {
    if (!IsMultiplayer()) return;
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    if (!IsHosting()) return settings.OnDropPlayer(playerId);

    settings.ResetPermissionsForPlayer(Network().FindPlayerLocationByID(playerId, true), false);
    settings.OnDropPlayer(playerId);
    m_pTavoshMessage->SendFullSettingsToClients();
    m_pTavoshMessage->AddDroppedPlayer(playerId);
}
