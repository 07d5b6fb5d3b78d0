// DPProviderJingle and DPPeerJingle: the provider interface over the lobby handler, and the queues of each tunnel.
#include "net/lobby/dp_provider_jingle.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "net/lobby/muc_tasks.h"
#include "net/lobby/tunnel_log.h"
#include "net/lobby/xmpp_handler.h"
#include "net/transport/dp_wrapper.h"
#include "net/transport/session_list.h"
#include "res/packages.h"

namespace {

class SpinGuard {
public:
    explicit SpinGuard(SDL_SpinLock& lock) : m_lock(lock) { SDL_AtomicLock(&m_lock); }
    ~SpinGuard() { SDL_AtomicUnlock(&m_lock); }
    SpinGuard(const SpinGuard&) = delete;
    SpinGuard& operator=(const SpinGuard&) = delete;

private:
    SDL_SpinLock& m_lock;
};

}  // namespace

// ---- The peer

DPPeerJingle::~DPPeerJingle() = default;

std::unique_ptr<DP_Packet> DPPeerJingle::PopFront(QueueIndex index) {
    const SpinGuard guard(m_locks[index]);
    Queue& queue = m_queues[index];
    if (queue.empty()) return nullptr;
    std::unique_ptr<DP_Packet> front = std::move(queue.front());
    queue.pop_front();
    return front;
}

bool DPPeerJingle::IsEmpty(QueueIndex index) const {
    const SpinGuard guard(m_locks[index]);
    return m_queues[index].empty();
}

int DPPeerJingle::Send(std::unique_ptr<DP_Packet> packet, int channel) {
    if (!m_stream || !packet) return 0;
    const QueueIndex index = channel == DP_CHANNEL_CONTROL ? OUTGOING_CONTROL : OUTGOING_GAME;
    if (channel != DP_CHANNEL_CONTROL && channel != DP_CHANNEL_GAME) return 0;
    {
        const SpinGuard guard(m_locks[index]);
        m_queues[index].push_back(std::move(packet));
    }
    ++m_sentCount;
    m_handle.PostEvent(m_thread, talk_base::SE_WRITE, 0);
    return 0;
}

DP_Packet* DPPeerJingle::GetFrontPacket() {
    const SpinGuard guard(m_locks[INCOMING_GAME]);
    return m_queues[INCOMING_GAME].empty() ? nullptr : m_queues[INCOMING_GAME].front().get();
}

uint32_t DPPeerJingle::HasData() const {
    const SpinGuard guard(m_locks[INCOMING_GAME]);
    return m_queues[INCOMING_GAME].empty() ? 0 : m_queues[INCOMING_GAME].front()->Size();
}

std::unique_ptr<DP_Packet> DPPeerJingle::PopFrontPacket() { return PopFront(INCOMING_GAME); }
std::unique_ptr<DP_Packet> DPPeerJingle::GetFrontControlPacket() { return PopFront(INCOMING_CONTROL); }
bool DPPeerJingle::HasControlData() const { return !IsEmpty(INCOMING_CONTROL); }

void DPPeerJingle::Disconnect() { m_handle.PostEvent(m_thread, talk_base::SE_CLOSE, 0); }

int DPPeerJingle::GetAddress(char* buffer, uint32_t size) const {
    if (!buffer || size == 0) return -1;
    SDL_strlcpy(buffer, "jingle", size);
    return 0;
}

void DPPeerJingle::PushIncomingPacket(std::unique_ptr<DP_Packet> packet, bool control) {
    const QueueIndex index = control ? INCOMING_CONTROL : INCOMING_GAME;
    {
        const SpinGuard guard(m_locks[index]);
        m_queues[index].push_back(std::move(packet));
    }
    ++m_receivedCount;
}

void DPPeerJingle::PushIncomingPacket(const uint8_t* bytes, uint32_t length, bool control) {
    PushIncomingPacket(std::make_unique<DP_Packet>(bytes, length, 0), control);
}

std::unique_ptr<DP_Packet> DPPeerJingle::GetFrontOutgoingControlPacket() { return PopFront(OUTGOING_CONTROL); }
std::unique_ptr<DP_Packet> DPPeerJingle::GetFrontOutgoingGamePacket() { return PopFront(OUTGOING_GAME); }
bool DPPeerJingle::HasOutgoingControlPacket() const { return !IsEmpty(OUTGOING_CONTROL); }
bool DPPeerJingle::HasOutgoingGamePacket() const { return !IsEmpty(OUTGOING_GAME); }

