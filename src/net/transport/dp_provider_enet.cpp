#include "net/transport/dp_provider_enet.h"

#include <enet/enet.h>

#include <charconv>

#include "foundation/log.h"
#include "net/transport/network.h"
#include "net/transport/session_list.h"

namespace {

constexpr size_t CHANNELS = 2;

}  // namespace

DirectAddress DirectAddress::Parse(std::string_view typed) {
    typed = typed.substr(0, MAX_LENGTH);
    const size_t colon = typed.find(':');
    if (colon == std::string_view::npos) {
        return {CString(typed), static_cast<uint16_t>(CNetwork::DIRECTPLAY_PORT_DEFAULT)};
    }
    // As many digits as there are; the port keeps the low 16 bits of their number.
    uint32_t number = 0;
    for (const char digit : typed.substr(colon + 1)) {
        if (digit < '0' || digit > '9') break;
        number = number * 10 + static_cast<uint32_t>(digit - '0');
    }
    return {CString(typed.substr(0, colon)), static_cast<uint16_t>(number)};
}

// ---- The peer

int DPPeerEnet::Send(std::unique_ptr<DP_Packet> packet, int channel) {
    if (!m_peer) return -1;
    const bool reliable = (packet->m_flags & CNetwork::SEND_GUARANTEED) != 0;
    ENetPacket* enetPacket =
        enet_packet_create(packet->Data().data(), packet->Size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!enetPacket) return -1;
    const int result = enet_peer_send(m_peer, static_cast<uint8_t>(channel), enetPacket);
    if (result < 0 && enetPacket->referenceCount == 0) enet_packet_destroy(enetPacket);
    return result;
}

void DPPeerEnet::Disconnect() {
    if (!m_peer) return;
    // A plain ENet disconnect drops what is still queued, and the remote end drops what it has not yet handed on: a
    // refusal or a farewell would be lost. This one waits for what was sent to be acknowledged.
    enet_peer_disconnect_later(m_peer, 0);
    m_peer = nullptr;
}

int DPPeerEnet::GetAddress(char* buffer, uint32_t size) const {
    if (!m_peer) return -1;
    return enet_address_get_host_ip(&m_peer->address, buffer, size);
}

bool DPPeerEnet::Connect(const char* address) {
    const DirectAddress where = DirectAddress::Parse(address ? address : "");
    ENetAddress enetAddress = {};
    if (enet_address_set_host(&enetAddress, where.host.c_str()) != 0) {
        Log("Cannot find the host \"%s\"", where.host.c_str());
        return false;
    }
    enetAddress.port = where.port;
    m_peer = enet_host_connect(m_host, &enetAddress, CHANNELS, 0);
    return m_peer != nullptr;
}

std::unique_ptr<DP_Packet> DPPeerEnet::PopFrontPacket() {
    if (m_packets.empty()) return nullptr;
    std::unique_ptr<DP_Packet> front = std::move(m_packets.front());
    m_packets.pop_front();
    return front;
}

// ---- The provider

DPProviderEnet::DPProviderEnet() {
    enet_initialize();
    const int index = session_list::Length();
    session_list::NewEntry(index);
    session_list::SetText(index, "name", "direct");
}

DPProviderEnet::~DPProviderEnet() {
    m_peers.clear();
    // A host left open would keep its port taken for the rest of the run.
    if (m_host) enet_host_destroy(m_host);
    enet_deinitialize();
}

bool DPProviderEnet::Listen(int session, const char*) {
    const int32_t port = session_list::Number(session, "port");
    const int32_t maxPlayers = session_list::Number(session, "max_players");
    if (port == 0 || maxPlayers == 0) return false;
    // A second host on the port would fail to bind and lose the first.
    if (m_host && m_bHosting) return true;
    // What is left of an attempt to join goes first: its host is bound to no port.
    if (m_host) Close();
    m_bHosting = true;
    ENetAddress address = {};
    address.host = ENET_HOST_ANY;
    address.port = static_cast<uint16_t>(port);
    // ENet refuses a player limit beyond its peer ids, and so one below 0.
    m_host = enet_host_create(&address, static_cast<size_t>(maxPlayers), CHANNELS, 0, 0);
    if (!m_host) Log("Cannot host on port %d", port);
    return m_host != nullptr;
}

