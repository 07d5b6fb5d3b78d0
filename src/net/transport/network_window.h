// The messages between the local player and one player slot: those waiting to be sent to that player, those received
// from it and not yet fetched, and the last one sent. Sending waits for the session's pump; when the player leaves,
// the messages that must not be lost go to the host instead.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "foundation/bytes.h"

class CNetwork;

struct cnetworkwindow_queueentry_st {
    int32_t from = 0;  // -2 for a notice of the local system
    int32_t to = 0;
    Bytes data;
    uint32_t flags = 0;  // the send flags, for outgoing messages
};

class CNetworkWindow {
public:
    static constexpr uint8_t SYSTEM_WINDOW = 255;

    void Initialize(int number);
    void RemoveAllFromQueues();

    void AddToOutgoingQueue(int32_t from, int32_t to, Bytes data, uint32_t flags);
    void AddToIncomingQueue(int32_t from, int32_t to, Bytes data);

    bool CheckIncomingQueue() const { return !m_incoming.empty(); }
    bool CheckOutgoingQueue() const { return !m_outgoing.empty(); }
    bool CheckIncomingQueueSpecific(uint8_t type, uint8_t subtype) const;

    // The head of the incoming queue, taken out of it.
    std::optional<Bytes> RemoveFromIncomingQueue(int32_t& from, int32_t& to);
    // The first incoming message of that type and subtype, taken out; the others keep their order.
    std::optional<Bytes> RemoveFromIncomingQueueSpecific(uint8_t type, uint8_t subtype, int32_t& from, int32_t& to);

    // Hands every outgoing message to the session's transport, or back to this queue's own incoming queue when the
    // slot is the local player's.
    void FlushOutgoing(CNetwork& network);
    // The slot's player has left, or the session closes: what must not be lost moves to the host's slot, the rest is
    // dropped, and the queue is empty and ready again.
    void ShutDown(CNetwork& network);

    bool IsInitialized() const { return m_bInitialized; }
    uint8_t GetNumber() const { return m_nNumber; }
    uint16_t GetSentCount() const { return m_nSent; }
    uint16_t GetAcknowledgedCount() const { return m_nAcknowledged; }
    const std::optional<cnetworkwindow_queueentry_st>& GetLastSent() const { return m_lastSent; }
    const std::deque<cnetworkwindow_queueentry_st>& Outgoing() const { return m_outgoing; }
    const std::deque<cnetworkwindow_queueentry_st>& Incoming() const { return m_incoming; }

private:
    bool m_bInitialized = false;
    uint8_t m_nNumber = 0;
    // Wrap at 65536, so that they agree again after that many messages.
    uint16_t m_nAcknowledged = 0;
    uint16_t m_nSent = 0;
    std::optional<cnetworkwindow_queueentry_st> m_lastSent;
    std::deque<cnetworkwindow_queueentry_st> m_incoming;
    std::deque<cnetworkwindow_queueentry_st> m_outgoing;
};
