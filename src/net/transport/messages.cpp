// CNetwork: sending and fetching messages, and the pump that runs once a frame.
#include "foundation/containers.h"
#include "net/transport/network.h"
#include "net/transport/session_list.h"

bool CNetwork::SendMessage(const CString& playerName, uint32_t flags, ByteSpan data) {
    const bool visibleOnly = (flags & SEND_JOINING_PLAYERS) == 0;
    if ((flags & SEND_ALL_PLAYERS) == 0) {
        if (playerName.IsEmpty()) return false;
        const int slot = FindPlayerNumberByName(playerName);
        if (slot == -1) return false;
        const Player& receiver = m_players[slot];
        if ((visibleOnly && !receiver.m_bPlayerVisible) || receiver.m_nPlayerID == 0 ||
            receiver.m_nPlayerID == m_nLocalPlayerID)
            return false;
        m_window[slot].AddToOutgoingQueue(m_nLocalPlayerID, receiver.m_nPlayerID, ToBytes(data), flags);
        return true;
    }
    for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
        const Player& receiver = m_players[slot];
        if (receiver.m_nPlayerID == 0 || receiver.m_nPlayerID == m_nLocalPlayerID ||
            (visibleOnly && !receiver.m_bPlayerVisible))
            continue;
        m_window[slot].AddToOutgoingQueue(m_nLocalPlayerID, receiver.m_nPlayerID, ToBytes(data), flags);
    }
    return true;
}

bool CNetwork::SendSpecificMessage(const CString& playerName, uint32_t flags, uint8_t type, uint8_t subtype,
                                   ByteSpan payload) {
    ByteWriter message;
    message(SPEC_MSG_FLAG_ENABLED, type, subtype);
    message.WriteBytes(payload);
    return SendMessage(playerName, flags | SEND_GUARANTEED, message.Data());
}

bool CNetwork::PeekMessage() const {
    if (!m_bSessionOpen) return false;
    if (m_systemWindow.IsInitialized() && m_systemWindow.CheckIncomingQueue()) return true;
    for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
        if (m_players[slot].m_nPlayerID != 0 && m_window[slot].IsInitialized() && m_window[slot].CheckIncomingQueue()) {
            return true;
        }
    }
    return false;
}

std::optional<Bytes> CNetwork::FetchMessage(int& fromSlot, int& toSlot) {
    int32_t from = 0;
    int32_t to = 0;
    if (m_systemWindow.IsInitialized() && m_systemWindow.CheckIncomingQueue()) {
        fromSlot = -1;
        toSlot = m_nLocalPlayerSlot;
        return m_systemWindow.RemoveFromIncomingQueue(from, to);
    }
    for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
        CNetworkWindow& window = m_window[slot];
        if (m_players[slot].m_nPlayerID == 0 || !window.IsInitialized() || !window.CheckIncomingQueue()) continue;
        fromSlot = slot;
        toSlot = m_nLocalPlayerSlot;
        return window.RemoveFromIncomingQueue(from, to);
    }
    return std::nullopt;
}

bool CNetwork::PeekSpecificMessage(const CString& from, uint8_t type, uint8_t subtype) const {
    const int slot = FindPlayerLocationByName(from, false);
    if (slot == -1 || !m_window[slot].IsInitialized()) return false;
    return m_window[slot].CheckIncomingQueueSpecific(type, subtype);
}

std::optional<Bytes> CNetwork::FetchSpecificMessage(const CString& from, uint8_t type, uint8_t subtype) {
    const int slot = FindPlayerLocationByName(from, false);
    if (slot == -1 || !m_window[slot].IsInitialized()) return std::nullopt;
    int32_t sender = 0;
    int32_t receiver = 0;
    return m_window[slot].RemoveFromIncomingQueueSpecific(type, subtype, sender, receiver);
}

// ---- The pump

void CNetwork::ThreadLoop() {
    while (m_transport.PumpEvents()) {
    }
    // A refused join is no open session, though the provider may hold its connection until the screens close it:
    // counted as open, a failed join would read as success to every part of the game, and its slots would fill with
    // the players of a session it never entered. A host that turns away a player it had let in (its name is
    // another's) ends that player's session, whether or not the loss of the connection comes in the same frame.
    if (m_bSessionOpen && !m_bIsHost && m_transport.JoinRefused()) {
        if (m_bPlayerCreated) {
            OnCloseSession();
        } else {
            m_bSessionOpen = false;
        }
    }
    if (m_bSessionOpen) {
        for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
            if (m_players[slot].m_nPlayerID != 0 && m_window[slot].IsInitialized()) m_window[slot].FlushOutgoing(*this);
        }
        // Every change of the transport's list, not only of its count: a leave and a join in one frame keep the count.
        // The list is brought up to date before the packets are taken as well, so that what a newcomer sends in the
        // frame it was accepted finds its slot.
        const auto relist = [this] {
            if (m_bSessionOpen && m_listedPlayerListVersion != m_transport.PlayerListVersion()) {
                m_listedPlayerListVersion = m_transport.PlayerListVersion();
                EnumeratePlayers(1);
            }
        };
        relist();
        ReceivePackets();
        if (m_bSessionOpen) CheckSessionSize();
        relist();
        if (m_bSessionOpen && !m_bIsHost && !m_transport.IsConnected()) OnCloseSession();
    }
    // A joining player's session is open from the moment its provider holds a connection, unless the host refused it.
    if (!m_bSessionOpen) m_bSessionOpen = m_transport.IsConnected() && !m_transport.JoinRefused();
}

void CNetwork::ReceivePackets() {
    if (m_receiveBuffer.size() < MINIMAL_PACKET_SIZE) m_receiveBuffer.resize(MINIMAL_PACKET_SIZE);
    for (;;) {
        int32_t from = 0;
        int32_t to = 0;
        auto size = static_cast<uint32_t>(m_receiveBuffer.size());
        int result = m_transport.Receive(&from, &to, 0, m_receiveBuffer.data(), &size);
        if (result == DPWrapper::RESULT_TOO_SMALL) {
            m_receiveBuffer.assign(size, 0);
            result = m_transport.Receive(&from, &to, 0, m_receiveBuffer.data(), &size);
        }
        if (result != DPWrapper::RESULT_OK) return;

        const int slot = from == SYSTEM_SENDER ? -1 : FindPlayerLocationByID(from, true);
        if (slot == -1 || !m_window[slot].IsInitialized()) continue;
        const Player& sender = m_players[slot];
        m_window[slot].AddToIncomingQueue(sender.m_bPlayerVisible ? sender.m_nPlayerID : 0, m_nLocalPlayerID,
                                          Bytes(m_receiveBuffer.begin(), m_receiveBuffer.begin() + size));
    }
}

// The provider is told again whether joining is open when the session's size and its limit disagree.
void CNetwork::CheckSessionSize() {
    const int32_t players = session_list::Number(m_nSession, "players");
    const int32_t maxPlayers = session_list::Number(m_nSession, "max_players");
    const int32_t limit = m_hooks.GetSessionPlayerLimit();
    const bool full = players == limit;
    const bool mismatch = full ? maxPlayers != players : maxPlayers != players + 1;
    if (mismatch && m_bIsHost) SetInSessionOptions();
}
