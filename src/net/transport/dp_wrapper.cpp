// DPWrapper: the provider in use, opening and closing, the player list, and the game packets.
#include "net/transport/dp_wrapper.h"

#include <algorithm>

#include "foundation/clock.h"
#include "foundation/log.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/transport/dp_provider_enet.h"
#include "net/transport/session_list.h"

namespace {

CString Cut(const char* text, size_t length) {
    return text ? CString(std::string_view(text).substr(0, length)) : CString();
}

}  // namespace

DPWrapper::DPWrapper() { Log("Creating DPWrapper"); }

DPWrapper::~DPWrapper() {
    Log("Deallocating dpwrapper");
    // The provider frees the peers that the players name, each once, when it goes.
    m_players.clear();
    m_serverPeer = m_hostPeer = nullptr;
    m_provider.reset();
}

// ---- Set-up

void DPWrapper::SetProvider(DP_ProviderID id) {
    if (id == m_providerNumber) return;
    std::unique_ptr<IDPProvider> provider;
    if (id == DP_PROVIDER_ENET) provider = std::make_unique<DPProviderEnet>();
    if (id == DP_PROVIDER_JINGLE) provider = std::make_unique<DPProviderJingle>();
    UseProvider(std::move(provider), id);
}

void DPWrapper::UseProvider(std::unique_ptr<IDPProvider> provider, DP_ProviderID id) {
    m_providerNumber = id;
    DropProvider();
    m_provider = std::move(provider);
}

// The peers that the transport knows go with the provider that made them.
void DPWrapper::DropProvider() {
    m_serverPeer = m_hostPeer = nullptr;
    m_heldJoinRequests.clear();
    for (const auto& player : m_players) player->peer = nullptr;
    if (!m_provider) return;
    m_provider->Close();
    m_provider.reset();
}

int DPWrapper::EnumConnections(const EnumConnectionsCallback& callback, uint32_t) const {
    for (const DP_ProviderID id : {DP_PROVIDER_ENET, DP_PROVIDER_JINGLE}) callback(id, "", "");
    return 0;
}

int DPWrapper::InitializeConnection(int session, const char* version, uint32_t flags) {
    if (!m_provider) return RESULT_NO_CONNECTION;
    m_provider->SetVersion(version);
    if (flags & 2) {
        m_hosting = true;
        return RESULT_OK;
    }
    if (!m_provider->IsConnected() && session != -1) {
        m_session = session;
        DestroyPlayers();
        // A host's peer of an earlier connection is gone: the join request must wait for the new host's.
        m_serverPeer = m_hostPeer = nullptr;
        m_provider->Connect(session, "");
        m_state = CONNECTING;
        m_hosting = false;
        return RESULT_PENDING;
    }
    return RESULT_OK;
}

int DPWrapper::Open(int session, uint32_t flags, const char* name) {
    m_session = session;
    if (flags & 2) {
        // A port that is taken, or a session without one, hosts nothing: reported as hosted, the session would wait
        // for players who can never reach it.
        const bool listening = m_provider && m_provider->Listen(session, name);
        m_hosting = true;
        return session < 0 || !listening ? RESULT_NO_CONNECTION : RESULT_OK;
    }
    // Without a provider the join fails at once: its first step would ask a provider that is not there to connect.
    if (!m_provider || m_state == DISCONNECTED) return RESULT_NO_CONNECTION;
    PumpEvents();

    switch (m_state) {
        case IDLE:
            if (!m_provider) return RESULT_NO_CONNECTION;
            m_provider->Connect(session, name);
            m_state = CONNECTING;
            m_hosting = false;
            return RESULT_PENDING;
        case DISCONNECTED: return RESULT_NO_CONNECTION;
        case CONNECTING:
            if (m_serverPeer && CanSendJoinRequest()) SendJoinRequest(m_serverPeer);
            return RESULT_PENDING;
        case JOIN_REQUESTED:
            CheckJoinAnswerTime();
            return m_state == JOIN_REQUESTED ? RESULT_PENDING : RESULT_JOIN_ERROR;
        case STATE_ACCEPTED: return RESULT_OK;
        case STATE_BAD_PASSWORD: return RESULT_BAD_PASSWORD;
        case STATE_ROOM_FULL: return RESULT_ROOM_FULL;
        default: return RESULT_JOIN_ERROR;
    }
}

int DPWrapper::Close() {
    session_list::Reset();
    DestroyPlayers();
    // Nothing of this session may reach the next one: its packets would be read there, and with the old local id the
    // packets for the new player, before it is made, would be taken for another's and lost.
    m_incoming.clear();
    m_ownId = 0;
    m_localId = -1;
    DropProvider();
    m_state = IDLE;
    m_providerNumber = DP_PROVIDER_NONE;
    m_hosting = false;
    m_session = -1;
    m_departures.clear();
    m_bConnectionLossHeld = false;
    m_heldJoinRequests.clear();
    m_refusedOrigins.clear();
    return 0;
}

bool DPWrapper::IsConnected() const { return m_provider && (m_provider->IsConnected() || m_bConnectionLossHeld); }

