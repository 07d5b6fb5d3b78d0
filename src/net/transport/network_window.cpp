#include "net/transport/network_window.h"

#include <algorithm>

#include "net/transport/network.h"

namespace {

bool IsTyped(const Bytes& data, uint8_t type, uint8_t subtype) {
    return data.size() >= CNetwork::SPEC_MSG_HEADER_LENGTH &&
           data[CNetwork::SPEC_MSG_FLAG] == CNetwork::SPEC_MSG_FLAG_ENABLED && data[CNetwork::SPEC_MSG_TYPE] == type &&
           data[CNetwork::SPEC_MSG_SUBTYPE] == subtype;
}

}  // namespace

void CNetworkWindow::Initialize(int number) {
    if (m_bInitialized) RemoveAllFromQueues();
    m_nNumber = static_cast<uint8_t>(number);
    m_nAcknowledged = m_nSent = 0;
    m_lastSent.reset();
    m_bInitialized = true;
}

void CNetworkWindow::RemoveAllFromQueues() {
    m_lastSent.reset();
    m_incoming.clear();
    m_outgoing.clear();
    m_bInitialized = false;
}

void CNetworkWindow::AddToOutgoingQueue(int32_t from, int32_t to, Bytes data, uint32_t flags) {
    m_outgoing.push_back({from, to, std::move(data), flags});
}

void CNetworkWindow::AddToIncomingQueue(int32_t from, int32_t to, Bytes data) {
    m_incoming.push_back({from, to, std::move(data), 0});
}

bool CNetworkWindow::CheckIncomingQueueSpecific(uint8_t type, uint8_t subtype) const {
    return std::ranges::any_of(m_incoming, [&](const auto& entry) { return IsTyped(entry.data, type, subtype); });
}

std::optional<Bytes> CNetworkWindow::RemoveFromIncomingQueue(int32_t& from, int32_t& to) {
    if (m_incoming.empty()) return std::nullopt;
    cnetworkwindow_queueentry_st entry = std::move(m_incoming.front());
    m_incoming.pop_front();
    from = entry.from;
    to = entry.to;
    return std::move(entry.data);
}

std::optional<Bytes> CNetworkWindow::RemoveFromIncomingQueueSpecific(uint8_t type, uint8_t subtype, int32_t& from,
                                                                     int32_t& to) {
    const auto found =
        std::ranges::find_if(m_incoming, [&](const auto& entry) { return IsTyped(entry.data, type, subtype); });
    if (found == m_incoming.end()) return std::nullopt;
    cnetworkwindow_queueentry_st entry = std::move(*found);
    m_incoming.erase(found);
    from = entry.from;
    to = entry.to;
    return std::move(entry.data);
}

void CNetworkWindow::FlushOutgoing(CNetwork& network) {
    // A player still joining is sent what was queued for it (whether it may have it was asked as it was queued):
    // addressed to id 0, as a slot not yet visible would give, a message sent to joining players would be lost.
    const int32_t playerId = network.GetRawPlayerID(m_nNumber);
    while (!m_outgoing.empty()) {
        cnetworkwindow_queueentry_st entry = std::move(m_outgoing.front());
        m_outgoing.pop_front();
        if (playerId == network.m_nLocalPlayerID) {
            AddToIncomingQueue(entry.from, entry.to, std::move(entry.data));
            continue;
        }
        if (!entry.data.empty()) network.m_transport.Send(network.m_nLocalPlayerID, playerId, entry.flags, entry.data);
        m_lastSent = std::move(entry);
        ++m_nSent;
    }
}

void CNetworkWindow::ShutDown(CNetwork& network) {
    const int hostSlot = network.m_nHostPlayerSlot;
    const int32_t hostId = network.GetRawPlayerID(hostSlot);
    // A queue that is itself the host's hands nothing on: there would be nobody to hand it to.
    CNetworkWindow* const host = hostId != 0 && hostSlot != m_nNumber ? &network.m_window[hostSlot] : nullptr;
    const auto handOn = [&](cnetworkwindow_queueentry_st& entry) {
        const bool important =
            network.Hooks().MessageCallback(entry.data.data(), static_cast<uint32_t>(entry.data.size()));
        if (important && host) {
            host->AddToOutgoingQueue(network.m_nLocalPlayerID, hostId, std::move(entry.data), entry.flags);
        }
    };

    // The counts wrap at 65536, and agree again after that many messages although one went out; a message sent is
    // kept only until the queue is next made ready, so the last one is handed on whenever there is one.
    if (m_lastSent) handOn(*m_lastSent);
    m_nAcknowledged = m_nSent;
    m_lastSent.reset();
    for (cnetworkwindow_queueentry_st& entry : m_outgoing) {
        if (!entry.data.empty()) handOn(entry);
    }
    RemoveAllFromQueues();
    m_nAcknowledged = m_nSent = 0;
    m_bInitialized = true;
}
