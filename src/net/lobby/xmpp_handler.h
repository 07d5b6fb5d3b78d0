// The XMPP side of the lobby provider: the anonymous sign-on, the chat rooms that stand for game sessions, the room
// list, the presence of the occupants, and the tunnels between a host and its players. Everything here runs on the
// XMPP thread but Pump, which hands the main thread what it must know.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/lobby/jid.h"
#include "net/lobby/lobby_settings.h"
#include "net/lobby/muc_tasks.h"
#include "net/lobby/tunnel.h"
#include "net/lobby/xmpp_thread.h"

class DPProviderJingle;
class DP_Packet;
class IDPPeer;

// What the XMPP thread tells the main thread, by message id.
struct LobbyMessage {
    virtual ~LobbyMessage() = default;
};
struct RoomDataMessage : LobbyMessage {
    buzz::MucRoomsInfo room;
};
struct RoomDetailsMessage : LobbyMessage {
    buzz::Jid room;
    std::string description;
    int32_t occupants = 0;
    bool password_protected = false;
};
struct PeerDisconnectMessage : LobbyMessage {
    IDPPeer* peer = nullptr;
};
struct PeerRoomSizeMessage : LobbyMessage {
    int32_t count = 0;
    buzz::Jid room;
};

class XmppHandler {
public:
    enum MessageId : uint32_t {
        MSG_ROOM_DATA = 0,
        MSG_ROOM_DETAILS = 1,
        MSG_PEER_DISCONNECT = 2,
        MSG_PEER_ROOM_SIZE = 3,
    };

    // Where the hosted room stands: it is not hosted until its first configuration is answered.
    enum class RoomSetUp : int32_t { NONE, PENDING, READY, FAILED };

    static constexpr const char* RESOURCE = "dpwrapper";
    static constexpr const char* TUNNEL_DESCRIPTION = "dpwrapper";
    static constexpr int32_t MAX_ROOM_USERS = 6;
    static constexpr uint16_t XMPP_PORT = 5222;
    static constexpr uint16_t RELAY_PORT = 3478;
    // A host's tunnel that has opened and carries no join request this long after ends; so does one whose peer was
    // refused, this long after the refusal went out, so that it arrives first.
    static constexpr uint32_t JOIN_REQUEST_WAIT_MS = 5000;
    static constexpr uint32_t REFUSED_LINGER_MS = 2000;
    // An occupant's agents of ended tunnels that may still be closing when it offers another (or, on a joining
    // player's side, when its owner comes back to the room).
    static constexpr size_t MAX_CLOSING_AN_OCCUPANT = 1;

    XmppHandler();
    ~XmppHandler();
    XmppHandler(const XmppHandler&) = delete;
    XmppHandler& operator=(const XmppHandler&) = delete;

    // ---- For the provider, on the main thread; the work is posted to the XMPP thread.
    void Init(DPProviderJingle* provider, const LobbySettings& settings);
    void CreateRoom(const std::string& name, const std::string& description, const std::string& version,
                    const std::string& password, const std::string& nick);
    void ConfigureRoom();
    void JoinRoom(const buzz::Jid& room, const std::string& nick, const std::string& password);
    void RefreshRooms();
    void RequestRoomDetails(const buzz::Jid& room);
    void SetAllowJoin(bool allow);
    // How many players the hosted session still takes: at most that many tunnels wait for their players. Any thread.
    void SetFreePlaces(int32_t places) { m_freePlaces = places; }
    bool HasRoom() const { return m_hasRoom; }
    // Waits at most that long for the answer to the hosted room's first configuration; true once the room stands as
    // the session asks. A room that is refused, or not answered in time, is left.
    bool WaitForRoom(uint32_t milliseconds);
    // Delivers what the XMPP thread has posted. Main thread.
    void Pump();

    bool IsStarted() const { return m_started; }
    // The tunnels to and from other players; none before sign-on. XMPP thread.
    const cricket::TunnelSessionClient* Tunnels() const { return m_tunnels.get(); }
    int32_t ClientState() const { return m_clientState; }
    // The stream to the server is encrypted: only then may a room password go out.
    bool IsSecured() const { return m_secured; }
    buzz::XmppThread& thread() { return m_thread; }
    // The address that the server gave this login; empty until it has signed on. Any thread.
    std::string OwnAddress();

