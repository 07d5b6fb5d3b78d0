// XmppHandler: sign-on, rooms, presence and tunnels of the lobby.
#include "net/lobby/xmpp_handler.h"

#include <SDL_log.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/bytes.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/tunnel_log.h"
#include "net/transport/dp_wrapper.h"
#include "net/transport/session_list.h"

namespace {

// The relay is named by its address; a host name is looked up once, at sign-on.
std::string NumericAddress(const std::string& host) {
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
    char text[NI_MAXHOST] = {};
    getnameinfo(found->ai_addr, found->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    freeaddrinfo(found);
    return text;
}

// The text up to and including its first '-'.
std::string FirstPart(const std::string& text) {
    const size_t dash = text.find('-');
    return dash == std::string::npos ? std::string() : text.substr(0, dash + 1);
}

std::string AfterLastDash(const std::string& text) {
    const size_t dash = text.rfind('-');
    return dash == std::string::npos ? text : text.substr(dash + 1);
}

// A file of authorities that the player names is the only source of trust for the lobby's server, and so must be
// the player's own: an absolute path, outside the installation, whose files come with the game's data.
bool AcceptableAuthority(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return true;
    if (!fs::path(path).is_absolute()) return false;
    std::error_code error;
    fs::path file = fs::weakly_canonical(path, error);
    if (error) file = fs::path(path).lexically_normal();
    const std::string install(ResolvePath("install:/").View());
    if (install.empty()) return true;
    fs::path root = fs::weakly_canonical(install, error);
    if (error) root = fs::path(install).lexically_normal();
    const auto rootEnd = std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first;
    // An empty last part stands for the trailing "/" of a folder.
    return !(rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty()));
}

}  // namespace

XmppHandler::XmppHandler() = default;

XmppHandler::~XmppHandler() {
    if (m_thread.IsRunning()) {
        // The tunnels and their agents belong to the XMPP thread, and go there.
        m_thread.Post([this] {
            m_thread.pump().DoDisconnect();
            if (m_tunnels) m_tunnels->CloseAll();
            m_tunnels.reset();
        });
        m_thread.Stop();
    } else if (m_tunnels) {
        // A handler whose thread never ran, such as the fuzzer's: the agents go here, with what they post.
        m_tunnels->CloseAll();
        m_tunnels.reset();
        m_thread.RunPending();
    }
    m_tunnels.reset();
    m_rooms.clear();
}

void XmppHandler::PostToMain(MessageId id, std::unique_ptr<LobbyMessage> message) {
    const std::lock_guard guard(m_mainLock);
    m_toMain.push_back({id, std::move(message)});
}

// ---- Sign-on

void XmppHandler::Init(DPProviderJingle* provider, const LobbySettings& settings) {
    m_provider = provider;
    m_settings = settings;
    m_login = buzz::Jid("anonymous", settings.domain);
    if (!m_login.IsValid() || m_login.node().empty()) {
        std::puts("Invalid JID. JIDs should be in the form user@domain");
        return;
    }
    if (!AcceptableAuthority(settings.certificateAuthority)) {
        Log("The lobby's certificate authority must be an absolute path outside the game's folder: %s",
            settings.certificateAuthority.c_str());
        return;
    }
    m_thread.Start();
    m_started = true;
    m_clientSettings.user = m_login.node();
    m_clientSettings.host = m_login.domain();
    m_clientSettings.resource = RESOURCE;
    m_clientSettings.server = settings.server;
    m_clientSettings.port = XMPP_PORT;
    m_clientSettings.use_tls = buzz::TLS_ENABLED;
    m_clientSettings.certificate_authority = settings.certificateAuthority;
    m_ownPresence.jid = m_login;
    m_ownPresence.available = true;
    m_ownPresence.show = buzz::Status::SHOW_ONLINE;
    m_thread.Post([this] {
        m_thread.pump().SignalStateChange = [this](buzz::XmppEngine::State state) { OnStateChange(state); };
    });
    m_thread.Login(m_clientSettings);
}

