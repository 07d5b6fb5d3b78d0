#include "net/transport/dp_provider_pair.h"

#include <cstring>

int DPPeerPair::Send(std::unique_ptr<DP_Packet> packet, int channel) {
    if (!m_twin) return -1;
    m_remote->Post(DP_Event::PACKET, m_twin, static_cast<uint8_t>(channel), std::move(packet));
    return 0;
}

void DPPeerPair::Disconnect() {
    if (!m_twin) return;
    m_remote->Post(DP_Event::DISCONNECT, m_twin);
    m_twin->m_twin = nullptr;
    m_twin = nullptr;
}

std::string DPPeerPair::Origin() const {
    return m_remote ? "in-process " + std::to_string(m_remote->m_number) : std::string();
}

int DPPeerPair::GetAddress(char* buffer, uint32_t size) const {
    constexpr const char ADDRESS[] = "in-process";
    if (!m_twin || size < sizeof ADDRESS) return -1;
    std::memcpy(buffer, ADDRESS, sizeof ADDRESS);
    return 0;
}

DPProviderPair::~DPProviderPair() { Close(); }

DPPeerPair* DPProviderPair::NewPeer() {
    m_peers.push_back(std::make_unique<DPPeerPair>());
    return m_peers.back().get();
}

void DPProviderPair::Post(DP_Event::Type type, IDPPeer* peer, uint8_t channel, std::unique_ptr<DP_Packet> packet) {
    DP_Event event;
    event.type = type;
    event.peer = peer;
    event.channel = channel;
    event.packet = std::move(packet);
    m_events.push_back(std::move(event));
}

bool DPProviderPair::Listen(int, const char*) {
    if (m_hub->host && m_hub->host != this) return false;
    m_hub->host = this;
    m_bHosting = true;
    return true;
}

void DPProviderPair::Connect(int, const char*) {
    DPProviderPair* host = m_hub->host;
    if (!host || host == this || !host->m_bAllowJoin) return Post(DP_Event::DISCONNECT, nullptr);
    DPPeerPair* mine = NewPeer();
    DPPeerPair* theirs = host->NewPeer();
    mine->m_remote = host;
    mine->m_twin = theirs;
    theirs->m_remote = this;
    theirs->m_twin = mine;
    m_server = mine;
    host->Post(DP_Event::CONNECT, theirs);
    Post(DP_Event::CONNECT, mine);
}

bool DPProviderPair::IsConnected() const { return m_bHosting || (m_server && m_server->IsConnected()); }

bool DPProviderPair::Pump(DP_Event& event) {
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

void DPProviderPair::DropPeers() {
    for (const auto& peer : m_peers) peer->Disconnect();
}

void DPProviderPair::Close() {
    DropPeers();
    if (m_hub->host == this) m_hub->host = nullptr;
    m_bHosting = false;
    m_server = nullptr;
    m_events.clear();
}