// ---- The provider

DPProviderJingle::DPProviderJingle() : DPProviderJingle(LobbySettings::FromOptions()) {}

DPProviderJingle::DPProviderJingle(const LobbySettings& settings) : m_handler(std::make_unique<XmppHandler>()) {
    // Everything the tunnels say, stamped, in a file of the player's own folder; nothing on the debug output. The
    // library tells the relay's address and sign-in as well, which are guarded options and stay out of it.
    for (const std::string& secret : {settings.relayHost, settings.relayUser, settings.relayPassword})
        talk_base::LogMessage::Conceal(secret);
    talk_base::LogMessage::ConfigureLogging("verbose tstamp file none debug",
                                            std::string(dimmResolveFileName("home:/jingle.log").View()));
    m_handler->Init(this, settings);
    m_nextRefresh = ClockMilliseconds();
}

DPProviderJingle::~DPProviderJingle() {
    // The thread goes first: nothing of it may reach the peers once they are gone.
    m_handler.reset();
    m_events.clear();
    m_peersByStream.clear();
    m_peersByAddress.clear();
    m_peers.clear();
    m_ending.clear();
    m_retired.clear();
}

void DPProviderJingle::SetVersion(const char* version) {
    m_version = version ? version : "";
    for (char& byte : m_version) byte = static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
}

std::string DPProviderJingle::RandomNick() {
    const int r1 = std::rand();
    const int r2 = std::rand();
    const int r3 = std::rand();
    const int r4 = std::rand();
    char buffer[64] = {};
    SDL_snprintf(buffer, sizeof buffer, "%04x%04x%04x%04x", r4, r3, r2, r1);
    buffer[16] = '\0';
    return buffer;
}

std::string DPProviderJingle::VersionOfNode(const std::string& node) {
    const size_t v = node.find('v');
    if (v == std::string::npos || v == 0) return node;
    return node.substr(0, v - 1);
}

bool DPProviderJingle::Listen(int session, const char* name) {
    m_session = session;
    m_nick = name ? name : "";
    const std::optional<CString> roomName = session_list::Text(session, "name");
    const std::optional<CString> password = session_list::Text(session, "password");
    const std::optional<CString> description = session_list::Text(session, "description");
    if (!roomName || !password || !description) {
        Log("The session to host lacks its name, password or description");
        return false;
    }
    // The room password would go out in the clear.
    if (!password->IsEmpty() && !m_handler->IsSecured()) {
        Log("The lobby's connection is not encrypted: a session with a password cannot be hosted there");
        return false;
    }
    if (!m_handler->IsStarted() || m_handler->ClientState() != buzz::XmppEngine::STATE_OPEN) return false;
    m_handler->CreateRoom(std::string(roomName->View()), std::string(description->View()), m_version,
                          std::string(password->View()), m_nick);
    // A room without its password or its closed door is no session to offer: the hosting waits for the answer.
    return m_handler->WaitForRoom(HOSTING_WAIT_MS);
}

void DPProviderJingle::Connect(int session, const char*) {
    m_nick = RandomNick();
    if (m_joinStarted) return;
    const std::optional<CString> jid = session_list::Text(session, "jid");
    const std::optional<CString> password = session_list::Text(session, "password");
    // The transport waits for a connect or a disconnect: an attempt that cannot begin ends at once.
    if (!jid || !password) {
        QueueEvent(DPWrapper::CreateDisconnectEvent(nullptr));
        return;
    }
    const buzz::Jid room(jid->View());
    if (!room.IsValid()) {
        QueueEvent(DPWrapper::CreateDisconnectEvent(nullptr));
        return;
    }
    if (!password->IsEmpty() && !m_handler->IsSecured()) {
        Log("The lobby's connection is not encrypted: a session with a password cannot be joined there");
        OnJoinError();
        return;
    }
    m_joinStarted = true;
    m_session = session;
    {
        const SpinGuard guard(m_lock);
        m_joinRoom = room;
        m_joinPassword = std::string(password->View());
        m_nickRetries = 0;
    }
    m_handler->JoinRoom(room, m_nick, std::string(password->View()));
}

void DPProviderJingle::RequestSessionDetails(int session) {
    const std::optional<CString> jid = session_list::Text(session, "jid");
    if (!jid) return;
    const buzz::Jid room(jid->View());
    if (room.IsValid()) m_handler->RequestRoomDetails(room);
}

void DPProviderJingle::AllowJoin(bool allow) {
    if (m_handler->HasRoom()) m_handler->SetAllowJoin(allow);
}

