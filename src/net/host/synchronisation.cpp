// CTavoshMessage: the point at which a script makes every machine wait for the others. A client asks the host, which
// asks every client for the signal and, once all have sent it, answers each client that asked.
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/globals.h"

bool CTavoshMessage::MultiplayerSynchRequest() {
    const CString host = Network().GetHostName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_MPSYNCH, MSG_SUBTYPE_MPSYNCH_REQUEST,
                                         {});
}

// A second client may ask before the first has its answer: both wait, and both are answered. Kept as one requester,
// the second would take the first's place, and the first would wait for its answer for good.
bool CTavoshMessage::OnMultiplayerSynchRequest(int32_t playerSlot, ByteSpan) {
    if (playerSlot < 0 || playerSlot >= CNetwork::MAX_PLAYERS) return false;
    m_bSynchRequested = false;
    m_bSynchRunning = true;
    m_bSynchDone = false;
    m_nSynchRequester = static_cast<uint8_t>(playerSlot);
    m_nSynchRequesters |= static_cast<uint8_t>(1u << playerSlot);
    return RequestClientSignal(SIGNAL_MPSYNCH);
}

bool CTavoshMessage::MultiplayerSynchReply() {
    if (!IsSessionHost()) return false;
    CNetwork& network = Network();
    bool answered = false;
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        if ((m_nSynchRequesters & (1u << slot)) == 0) continue;
        const CString requester = network.GetRawPlayerName(slot);
        if (requester.IsEmpty()) continue;
        network.SendSpecificMessage(requester, CNetwork::SEND_GUARANTEED, MSG_TYPE_MPSYNCH, MSG_SUBTYPE_MPSYNCH_REPLY,
                                    {});
        answered = true;
    }
    if (!answered) return false;
    m_bSynchRunning = false;
    m_bSynchDone = false;
    m_nSynchRequester = NO_SIGNAL_PLAYER;
    m_nSynchRequesters = 0;
    return true;
}

bool CTavoshMessage::OnMultiplayerSynchReply(int32_t, ByteSpan) {
    m_bSynchReplied = true;
    return true;
}