    // ---- Slots, on the XMPP thread
    void OnStateChange(buzz::XmppEngine::State state);
    void OnSignon();
    void OnIncomingTunnel(cricket::TunnelSessionClient* client, const buzz::Jid& remote, const std::string& description,
                          cricket::TunnelSession* session);
    void OnStatusUpdate(const buzz::MucPresenceStatus& status);
    void OnMucJoined(const buzz::Jid& room);
    void OnMucLeft(const buzz::Jid& room, int32_t code);
    void OnMucStatusUpdate(const buzz::Jid& room, const buzz::MucPresenceStatus& status);
    void GotRoom(buzz::MucRoomsLookupTask* task, const buzz::MucRoomsInfo& room);
    void GotRoomDetails(buzz::MucRoomDiscoveryTask* task, bool exists, const std::string& name,
                        const std::vector<std::string>& features, const std::map<std::string, std::string>& info);
    void OnMucConfig(buzz::MucRoomConfigTask* task);
    void OnMucConfigFailed(buzz::XmlElement* error);
    // Leaves the hosted room: what stays of it is no session.
    void AbandonRoom();
    void SetRoomSetUp(RoomSetUp from, RoomSetUp to);
    // A tunnel to or from `remote`: its events come to OnStreamEvent, and it becomes a peer once it opens.
    void WatchTunnel(talk_base::StreamInterface* stream, const buzz::Jid& remote);
    void OnStreamEvent(talk_base::StreamInterface* stream, int events, int error);
    // Keeps the part of `data` that a write of that result left; false when nothing may be kept, and the stream must
    // end.
    bool HandleLeftover(talk_base::StreamInterface* stream, const uint8_t* data, size_t length, size_t written,
                        talk_base::StreamResult result);
    // The room list's filter: the first and last '-' parts of the version must match the room's node.
    static bool VersionMatches(const std::string& version, const std::string& node);

private:
    struct Posted {
        MessageId id;
        std::unique_ptr<LobbyMessage> message;
    };
    void PostToMain(MessageId id, std::unique_ptr<LobbyMessage> message);
    void SendRoomPresence(const buzz::Jid& to, const std::string& password);
    void StartConfiguration(bool first);
    void WriteFrames(talk_base::StreamInterface* stream);
    bool WritePending(talk_base::StreamInterface* stream);
    bool WriteOrKeep(talk_base::StreamInterface* stream, const uint8_t* data, size_t length);
    void FailStream(talk_base::StreamInterface* stream);
    // The tunnels: ended for one party; on a host, counted while they wait for a player, and watched for their join.
    void EndTunnelsTo(const buzz::Jid& remote);
    int32_t WaitingTunnels() const;
    void WatchForJoinRequest(talk_base::StreamInterface* stream);
    void NoteControlSent(talk_base::StreamInterface* stream, const DP_Packet& packet);
    void EndHostedTunnelLater(talk_base::StreamInterface* stream, uint32_t milliseconds, bool unlessJoining,
                              const char* why);

    std::atomic<int32_t> m_clientState = 0;
    std::atomic<bool> m_started = false;
    std::atomic<bool> m_secured = false;
    std::atomic<bool> m_hasRoom = false;
    // Set on the XMPP thread, waited for on the main thread.
    RoomSetUp m_roomSetUp = RoomSetUp::NONE;
    std::mutex m_roomLock;
    std::condition_variable m_roomAnswered;
    LobbySettings m_settings;
    buzz::Jid m_login;
    buzz::XmppThread m_thread;
    std::unique_ptr<cricket::TunnelSessionClient> m_tunnels;
    buzz::XmppClientSettings m_clientSettings;
    buzz::Status m_ownPresence;
    std::map<buzz::Jid, std::unique_ptr<buzz::Muc>> m_rooms;
    buzz::Jid m_roomJid;
    std::string m_roomName;
    std::string m_roomDescription;
    std::string m_roomPassword;
    bool m_allowJoin = true;
    bool m_isHost = false;
    bool m_signedOn = false;
    // The hosted room's occupants, by their address in the room, with their own addresses where the room shows them.
    std::map<buzz::Jid, buzz::Jid> m_occupants;
    std::map<talk_base::StreamInterface*, buzz::Jid> m_tunnelTargets;
    // What the host knows of each tunnel that it took, until its stream closes. The serial tells a stream from a
    // later one at the same address.
    struct HostedTunnel {
        uint32_t serial = 0;
        bool watched = false;
        bool joinRequested = false;
        bool admitted = false;
        bool refused = false;
    };
    std::map<talk_base::StreamInterface*, HostedTunnel> m_hostedTunnels;
    uint32_t m_nextTunnelSerial = 0;
    std::atomic<int32_t> m_freePlaces = MAX_ROOM_USERS - 1;
    // The provider's version as the last room list was asked for, which the rooms listed must match.
    std::string m_listedVersion;
    // What a stream has not taken yet, in order; the front `sent` bytes have gone out.
    struct PendingOutput {
        std::vector<uint8_t> bytes;
        size_t sent = 0;
    };
    std::map<talk_base::StreamInterface*, PendingOutput> m_pendingOutput;
    DPProviderJingle* m_provider = nullptr;

    std::mutex m_mainLock;
    std::deque<Posted> m_toMain;
    std::string m_ownAddress;
};