void XmppHandler::OnStateChange(buzz::XmppEngine::State state) {
    m_clientState = state;
    if (state == buzz::XmppEngine::STATE_OPEN && !m_signedOn) OnSignon();
    if (state == buzz::XmppEngine::STATE_CLOSED) {
        Log("The lobby's connection has closed");
        SetRoomSetUp(RoomSetUp::PENDING, RoomSetUp::FAILED);
        m_provider->SetConnected(false);
        // Nothing signs on again: a back end still reported up would have the screens wait on a lobby that is gone.
        m_provider->SetBackendConnected(false);
    }
}

void XmppHandler::OnSignon() {
    m_signedOn = true;
    buzz::XmppPump& pump = m_thread.pump();
    m_secured = pump.IsSecured();
    const buzz::Jid own = pump.OwnJid();
    m_login = own;
    {
        const std::lock_guard guard(m_mainLock);
        m_ownAddress = own.Str();
    }
    m_ownPresence.jid = own;
    Log("Signed on to the lobby as %s%s", own.Str().c_str(), m_secured ? "" : ", unencrypted");

    cricket::RelaySettings relay;
    relay.address = NumericAddress(m_settings.relayHost);
    talk_base::LogMessage::Conceal(relay.address);
    relay.port = RELAY_PORT;
    relay.user = m_settings.relayUser;
    relay.password = m_settings.relayPassword;
    if (relay.address.empty()) Log("The lobby's relay \"%s\" cannot be found", m_settings.relayHost.c_str());
    m_tunnels = std::make_unique<cricket::TunnelSessionClient>(m_thread, own, relay);
    m_tunnels->SignalIncomingTunnel = [this](cricket::TunnelSessionClient* client, const buzz::Jid& remote,
                                             const std::string& description, cricket::TunnelSession* session) {
        OnIncomingTunnel(client, remote, description, session);
    };
    pump.AddTask(std::make_unique<cricket::TunnelTask>(pump, *m_tunnels));

    auto presence = std::make_unique<buzz::PresenceOutTaskMuc>(pump);
    presence->Send(m_ownPresence);
    pump.AddTask(std::move(presence));

    auto receiver = std::make_unique<buzz::PresencePushTaskMuc>(pump, &m_rooms);
    receiver->SignalStatusUpdate = [this](const buzz::MucPresenceStatus& status) { OnStatusUpdate(status); };
    receiver->SignalMucJoined = [this](const buzz::Jid& room) { OnMucJoined(room); };
    receiver->SignalMucLeft = [this](const buzz::Jid& room, int32_t code) { OnMucLeft(room, code); };
    receiver->SignalMucStatusUpdate = [this](const buzz::Jid& room, const buzz::MucPresenceStatus& status) {
        OnMucStatusUpdate(room, status);
    };
    pump.AddTask(std::move(receiver));
    m_provider->SetBackendConnected(true);
}

// ---- Rooms

void XmppHandler::SendRoomPresence(const buzz::Jid& to, const std::string& password) {
    buzz::XmppPump& pump = m_thread.pump();
    auto presence = std::make_unique<buzz::PresenceOutTaskMuc>(pump);
    if (password.empty()) {
        presence->SendDirected(to, m_ownPresence);
    } else {
        presence->SendDirectedWithPassword(to, m_ownPresence, password);
    }
    pump.AddTask(std::move(presence));
}

void XmppHandler::CreateRoom(const std::string& name, const std::string& description, const std::string& version,
                             const std::string& password, const std::string& nick) {
    m_hasRoom = true;
    {
        const std::lock_guard guard(m_roomLock);
        m_roomSetUp = RoomSetUp::PENDING;
    }
    m_thread.Post([=, this] {
        m_roomName = name;
        m_roomDescription = description;
        m_roomPassword = password;
        m_allowJoin = m_isHost = true;
        // Servers give anonymous logins nodes with '-' in them, which the room list's match of the version would
        // take for its own, so that no player would ever find the room: they become '_' in the room's node.
        std::string own = m_login.node();
        std::ranges::replace(own, '-', '_');
        m_roomJid = buzz::Jid(version + "-" + own, m_settings.conference, nick);
        m_occupants.clear();
        SendRoomPresence(m_roomJid, {});
        StartConfiguration(true);
    });
}