void DPProviderEnet::Connect(int session, const char*) {
    const std::optional<CString> address = session_list::Text(session, "name");
    if (!address) return FailConnection();
    if (!m_host) m_host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
    if (!m_host) return FailConnection();
    m_connecting = std::make_unique<DPPeerEnet>(m_host);
    m_serverPeer = m_connecting.get();
    if (!m_connecting->Connect(address->c_str())) FailConnection();
}

// The transport waits for a connect or a disconnect event; an attempt that cannot start ends with the latter, or the
// joining player would wait for ever.
void DPProviderEnet::FailConnection() {
    if (m_connecting) m_retired.Retire(std::move(m_connecting));
    m_serverPeer = nullptr;
    DP_Event event;
    event.type = DP_Event::DISCONNECT;
    m_pending.push_back(std::move(event));
}

bool DPProviderEnet::Pump(DP_Event& event) {
    m_retired.FreeRetired();
    if (!m_pending.empty()) {
        event = std::move(m_pending.front());
        m_pending.pop_front();
        return true;
    }
    if (!m_host) return false;
    ENetEvent enetEvent = {};
    const int result = enet_host_service(m_host, &enetEvent, 0);
    ConvertEnetEventToDPEvent(enetEvent, event);
    return result > 0;
}

DPPeerEnet* DPProviderEnet::AddPeer(_ENetPeer* peer) {
    auto made = std::make_unique<DPPeerEnet>(m_host, peer);
    DPPeerEnet* const added = made.get();
    m_peers[peer] = std::move(made);
    return added;
}

void DPProviderEnet::ConvertEnetEventToDPEvent(_ENetEvent& enetEvent, DP_Event& event) {
    event.channel = enetEvent.channelID;
    event.data = enetEvent.data;
    const auto known = m_peers.find(enetEvent.peer);
    event.peer = known != m_peers.end() ? known->second.get() : nullptr;

    switch (enetEvent.type) {
        case ENET_EVENT_TYPE_CONNECT:
            event.type = DP_Event::CONNECT;
            if (!m_bHosting) {
                if (m_connecting) m_retired.Retire(std::move(m_connecting));
                m_serverPeer = AddPeer(enetEvent.peer);
                event.peer = m_serverPeer;
            } else if (m_bAllowJoin) {
                event.peer = AddPeer(enetEvent.peer);
            } else {
                enet_peer_disconnect(enetEvent.peer, 0);
                event.peer = nullptr;
            }
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            event.type = DP_Event::DISCONNECT;
            if (known != m_peers.end()) {
                known->second->Forget();
                if (known->second.get() == m_serverPeer) m_serverPeer = nullptr;
                m_retired.Retire(std::move(known->second));
                m_peers.erase(known);
            } else if (m_bHosting) {
                // The end of a connection refused when it came.
                event.type = DP_Event::NONE;
            } else {
                // An attempt that failed or timed out.
                if (m_connecting) m_retired.Retire(std::move(m_connecting));
                m_serverPeer = nullptr;
            }
            break;
        case ENET_EVENT_TYPE_RECEIVE: event.type = DP_Event::PACKET; break;
        default: event.type = DP_Event::NONE; break;
    }

    if (enetEvent.packet) {
        event.packet = std::make_unique<DP_Packet>(
            enetEvent.packet->data, static_cast<uint32_t>(enetEvent.packet->dataLength), enetEvent.packet->flags);
        enet_packet_destroy(enetEvent.packet);
    }
}

void DPProviderEnet::Close() {
    if (m_serverPeer) m_serverPeer->Disconnect();
    for (auto& [handle, peer] : m_peers) {
        peer->Disconnect();
        m_retired.Retire(std::move(peer));
    }
    m_peers.clear();
    if (m_connecting) m_retired.Retire(std::move(m_connecting));
    m_serverPeer = nullptr;
    m_pending.clear();

    if (m_host) {
        // The host serves on until a second passes without an event, so that the remote ends hear of it and answer.
        // A peer that keeps sending would hold the program here for good: the wait has a bound of its own.
        const enet_uint32 start = enet_time_get();
        ENetEvent enetEvent = {};
        while (enet_time_get() - start < CLOSE_WAIT_LIMIT_MS &&
               enet_host_service(m_host, &enetEvent, CLOSE_WAIT_MS) > 0) {
            if (enetEvent.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(enetEvent.packet);
        }
        enet_host_destroy(m_host);
        m_host = nullptr;
    }
    m_bHosting = false;
}
