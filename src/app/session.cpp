// CTavoshMivrel: what the game does when a multiplayer session opens and closes.
#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "res/tlk_table.h"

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
}

// These two are called from deep in the transport; the message handler acts on the marks at the end of its update.

void CTavoshMivrel::OnMultiplayerSessionToClose() { m_pTavoshMessage->m_bCloseSessionPending = true; }

void CTavoshMivrel::OnMultiplayerSessionClose() {
    LuaCall("Zorbelin_SetOverlay", nullptr);
    m_pTavoshMessage->m_bSessionTerminated = true;
}