void XmppHandler::SetAllowJoin(bool allow) {
    m_thread.Post([this, allow] {
        m_allowJoin = allow;
        StartConfiguration(false);
    });
}

void XmppHandler::ConfigureRoom() {
    m_thread.Post([this] { StartConfiguration(false); });
}

void XmppHandler::StartConfiguration(bool first) {
    if (!m_roomJid.IsValid()) return;
    buzz::XmppPump& pump = m_thread.pump();
    auto task = std::make_unique<buzz::MucRoomConfigTask>(pump, m_roomJid.BareJid(), m_roomName, m_roomDescription,
                                                          m_roomPassword, std::vector<std::string>{}, MAX_ROOM_USERS,
                                                          !m_allowJoin);
    task->SignalConfigured = [this](buzz::MucRoomConfigTask* configured) { OnMucConfig(configured); };
    task->SignalError = [this, first](buzz::IqTask*, buzz::XmlElement* error) {
        // A room left without its password or its closed door must not go on as the session.
        if (first)
            OnMucConfigFailed(error);
        else
            Log("The lobby refused the room's new configuration");
    };
    pump.AddTask(std::move(task));
}

void XmppHandler::OnMucConfig(buzz::MucRoomConfigTask*) {
    SetRoomSetUp(RoomSetUp::PENDING, RoomSetUp::READY);
    SDL_Log("Muc config\n");
}

void XmppHandler::OnMucConfigFailed(buzz::XmlElement* error) {
    Log("The lobby refused the room's configuration%s", error ? "" : " (no answer)");
    AbandonRoom();
}

void XmppHandler::SetRoomSetUp(RoomSetUp from, RoomSetUp to) {
    {
        const std::lock_guard guard(m_roomLock);
        if (m_roomSetUp != from) return;
        m_roomSetUp = to;
    }
    m_roomAnswered.notify_all();
}

void XmppHandler::AbandonRoom() {
    SetRoomSetUp(RoomSetUp::PENDING, RoomSetUp::FAILED);
    if (!m_isHost || !m_roomJid.IsValid()) return;
    buzz::XmppPump& pump = m_thread.pump();
    buzz::Stanza presence = buzz::Stanza::New(pump.Context(), "presence");
    buzz::xml::SetAttr(presence.get(), "to", m_roomJid.Str());
    buzz::xml::SetAttr(presence.get(), "type", "unavailable");
    pump.SendStanza(presence.get());
    m_roomJid = {};
    m_isHost = false;
    m_hasRoom = false;
    m_occupants.clear();
}

bool XmppHandler::WaitForRoom(uint32_t milliseconds) {
    // Real time: the answer comes from the server, whatever the game's clock does.
    {
        std::unique_lock lock(m_roomLock);
        m_roomAnswered.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                [this] { return m_roomSetUp != RoomSetUp::PENDING; });
        if (m_roomSetUp == RoomSetUp::READY) return true;
    }
    Log("The lobby's room for the session could not be made as it asks");
    // A late answer finds the room left: no session may stand on it.
    m_thread.Post([this] { AbandonRoom(); });
    return false;
}

void XmppHandler::JoinRoom(const buzz::Jid& room, const std::string& nick, const std::string& password) {
    m_thread.Post([=, this] {
        m_isHost = false;
        auto record = std::make_unique<buzz::Muc>();
        record->jid = room.BareJid();
        record->local_jid = buzz::Jid(room.node(), room.domain(), nick);
        const buzz::Jid local = record->local_jid;
        m_rooms[record->jid] = std::move(record);
        SendRoomPresence(local, password);
    });
}

void XmppHandler::OnMucJoined(const buzz::Jid& room) {
    m_roomJid = room.BareJid();
    m_hasRoom = true;
    m_provider->SetConnected(true);
}

void XmppHandler::OnMucLeft(const buzz::Jid& room, int32_t code) {
    m_rooms.erase(room);
    switch (code) {
        case 409: m_provider->OnNicknameCollision(); break;
        case 401: m_provider->OnInvalidPassword(); break;
        case 503: m_provider->OnRoomFull(); break;
        default: m_provider->OnJoinError(); break;
    }
}

