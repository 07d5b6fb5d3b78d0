// DPWrapper: the provider's events, the join handshake and the control packets.
//
// Every packet comes from outside. The host obeys a client only in what a client may ask: to join, to name its own
// player, and to leave; and it relays a game packet only as the player that the sending peer was accepted as. A client
// obeys only its host, or its provider.
#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/clock.h"
#include "foundation/log.h"
#include "net/transport/dp_wrapper.h"
#include "net/transport/session_list.h"

namespace {

constexpr int32_t HIGHEST_PLAYER_ID = 6;

// A control packet's size is fixed by its type; one that is cut short or runs on is nobody's.
bool HasItsSize(uint16_t type, size_t size) {
    constexpr size_t WITH_RECORD = 138;
    constexpr size_t WITH_ID = 6;
    constexpr size_t BARE = 2;
    switch (type) {
        case DPWrapper::SESSION_DATA:
        case DPWrapper::PLAYER_INFORMATION:
        case DPWrapper::PLAYER_UPDATE: return size == WITH_RECORD;
        case DPWrapper::JOIN_REQUEST: return size == WITH_RECORD || size == BARE;
        case DPWrapper::OWN_ID:
        case DPWrapper::ACCEPTED:
        case DPWrapper::PLAYER_DESTROYED: return size == WITH_ID;
        default: return size == BARE;
    }
}

CString RecordText(const std::array<char, DP_PlayerRecord::TEXT_SIZE>& text, size_t length) {
    const std::string_view whole(text.data(), strnlen(text.data(), text.size()));
    return CString(whole.substr(0, length));
}

}  // namespace

bool DPWrapper::PumpEvents() {
    if (!m_provider || m_state == DISCONNECTED) return false;
    if (m_hosting) AnswerHeldJoinRequests();
    DP_Event event;
    if (std::exchange(m_bConnectionLossHeld, false)) {
        OnLostConnectionToServer(event);
        return false;
    }
    const bool more = m_provider->Pump(event);
    if (event.type == DP_Event::NONE) return more;
    // The packets that came first are received before the session ends; the pumping stops until they are.
    if (event.type == DP_Event::DISCONNECT && !m_hosting && !m_incoming.empty()) {
        m_bConnectionLossHeld = true;
        return false;
    }
    HandleEvent(event);
    return true;
}

void DPWrapper::HandleEvent(DP_Event& event) {
    switch (event.type) {
        case DP_Event::CONNECT:
            if (m_hosting) {
                OnIncomingClientConnection(event);
            } else {
                OnClientConnectionComplete(event);
            }
            break;
        case DP_Event::DISCONNECT:
            if (m_hosting) {
                OnLostConnectionToClient(event);
            } else {
                OnLostConnectionToServer(event);
            }
            break;
        case DP_Event::PACKET:
            if (!event.packet) break;
            if (event.channel == DP_CHANNEL_CONTROL) HandlePacket(event);
            if (event.channel == DP_CHANNEL_GAME) HandleGamePacket(event);
            break;
        default: break;
    }
}

void DPWrapper::OnIncomingClientConnection(DP_Event& event) { SendUpdatedSession(event.peer); }

// The join request goes out now, and the answer is waited for across frames, in Open: pumping here until the host
// answered would freeze the game for as long as a silent host keeps quiet.
void DPWrapper::OnClientConnectionComplete(DP_Event& event) {
    if (m_state != CONNECTING) return;
    m_hostPeer = event.peer;
    if (event.peer && CanSendJoinRequest()) SendJoinRequest(event.peer);
}

void DPWrapper::OnLostConnectionToClient(DP_Event& event) {
    // A request held back from a peer that has gone has no one to answer.
    std::erase_if(m_heldJoinRequests, [&](const HeldJoinRequest& held) { return held.peer == event.peer; });
    if (const DP_Player* player = GetPlayer(event.peer)) DestroyPlayer(player->id);
}

void DPWrapper::OnLostConnectionToServer(DP_Event&) {
    if (m_provider) m_provider->Close();
    // The host's peer went with the connection: kept, the next join would send its request to a peer already freed.
    m_serverPeer = m_hostPeer = nullptr;
    m_state = DISCONNECTED;
    DestroyPlayers();
    m_session = -1;
}

void DPWrapper::HandleGamePacket(DP_Event& event) {
    std::unique_ptr<DP_Packet> packet = std::move(event.packet);
    if (packet->Size() < GAME_PACKET_HEADER) return;
    int32_t from = 0;
    int32_t to = 0;
    ByteReader(packet->Data())(from, to);

    if (m_hosting) {
        const DP_Player* sender = GetPlayer(event.peer);
        if (!sender || sender->id != from) return;
    } else if (event.peer && event.peer != m_hostPeer && event.peer != m_serverPeer) {
        return;
    }
    // A client relays nothing: sent back to the host, a packet that neither end holds the receiver of would go round
    // between them.
    if (to == m_localId || m_localId == -1) {
        m_incoming.push_back(std::move(packet));
    } else if (m_hosting) {
        Send(from, to, packet->m_flags | DP_Packet::GUARANTEED, packet->Data().subspan(GAME_PACKET_HEADER));
    }
}