void DPProviderJingle::QueueEvent(std::unique_ptr<DP_Event> event) {
    const SpinGuard guard(m_lock);
    m_events.push_back(std::move(event));
}

void DPProviderJingle::QueueRefusal(uint16_t type) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(type & 0xFF), static_cast<uint8_t>(type >> 8)};
    QueueEvent(DPWrapper::CreatePacketEvent(nullptr, DP_CHANNEL_CONTROL, bytes, sizeof bytes, 0));
}

void DPProviderJingle::OnNicknameCollision() {
    buzz::Jid room;
    std::string password;
    std::string nick;
    {
        const SpinGuard guard(m_lock);
        if (!m_joinRoom.IsValid()) return;
        // Someone who takes every name we try would hold the join for ever.
        if (++m_nickRetries > MAX_NICK_RETRIES) {
            m_joinRoom = {};
        } else {
            m_nick += "1";
            room = m_joinRoom;
            password = m_joinPassword;
            nick = m_nick;
        }
    }
    if (!room.IsValid()) {
        Log("The room refused every nick that was tried");
        OnJoinError();
        return;
    }
    m_handler->JoinRoom(room, nick, password);
}

DPPeerJingle* DPProviderJingle::AddPeer(talk_base::StreamInterface* stream, const buzz::Jid& remote,
                                        buzz::XmppThread* thread) {
    auto peer = std::make_unique<DPPeerJingle>(stream, remote, thread);
    DPPeerJingle* const made = peer.get();
    const SpinGuard guard(m_lock);
    m_peers.push_back(std::move(peer));
    m_peersByStream[stream] = made;
    m_peersByAddress[remote] = made;
    m_events.push_back(DPWrapper::CreateConnectEvent(made));
    return made;
}

void DPProviderJingle::EndPeerLocked(DPPeerJingle* peer) {
    const auto owned = std::ranges::find_if(m_peers, [peer](const auto& live) { return live.get() == peer; });
    if (owned == m_peers.end()) return;
    // What arrived before the end still reaches the transport, ahead of the disconnect.
    while (std::unique_ptr<DP_Packet> packet = peer->GetFrontControlPacket()) {
        m_events.push_back(DPWrapper::CreatePacketEvent(peer, DP_CHANNEL_CONTROL, std::move(packet)));
    }
    while (std::unique_ptr<DP_Packet> packet = peer->PopFrontPacket()) {
        m_events.push_back(DPWrapper::CreatePacketEvent(peer, DP_CHANNEL_GAME, std::move(packet)));
    }
    std::erase_if(m_peersByStream, [peer](const auto& entry) { return entry.second == peer; });
    // Kept, the entry would name a peer that is freed, and every tunnel ever opened would stay in the map.
    std::erase_if(m_peersByAddress, [peer](const auto& entry) { return entry.second == peer; });
    m_events.push_back(DPWrapper::CreateDisconnectEvent(peer));
    m_ending.push_back(std::move(*owned));
    m_peers.erase(owned);
}

void DPProviderJingle::RetireLocked(const IDPPeer* peer) {
    const auto ending = std::ranges::find_if(m_ending, [peer](const auto& kept) { return kept.get() == peer; });
    if (ending == m_ending.end()) return;
    m_retired.push_back(std::move(*ending));
    m_ending.erase(ending);
}

void DPProviderJingle::DisconnectPeer(IDPPeer* peer) {
    if (!peer) return;
    talk_base::StreamHandle stream;
    {
        const SpinGuard guard(m_lock);
        // A message may name a peer that has had its disconnect already, and may be freed: it is looked for by
        // address among the live ones, never followed.
        const auto live = std::ranges::find_if(m_peers, [peer](const auto& kept) { return kept.get() == peer; });
        if (live == m_peers.end()) return;
        DPPeerJingle* jingle = live->get();
        stream = jingle->Handle();
        EndPeerLocked(jingle);
    }
    stream.PostEvent(&m_handler->thread(), talk_base::SE_CLOSE, 0);
}

void DPProviderJingle::StreamClosed(talk_base::StreamInterface* stream) {
    const SpinGuard guard(m_lock);
    const auto found = m_peersByStream.find(stream);
    if (found != m_peersByStream.end()) EndPeerLocked(found->second);
}

size_t DPProviderJingle::PeerCount() const {
    const SpinGuard guard(m_lock);
    return m_peers.size() + m_ending.size() + m_retired.size();
}