void XmppHandler::OnMucStatusUpdate(const buzz::Jid& room, const buzz::MucPresenceStatus& status) {
    const auto known = m_rooms.find(room);
    if (known == m_rooms.end()) return;
    buzz::Muc& record = *known->second;
    const std::string key = status.jid.Str();
    const auto member = record.members.find(key);
    if (member != record.members.end()) {
        if (status.available) {
            member->second = status;
        } else {
            if (IDPPeer* peer = m_provider->GetPeer(status.jid)) {
                auto message = std::make_unique<PeerDisconnectMessage>();
                message->peer = peer;
                PostToMain(MSG_PEER_DISCONNECT, std::move(message));
            }
            // A tunnel to an owner who has gone, still opening, would hold its agent until its time ran out: an owner
            // who left and came back again and again would have this side open tunnels without end.
            EndTunnelsTo(status.jid);
            record.members.erase(member);
        }
    } else if (status.available) {
        record.members.emplace(key, status);
        if (status.affiliation == buzz::MucPresenceStatus::AFFILIATION_OWNER && m_tunnels) {
            // One tunnel to an owner at a time, whatever this side missed of its comings and goings.
            EndTunnelsTo(status.jid);
            if (m_tunnels->ClosingTo(status.jid) > MAX_CLOSING_AN_OCCUPANT) {
                Log("No tunnel to %s: the ones before are still closing", key.c_str());
            } else {
                SDL_Log("Creating tunnel: %s", key.c_str());
                WatchTunnel(m_tunnels->CreateTunnel(status.jid, TUNNEL_DESCRIPTION), status.jid);
            }
        } else {
            SDL_Log("Client connecting: %s", key.c_str());
        }
    }
    auto size = std::make_unique<PeerRoomSizeMessage>();
    size->count = static_cast<int32_t>(record.members.size());
    size->room = room;
    PostToMain(MSG_PEER_ROOM_SIZE, std::move(size));
}

void XmppHandler::OnStatusUpdate(const buzz::MucPresenceStatus& status) {
    // The hosted room's occupants: the only ones who may open a tunnel to the host.
    if (m_isHost && m_roomJid.IsValid() && status.jid.BareJid() == m_roomJid.BareJid() && status.jid != m_roomJid) {
        if (status.available) {
            m_occupants[status.jid] = status.real_jid;
        } else {
            m_occupants.erase(status.jid);
            // One who has left the room has no business with the game: a tunnel still opening goes too.
            EndTunnelsTo(status.jid);
        }
    }
    if (status.show != buzz::Status::SHOW_NONE) return;
    if (IDPPeer* peer = m_provider->GetPeer(status.jid)) {
        auto message = std::make_unique<PeerDisconnectMessage>();
        message->peer = peer;
        PostToMain(MSG_PEER_DISCONNECT, std::move(message));
    }
}

void XmppHandler::OnIncomingTunnel(cricket::TunnelSessionClient* client, const buzz::Jid& remote,
                                   const std::string& description, cricket::TunnelSession* session) {
    // Only a host takes tunnels, only for the game, and only from someone in its room: the room's password and its
    // closed door stand between the lobby and the game.
    const auto occupant = m_occupants.find(remote);
    if (!m_isHost || description != TUNNEL_DESCRIPTION || occupant == m_occupants.end()) {
        Log("Refused a tunnel from %s", remote.Str().c_str());
        client->DeclineTunnel(session);
        return;
    }
    // Each tunnel holds an agent, its relay allocations and its sockets: an occupant that offered them without end
    // would take every file the host may open. One at a time for an occupant, and no more waiting for their players
    // than the session has places. An ended tunnel's agent takes a while to give its relay allocations back: an
    // occupant who already has one closing besides the one just ended must wait for it.
    EndTunnelsTo(remote);
    if (client->ClosingTo(remote) > MAX_CLOSING_AN_OCCUPANT) {
        Log("Refused a tunnel from %s: its earlier ones are still closing", remote.Str().c_str());
        client->DeclineTunnel(session);
        return;
    }
    if (WaitingTunnels() >= m_freePlaces) {
        Log("Refused a tunnel from %s: the session has no free place", remote.Str().c_str());
        client->DeclineTunnel(session);
        return;
    }
    talk_base::StreamInterface* stream = client->AcceptTunnel(session);
    if (occupant->second.IsValid()) {
        buzz::XmppPump& pump = m_thread.pump();
        pump.AddTask(std::make_unique<buzz::MucGrantMembershipTask>(pump, m_roomJid.BareJid(), occupant->second));
    }
    m_hostedTunnels[stream] = HostedTunnel{.serial = ++m_nextTunnelSerial};
    WatchTunnel(stream, remote);
    if (stream->GetState() == talk_base::SS_OPEN) {
        OnStreamEvent(stream, talk_base::SE_OPEN | talk_base::SE_READ | talk_base::SE_WRITE, 0);
    }
}