void DPWrapper::HandlePacket(DP_Event& event) {
    ByteReader reader(event.packet->Data());
    const auto type = reader.Read<uint16_t>();
    if (!reader.Ok()) return;
    if (type < SESSION_DATA || type > PLAYER_DESTROYED) {
        Log("UNKNOWN PACKET: %d\n", type);
        return;
    }
    if (!HasItsSize(type, event.packet->Size())) return;
    if (m_hosting) return HandleHostPacket(event, type, reader);
    if (event.peer && event.peer != m_hostPeer && event.peer != m_serverPeer) return;
    HandleClientPacket(event, type, reader);
}

void DPWrapper::HandleHostPacket(DP_Event& event, uint16_t type, ByteReader& body) {
    DP_PlayerRecord record;
    int32_t id = 0;
    switch (type) {
        case JOIN_REQUEST:
            // A join request from nowhere, or from a peer that has a player already, is not answered: each request
            // would give the peer one more player, that nobody ever names, and the session would fill with them.
            if (!body(record) || !event.peer || GetPlayer(event.peer)) return;
            return OnJoinRequest(event, record);
        case PLAYER_UPDATE:
            if (body(record)) OnPlayerUpdate(event, record);
            return;
        case PLAYER_DESTROYED: {
            // A client may only leave. The echo of another player's departure is ignored.
            const DP_Player* sender = GetPlayer(event.peer);
            if (body(id) && sender && sender->id == id) DestroyPlayer(id);
            return;
        }
        default: return;
    }
}

void DPWrapper::HandleClientPacket(DP_Event& event, uint16_t type, ByteReader& body) {
    DP_PlayerRecord record;
    int32_t value = 0;
    switch (type) {
        case SESSION_DATA:
            if (!body(Padding{132}, value)) return;
            if (!m_serverPeer && event.peer) m_serverPeer = event.peer;
            session_list::SetNumber(m_session, "players", value);
            return;
        case JOIN_REQUEST:
            // The bare answer is not answered in turn: two ends that host nothing would answer each other for ever.
            if (!body.AtEnd()) SendControl(event.peer, JOIN_REQUEST);
            return;
        case PLAYER_INFORMATION:
            if (body(record)) OnPlayerInformation(event, record);
            return;
        case PLAYER_UPDATE: return;
        case OWN_ID:
            if (body(value)) m_ownId = value;
            return;
        case ACCEPTED:
            if (!body(value)) return;
            m_state = STATE_ACCEPTED;
            m_ownId = value;
            return;
        case BAD_PASSWORD: m_state = STATE_BAD_PASSWORD; return;
        case ROOM_FULL: m_state = STATE_ROOM_FULL; return;
        case JOIN_ERROR: m_state = STATE_JOIN_ERROR; return;
        case PLAYER_DESTROYED:
            if (body(value)) DestroyPlayer(value);
            return;
        default: return;
    }
}

void DPWrapper::OnPlayerInformation(DP_Event& event, const DP_PlayerRecord& record) {
    if (record.id < 0 || record.id > HIGHEST_PLAYER_ID) return;
    const CString name = RecordText(record.name, NAME_LENGTH);
    const CString address = RecordText(record.text, NAME_LENGTH);
    DP_Player* player = GetPlayer(record.id);
    if (!player) {
        AddPlayer(record.id, name.c_str(), address.c_str(), record.flags, event.peer);
        return;
    }
    if (player->name != name || player->flags != record.flags) PlayerListChanged();
    player->name = name;
    player->address = address;
    player->peer = event.peer;
    player->flags = record.flags;
}

void DPWrapper::OnPlayerUpdate(DP_Event& event, const DP_PlayerRecord& record) {
    DP_Player* player = GetPlayer(event.peer);
    if (!player) return;
    const CString name = RecordText(record.name, NAME_LENGTH);
    // Messages are routed and awaited by name, so no two players may share one.
    const bool taken = !name.IsEmpty() && std::ranges::any_of(m_players, [&](const auto& other) {
        return other.get() != player && other->name == name;
    });
    if (taken) {
        SendControl(event.peer, JOIN_ERROR);
        DestroyPlayer(player->id);
        return;
    }
    if (player->name != name) PlayerListChanged();
    player->name = name;
    player->flags = record.flags & ~DP_Player::HOST_FLAG;
    SendControl(event.peer, OWN_ID, EncodeFields(player->id));
    if (m_hosting) SendUpdatedSession(nullptr);
}