void DPWrapper::RequestSessionDetails(int session) {
    if (m_provider) m_provider->RequestSessionDetails(session);
}

void DPWrapper::SetFlags(uint32_t, uint32_t flags) {
    if (static_cast<uint32_t>(session_list::Number(m_session, "flags")) == flags) return;
    session_list::SetNumber(m_session, "flags", static_cast<int32_t>(flags));
    if (m_provider) m_provider->AllowJoin((flags & JOIN_CLOSED_FLAG) == 0);
}

// ---- Players

int32_t DPWrapper::SmallestFreeId() const {
    for (int32_t id = 1; id <= 6; ++id) {
        if (!GetPlayer(id)) return id;
    }
    return 0;
}

void DPWrapper::SetPlayerCount() {
    session_list::SetNumber(m_session, "players", static_cast<int32_t>(m_players.size()));
}

int DPWrapper::CreatePlayer(int32_t* id, const char* name, IDPPeer* peer, const void* data, uint32_t flags) {
    if (m_hosting) {
        auto player = std::make_unique<DP_Player>();
        player->id = SmallestFreeId();
        player->name = Cut(name, NAME_LENGTH);
        player->data = data;
        player->flags = flags;
        player->peer = peer ? peer : m_serverPeer;
        *id = player->id;
        if (flags & DP_Player::HOST_FLAG) m_localId = player->id;
        m_players.push_back(std::move(player));
        SetPlayerCount();
        PlayerListChanged();
        return RESULT_OK;
    }
    // Nothing is done without the host's peer: reported as success, the player would be listed under an id that the
    // host never gave.
    if (!m_serverPeer) {
        Log("Invalid create player settings");
        return RESULT_NO_CONNECTION;
    }
    DP_PlayerRecord record;
    record.id = m_ownId;
    DP_PlayerRecord::Put(record.name, name ? name : "");
    m_serverPeer->GetAddress(record.text.data(), static_cast<uint32_t>(record.text.size()));
    record.flags = flags;
    SendControl(m_serverPeer, PLAYER_UPDATE, EncodeFields(record));
    if (DP_Player* own = GetPlayer(m_ownId)) {
        own->name = Cut(name, NAME_LENGTH);
        own->flags = flags;
        own->data = data;
        own->peer = m_serverPeer;
        PlayerListChanged();
    }
    *id = m_ownId;
    m_localId = m_ownId;
    return RESULT_OK;
}

int DPWrapper::DestroyPlayer(int32_t id) {
    const bool removed = std::erase_if(m_players, [&](const auto& player) {
                             if (player->id != id) return false;
                             if (m_hosting && player->peer) player->peer->Disconnect();
                             return true;
                         }) > 0;
    if (!removed) return RESULT_OK;

    SetPlayerCount();
    PlayerListChanged();
    m_departures.push_back(id);
    for (const auto& player : m_players) {
        if (!player->peer) continue;
        SendControl(player->peer, PLAYER_DESTROYED, EncodeFields(id));
        Log("Send player destory packet\n");
    }
    return RESULT_OK;
}

void DPWrapper::DestroyPlayers() {
    if (m_players.empty()) return;
    m_players.clear();
    PlayerListChanged();
}

int DPWrapper::EnumPlayers(const EnumPlayersCallback& callback, uint32_t) const {
    for (const auto& player : m_players) {
        if (!player->name.IsEmpty()) callback(player->id, 1, player->name.c_str(), player->flags);
    }
    return RESULT_OK;
}

DP_Player* DPWrapper::GetPlayer(int32_t id) const {
    const auto found = std::ranges::find_if(m_players, [&](const auto& player) { return player->id == id; });
    return found != m_players.end() ? found->get() : nullptr;
}

DP_Player* DPWrapper::GetPlayer(const IDPPeer* peer) const {
    if (!peer) return nullptr;
    const auto found = std::ranges::find_if(m_players, [&](const auto& player) { return player->peer == peer; });
    return found != m_players.end() ? found->get() : nullptr;
}

int DPWrapper::AddPlayer(int32_t id, const char* name, const char* address, uint32_t flags, IDPPeer* peer) {
    auto player = std::make_unique<DP_Player>();
    player->id = id;
    player->name = Cut(name, NAME_LENGTH);
    player->address = Cut(address, NAME_LENGTH);
    player->flags = flags;
    player->peer = peer;
    m_players.push_back(std::move(player));
    PlayerListChanged();
    return RESULT_OK;
}

// ---- Packets

std::unique_ptr<DP_Packet> DPWrapper::build_packet(uint16_t type, ByteSpan data, uint32_t flags) {
    ByteWriter packet;
    packet(type);
    packet.WriteBytes(data);
    return std::make_unique<DP_Packet>(packet.Data(), flags);
}

std::unique_ptr<DP_Packet> DPWrapper::build_peer_packet(int32_t from, int32_t to, ByteSpan data, uint32_t flags) {
    ByteWriter packet;
    packet(from, to);
    packet.WriteBytes(data);
    return std::make_unique<DP_Packet>(packet.Data(), flags);
}