void XmppHandler::EndTunnelsTo(const buzz::Jid& remote) {
    std::vector<talk_base::StreamInterface*> ending;
    for (const auto& [stream, target] : m_tunnelTargets) {
        if (target == remote && stream->GetState() != talk_base::SS_CLOSED) ending.push_back(stream);
    }
    // Each raises its closed event later, which frees what it held.
    for (talk_base::StreamInterface* stream : ending) stream->Close();
}

int32_t XmppHandler::WaitingTunnels() const {
    int32_t waiting = 0;
    for (const auto& [stream, tunnel] : m_hostedTunnels) {
        if (!tunnel.admitted && stream->GetState() != talk_base::SS_CLOSED) ++waiting;
    }
    return waiting;
}

void XmppHandler::EndHostedTunnelLater(talk_base::StreamInterface* stream, uint32_t milliseconds, bool unlessJoining,
                                       const char* why) {
    const auto hosted = m_hostedTunnels.find(stream);
    if (hosted == m_hostedTunnels.end()) return;
    m_thread.PostAfter(milliseconds, [this, stream, serial = hosted->second.serial, unlessJoining, why] {
        const auto still = m_hostedTunnels.find(stream);
        if (still == m_hostedTunnels.end() || still->second.serial != serial) return;
        if (unlessJoining && (still->second.joinRequested || still->second.admitted)) return;
        const auto target = m_tunnelTargets.find(stream);
        Log("The tunnel from %s ends: %s", target == m_tunnelTargets.end() ? "?" : target->second.Str().c_str(), why);
        stream->Close();
    });
}

void XmppHandler::WatchForJoinRequest(talk_base::StreamInterface* stream) {
    const auto hosted = m_hostedTunnels.find(stream);
    if (hosted == m_hostedTunnels.end() || std::exchange(hosted->second.watched, true)) return;
    EndHostedTunnelLater(stream, JOIN_REQUEST_WAIT_MS, true, "it carried no join request in time");
}

void XmppHandler::NoteControlSent(talk_base::StreamInterface* stream, const DP_Packet& packet) {
    const auto hosted = m_hostedTunnels.find(stream);
    if (hosted == m_hostedTunnels.end() || packet.Size() < 2) return;
    const uint16_t type = ByteReader(packet.Data()).Read<uint16_t>();
    if (type == DPWrapper::ACCEPTED) hosted->second.admitted = true;
    const bool refusal =
        type == DPWrapper::BAD_PASSWORD || type == DPWrapper::ROOM_FULL || type == DPWrapper::JOIN_ERROR;
    if (refusal && !std::exchange(hosted->second.refused, true)) {
        hosted->second.admitted = false;
        EndHostedTunnelLater(stream, REFUSED_LINGER_MS, false, "its peer was refused");
    }
}

void XmppHandler::WatchTunnel(talk_base::StreamInterface* stream, const buzz::Jid& remote) {
    m_tunnelTargets[stream] = remote;
    stream->SignalEvent = [this](talk_base::StreamInterface* s, int events, int error) {
        OnStreamEvent(s, events, error);
    };
}

// ---- The room list

bool XmppHandler::VersionMatches(const std::string& version, const std::string& node) {
    const size_t lastDash = node.rfind('-');
    const std::string cut = lastDash == std::string::npos ? node : node.substr(0, lastDash);
    return FirstPart(node) == FirstPart(version) && AfterLastDash(cut) == AfterLastDash(version);
}

