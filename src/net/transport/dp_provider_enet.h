// The direct provider: a session over ENet without a lobby. The host opens a UDP port; a joining player connects to
// the address that it typed. Every connection has two ENet channels, carried through unchanged.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string_view>

#include "foundation/string.h"
#include "net/transport/dp_provider.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

// A typed address: a host name or dotted address, and a port after a colon (the default without one).
struct DirectAddress {
    static constexpr size_t MAX_LENGTH = 127;

    CString host;
    uint16_t port = 0;

    static DirectAddress Parse(std::string_view typed);
};

class DPPeerEnet : public IDPPeer {
public:
    // A connection that has come up.
    DPPeerEnet(_ENetHost* host, _ENetPeer* peer) : m_peer(peer), m_host(host) {}
    // The joining player's connection, made by Connect.
    explicit DPPeerEnet(_ENetHost* host) : m_host(host) {}

    int Send(std::unique_ptr<DP_Packet> packet, int channel) override;
    // Null when the queue is empty.
    DP_Packet* GetFrontPacket() override { return m_packets.empty() ? nullptr : m_packets.front().get(); }
    uint32_t HasData() const override { return m_packets.empty() ? 0 : m_packets.front()->Size(); }
    // What was queued still leaves first.
    void Disconnect() override;
    int GetAddress(char* buffer, uint32_t size) const override;

    // False when the address does not resolve or ENet has no peer free.
    bool Connect(const char* address);
    // Takes the front entry out without freeing its packet, which the caller took with GetFrontPacket; null when the
    // queue is empty.
    std::unique_ptr<DP_Packet> PopFrontPacket();
    // ENet has let the peer go already.
    void Forget() { m_peer = nullptr; }
    _ENetPeer* Handle() const { return m_peer; }

private:
    std::deque<std::unique_ptr<DP_Packet>> m_packets;
    _ENetPeer* m_peer = nullptr;
    _ENetHost* m_host = nullptr;
};

class DPProviderEnet : public IDPProvider {
public:
    // Closing waits for the remote ends to hear of it until this long passes without an event, and never longer
    // than the limit in all.
    static constexpr uint32_t CLOSE_WAIT_MS = 1000;
    static constexpr uint32_t CLOSE_WAIT_LIMIT_MS = 5000;

    // Adds the provider's own session, "direct", to the session list.
    DPProviderEnet();
    ~DPProviderEnet() override;

    void Connect(int session, const char* name) override;
    bool IsConnected() const override { return m_serverPeer || m_host; }
    bool Listen(int session, const char* name) override;
    bool Pump(DP_Event& event) override;
    void Close() override;
    void RequestSessionDetails(int) override {}
    void AllowJoin(bool allow) override { m_bAllowJoin = allow; }
    void SetVersion(const char*) override {}
    bool IsBackendConnected() const override { return true; }

    void ConvertEnetEventToDPEvent(_ENetEvent& enetEvent, DP_Event& event);
    bool IsHosting() const { return m_bHosting; }

private:
    DPPeerEnet* AddPeer(_ENetPeer* peer);
    void FailConnection();

    std::map<_ENetPeer*, std::unique_ptr<DPPeerEnet>> m_peers;
    DPPeerEnet* m_serverPeer = nullptr;
    // The peer that Connect made, until the connection comes up.
    std::unique_ptr<DPPeerEnet> m_connecting;
    bool m_bHosting = false;
    _ENetHost* m_host = nullptr;
    bool m_bAllowJoin = true;
    // Events of the provider's own making, such as the end of an attempt that could not start.
    std::deque<DP_Event> m_pending;
    RetiredPeers<DPPeerEnet> m_retired;
};