int DPWrapper::Send(int32_t from, int32_t to, uint32_t flags, ByteSpan data) {
    const DP_Player* player = GetPlayer(to);
    if (!player) {
        Log("ATTEMPT TO SEND TO UNKNOWN ID: %d\n", to);
        return 0;
    }
    if (player->peer) player->peer->Send(build_peer_packet(from, to, data, flags), DP_CHANNEL_GAME);
    return 0;
}

int DPWrapper::Receive(int32_t* from, int32_t* to, int, uint8_t* buffer, uint32_t* size) {
    if (m_incoming.empty()) {
        *from = *to = 0;
        *size = 0;
        return RESULT_EMPTY;
    }
    const DP_Packet& packet = *m_incoming.front();
    // Shorter packets never enter the queue.
    const uint32_t payload = packet.Size() - GAME_PACKET_HEADER;
    const uint32_t room = *size;
    *size = payload;
    if (room < payload) return RESULT_TOO_SMALL;
    ByteReader reader(packet.Data());
    reader(*from, *to);
    if (payload > 0) std::memcpy(buffer, packet.Data().data() + GAME_PACKET_HEADER, payload);
    m_incoming.pop_front();
    return RESULT_OK;
}

void DPWrapper::SendAllPlayers(IDPPeer* peer, uint32_t flags) {
    if (!peer) return;
    for (const auto& player : m_players) {
        DP_PlayerRecord record;
        record.id = player->id;
        DP_PlayerRecord::Put(record.name, player->name.View());
        DP_PlayerRecord::Put(record.text, player->address.View());
        record.flags = player->flags;
        peer->Send(build_packet(PLAYER_INFORMATION, EncodeFields(record), flags), DP_CHANNEL_CONTROL);
        Log("PLAYER: %d %s\n", player->id, player->name.c_str());
    }
}

void DPWrapper::SendUpdatedSession(IDPPeer* peer) {
    const int32_t players = session_list::Number(m_session, "players");
    const auto sendTo = [&](IDPPeer* receiver) {
        SendAllPlayers(receiver, DP_Packet::GUARANTEED);
        SendControl(receiver, SESSION_DATA, EncodeFields(Padding{132}, players));
        Log("Send metadata packet\n");
    };
    if (peer) return sendTo(peer);
    for (const auto& player : m_players) {
        if (player->peer) sendTo(player->peer);
    }
}

void DPWrapper::SendControl(IDPPeer* peer, ControlType type, ByteSpan body) {
    if (peer) peer->Send(build_packet(type, body, DP_Packet::GUARANTEED), DP_CHANNEL_CONTROL);
}

// ---- The join request

bool DPWrapper::CanSendJoinRequest() const {
    return session_list::Text(m_session, "name") && session_list::Text(m_session, "password");
}

void DPWrapper::SendJoinRequest(IDPPeer* peer) {
    DP_PlayerRecord record;
    record.id = m_session;
    const CString name = session_list::Text(m_session, "name").value_or(CString());
    const CString password = session_list::Text(m_session, "password").value_or(CString());
    DP_PlayerRecord::Put(record.name, name.View());
    DP_PlayerRecord::Put(record.text, password.View());
    SendControl(peer, JOIN_REQUEST, EncodeFields(record));
    m_state = JOIN_REQUESTED;
    m_joinRequestedAt = ClockMilliseconds();
}

// A host that never answers would keep the joining player waiting for ever.
void DPWrapper::CheckJoinAnswerTime() {
    if (ClockMilliseconds() - m_joinRequestedAt >= JOIN_ANSWER_TIMEOUT_MS) {
        Log("The host did not answer the join request");
        m_state = STATE_JOIN_ERROR;
    }
}

// ---- Events for providers

std::unique_ptr<DP_Event> DPWrapper::CreateConnectEvent(IDPPeer* peer) {
    auto event = std::make_unique<DP_Event>();
    event->type = DP_Event::CONNECT;
    event->peer = peer;
    return event;
}

std::unique_ptr<DP_Event> DPWrapper::CreateDisconnectEvent(IDPPeer* peer) {
    auto event = std::make_unique<DP_Event>();
    event->type = DP_Event::DISCONNECT;
    event->peer = peer;
    return event;
}

std::unique_ptr<DP_Event> DPWrapper::CreatePacketEvent(IDPPeer* peer, char channel, std::unique_ptr<DP_Packet> packet) {
    auto event = std::make_unique<DP_Event>();
    event->type = DP_Event::PACKET;
    event->peer = peer;
    event->channel = static_cast<uint8_t>(channel);
    event->packet = std::move(packet);
    return event;
}

std::unique_ptr<DP_Event> DPWrapper::CreatePacketEvent(IDPPeer* peer, char channel, const uint8_t* bytes, uint32_t size,
                                                       uint32_t flags) {
    return CreatePacketEvent(peer, channel, std::make_unique<DP_Packet>(bytes, size, flags));
}
