// CTavoshMessage: waiting, with the frame loop stopped, for the one answer a request needs.
#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/globals.h"

bool CTavoshMessage::WaitForReply(const CString& from, uint8_t type, uint8_t subtype, bool untilGone) {
    CNetwork& network = Network();
    const auto gone = [&] { return untilGone && network.FindPlayerIDByName(from, true) == 0; };
    while (InSession() && !gone() && !network.PeekSpecificMessage(from, type, subtype)) {
        HandleBlockingMessages();
        g_pTavoshMivrel->m_bRedrawRequested = true;
    }
    return InSession() && !gone() && network.PeekSpecificMessage(from, type, subtype);
}