void DPWrapper::OnAcceptClientConnection(DP_Event& event) {
    // With every id taken the newcomer would be accepted as id 0, the id of no player: nothing could reach it, and it
    // would wait in a session it never enters. It is told that the room is full.
    const int32_t id = SmallestFreeId();
    if (id == 0) return OnRejectClientConnection(event, ROOM_FULL);
    auto player = std::make_unique<DP_Player>();
    player->id = id;
    player->peer = event.peer;
    m_players.push_back(std::move(player));
    SetPlayerCount();
    PlayerListChanged();

    SendAllPlayers(event.peer, DP_Packet::GUARANTEED);
    SendUpdatedSession(event.peer);
    SendControl(event.peer, ACCEPTED, EncodeFields(id));
}

void DPWrapper::OnRejectClientConnection(DP_Event& event, ControlType refusal) { SendControl(event.peer, refusal); }

// ---- Refused passwords

// The password crosses the network in the join request as it stands, and a refused peer could ask again at once,
// without end, and so guess it: the tries of one origin are slowed, each on its own, and no one else's join waits
// for them.
uint32_t DPWrapper::RefusalWait(uint32_t refusals) {
    if (refusals == 0) return 0;
    const uint32_t doublings = std::min<uint32_t>(refusals - 1, 16);
    return std::min(REFUSAL_FIRST_WAIT_MS << doublings, REFUSAL_LONGEST_WAIT_MS);
}

bool DPWrapper::IsWaiting(const std::string& origin) const {
    const auto known = m_refusedOrigins.find(origin);
    if (known == m_refusedOrigins.end()) return false;
    return ClockMilliseconds() - known->second.lastRefusal < RefusalWait(known->second.refusals);
}

void DPWrapper::OnJoinRequest(DP_Event& event, const DP_PlayerRecord& record) {
    const std::string origin = event.peer->Origin();
    const bool queued =
        std::ranges::any_of(m_heldJoinRequests, [&](const auto& held) { return held.origin == origin; });
    if (!queued && !IsWaiting(origin)) return AnswerJoinRequest(event.peer, origin, record);
    // One held request a peer: the latest stands.
    std::erase_if(m_heldJoinRequests, [&](const HeldJoinRequest& held) { return held.peer == event.peer; });
    m_heldJoinRequests.push_back({event.peer, origin, record});
}

void DPWrapper::AnswerHeldJoinRequests() {
    std::vector<std::string> answered;
    for (size_t index = 0; index < m_heldJoinRequests.size();) {
        const HeldJoinRequest& held = m_heldJoinRequests[index];
        // One request an origin at a time, the oldest first: each answer may start its wait again.
        if (std::ranges::find(answered, held.origin) != answered.end() || IsWaiting(held.origin)) {
            answered.push_back(held.origin);
            ++index;
            continue;
        }
        const HeldJoinRequest taken = held;
        m_heldJoinRequests.erase(m_heldJoinRequests.begin() + static_cast<std::ptrdiff_t>(index));
        answered.push_back(taken.origin);
        if (!GetPlayer(taken.peer)) AnswerJoinRequest(taken.peer, taken.origin, taken.record);
    }
}

void DPWrapper::AnswerJoinRequest(IDPPeer* peer, const std::string& origin, const DP_PlayerRecord& record) {
    const std::optional<CString> password = session_list::Text(m_session, "password");
    if (!password) return;
    const bool required = (session_list::Number(m_session, "flags") & PASSWORD_FLAG) != 0;
    const CString given = RecordText(record.text, DP_PlayerRecord::TEXT_SIZE);
    const CString wanted = CString(password->View().substr(0, DP_PlayerRecord::TEXT_SIZE));
    DP_Event event;
    event.peer = peer;
    if (!required || given == wanted) {
        m_refusedOrigins.erase(origin);
        return OnAcceptClientConnection(event);
    }
    const uint32_t now = ClockMilliseconds();
    std::erase_if(m_refusedOrigins,
                  [now](const auto& entry) { return now - entry.second.lastRefusal >= REFUSAL_MEMORY_MS; });
    if (!m_refusedOrigins.contains(origin) && m_refusedOrigins.size() >= REFUSED_ORIGINS_KEPT) {
        const auto oldest = std::ranges::min_element(m_refusedOrigins, [now](const auto& a, const auto& b) {
            return now - a.second.lastRefusal > now - b.second.lastRefusal;
        });
        m_refusedOrigins.erase(oldest);
    }
    RefusedOrigin& refused = m_refusedOrigins[origin];
    ++refused.refusals;
    refused.lastRefusal = now;
    Log("A join request's password was refused (%u from there lately)", refused.refusals);
    OnRejectClientConnection(event, BAD_PASSWORD);
}