int32_t DPProviderJingle::FreePlaces(int32_t session) {
    int32_t most = session_list::Number(session, "max_players");
    if (most <= 0 || most > XmppHandler::MAX_ROOM_USERS) most = XmppHandler::MAX_ROOM_USERS;
    // The host's own player holds a place even before it is made.
    const int32_t players = std::max(session_list::Number(session, "players"), 1);
    return std::max(most - players, 0);
}

DPPeerJingle* DPProviderJingle::GetPeer(talk_base::StreamInterface* stream) {
    const SpinGuard guard(m_lock);
    const auto found = m_peersByStream.find(stream);
    return found == m_peersByStream.end() ? nullptr : found->second;
}

IDPPeer* DPProviderJingle::GetPeer(const buzz::Jid& address) {
    const SpinGuard guard(m_lock);
    const auto found = m_peersByAddress.find(address);
    return found == m_peersByAddress.end() ? nullptr : found->second;
}

bool DPProviderJingle::ShouldRefreshRooms() const {
    // Compared as a difference: the clock may start at 0, and it wraps.
    return static_cast<int32_t>(ClockMilliseconds() - m_nextRefresh) >= 0 && m_session == -1 && !m_version.empty();
}

void DPProviderJingle::DeliverPeerPackets() {
    const SpinGuard guard(m_lock);
    for (const auto& [stream, peer] : m_peersByStream) {
        if (!peer) continue;
        while (std::unique_ptr<DP_Packet> packet = peer->GetFrontControlPacket()) {
            m_events.push_back(DPWrapper::CreatePacketEvent(peer, DP_CHANNEL_CONTROL, std::move(packet)));
        }
        while (peer->HasData() != 0) {
            m_events.push_back(DPWrapper::CreatePacketEvent(peer, DP_CHANNEL_GAME, peer->PopFrontPacket()));
        }
    }
}

bool DPProviderJingle::Pump(DP_Event& event) {
    m_handler->Pump();
    if (m_session >= 0) m_handler->SetFreePlaces(FreePlaces(m_session));
    DeliverPeerPackets();
    bool more = false;
    std::deque<std::unique_ptr<DPPeerJingle>> freed;
    {
        const SpinGuard guard(m_lock);
        // Their disconnects were read in an earlier Pump, and the messages that name them in the handler's.
        freed.swap(m_retired);
        if (!m_events.empty()) {
            event = std::move(*m_events.front());
            m_events.pop_front();
            if (event.type == DP_Event::DISCONNECT) RetireLocked(event.peer);
        }
        more = !m_events.empty();
    }
    if (ShouldRefreshRooms()) {
        m_handler->RefreshRooms();
        const uint32_t now = ClockMilliseconds();
        m_nextRefresh = now + REFRESH_PERIOD_MS;
        if (static_cast<int32_t>(now - ROOM_FORGOTTEN_MS) > 0) LuaCall("clearSessionsBefore", now - ROOM_FORGOTTEN_MS);
    }
    return more;
}

void DPProviderJingle::Close() {
    if (m_handler->IsStarted() && m_handler->ClientState() != buzz::XmppEngine::STATE_CLOSED) {
        m_handler->thread().Disconnect();
        // A server that never answers must not hold the program here.
        const uint32_t start = ClockMilliseconds();
        while (m_handler->ClientState() != buzz::XmppEngine::STATE_CLOSED &&
               ClockMilliseconds() - start < CLOSE_WAIT_MS) {
            m_handler->Pump();
            ClockSleep(1);
        }
        m_handler->thread().Stop();
    }
    m_connected = false;
}

void DPProviderJingle::AddRoom(const buzz::MucRoomsInfo& room) {
    const std::string key = room.jid.Str();
    int32_t index = session_list::IndexOfJid(key);
    if (index == 0) {
        index = session_list::Length() + 1;
        session_list::NewEntry(index);
        session_list::SetText(index, "jid", key);
        session_list::SetIndexOfJid(key, index);
    }
    session_list::SetText(index, "name", room.name);
    session_list::SetNumber(index, "type", DP_PROVIDER_JINGLE);
    session_list::SetText(index, "version", VersionOfNode(room.jid.node()));
    session_list::SetNumber(index, "updated_at", static_cast<int32_t>(ClockMilliseconds()));
    RequestSessionDetails(index);
}

void DPProviderJingle::SetRoomMemberCount(const buzz::Jid& room, int32_t count) {
    const int32_t index = session_list::IndexOfJid(room.Str());
    if (index >= 1) session_list::SetNumber(index, "players", count);
}