void XmppHandler::RefreshRooms() {
    const std::string version = m_provider->Version();
    m_thread.Post([this, version] {
        buzz::XmppPump& pump = m_thread.pump();
        const buzz::Jid service(m_settings.conference);
        if (!service.IsValid()) return;
        m_listedVersion = version;
        auto task = std::make_unique<buzz::MucRoomsLookupTask>(pump, service);
        task->SignalRoom = [this](buzz::MucRoomsLookupTask* lookup, const buzz::MucRoomsInfo& room) {
            GotRoom(lookup, room);
        };
        pump.AddTask(std::move(task));
    });
}

void XmppHandler::GotRoom(buzz::MucRoomsLookupTask*, const buzz::MucRoomsInfo& room) {
    if (!VersionMatches(m_listedVersion, room.jid.node())) return;
    auto message = std::make_unique<RoomDataMessage>();
    message->room = room;
    PostToMain(MSG_ROOM_DATA, std::move(message));
}

void XmppHandler::RequestRoomDetails(const buzz::Jid& room) {
    m_thread.Post([this, room] {
        buzz::XmppPump& pump = m_thread.pump();
        auto task = std::make_unique<buzz::MucRoomDiscoveryTask>(pump, room);
        task->SignalResult = [this](buzz::MucRoomDiscoveryTask* done, bool exists, const std::string& name,
                                    const std::vector<std::string>& features,
                                    const std::map<std::string, std::string>& info) {
            GotRoomDetails(done, exists, name, features, info);
        };
        pump.AddTask(std::move(task));
    });
}

void XmppHandler::GotRoomDetails(buzz::MucRoomDiscoveryTask* task, bool, const std::string&,
                                 const std::vector<std::string>& features,
                                 const std::map<std::string, std::string>& info) {
    auto message = std::make_unique<RoomDetailsMessage>();
    message->room = task->room();
    if (const auto description = info.find("muc#roominfo_description"); description != info.end()) {
        message->description = description->second;
    }
    if (const auto occupants = info.find("muc#roominfo_occupants"); occupants != info.end()) {
        message->occupants = static_cast<int32_t>(std::strtol(occupants->second.c_str(), nullptr, 10));
    }
    message->password_protected = std::ranges::find(features, "muc_passwordprotected") != features.end();
    PostToMain(MSG_ROOM_DETAILS, std::move(message));
}

// ---- The main thread

std::string XmppHandler::OwnAddress() {
    const std::lock_guard guard(m_mainLock);
    return m_ownAddress;
}

void XmppHandler::Pump() {
    std::deque<Posted> posted;
    {
        const std::lock_guard guard(m_mainLock);
        posted.swap(m_toMain);
    }
    for (Posted& entry : posted) {
        switch (entry.id) {
            case MSG_ROOM_DATA: m_provider->AddRoom(static_cast<RoomDataMessage&>(*entry.message).room); break;
            case MSG_ROOM_DETAILS: {
                const auto& details = static_cast<RoomDetailsMessage&>(*entry.message);
                const std::string key = details.room.Str();
                if (const int32_t index = session_list::IndexOfJid(key); index != 0) {
                    session_list::SetText(index, "description", details.description);
                    session_list::SetNumber(index, "players", details.occupants);
                    int32_t flags = session_list::Number(index, "flags");
                    if (details.password_protected) flags |= static_cast<int32_t>(DPWrapper::PASSWORD_FLAG);
                    session_list::SetNumber(index, "flags", flags);
                    session_list::SetText(index, "sessionIDString", key);
                }
                LuaCall("connectionBuildGameList");
                break;
            }
            case MSG_PEER_DISCONNECT:
                m_provider->DisconnectPeer(static_cast<PeerDisconnectMessage&>(*entry.message).peer);
                break;
            case MSG_PEER_ROOM_SIZE: {
                const auto& size = static_cast<PeerRoomSizeMessage&>(*entry.message);
                m_provider->SetRoomMemberCount(size.room, size.count);
                break;
            }
        }
    }
}
