// The session transport: the players of a session and their ids, the join handshake and the player lists as control
// packets, and game packets carried between the players through the host. It sits between the session object and one
// service provider, and knows nothing of the game.
//
// Control packets travel on channel 1 and begin with their 16-bit type. Game packets travel on channel 0: the sender's
// id, the receiver's id, then the message.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "net/transport/dp_provider.h"

// One player of the session.
struct DP_Player {
    static constexpr uint32_t HOST_FLAG = 1;

    int32_t id = 0;
    CString name;  // at most 31 characters; empty until the player's name is known
    CString address;
    uint32_t flags = 0;
    // On the host, the player's own connection (none for the host's player); on a client, the host.
    IDPPeer* peer = nullptr;
    const void* data = nullptr;
};

// The record that the join request, the player information and the player update carry.
struct DP_PlayerRecord {
    static constexpr size_t TEXT_SIZE = 64;

    int32_t id = 0;
    std::array<char, TEXT_SIZE> name = {};
    std::array<char, TEXT_SIZE> text = {};
    uint32_t flags = 0;

    static void Fields(auto& io, auto& self) { io(self.id, self.name, self.text, self.flags); }

    // At most the field's 64 bytes; a text that fills them has no terminator.
    static void Put(std::array<char, TEXT_SIZE>& field, std::string_view text) {
        field = {};
        text.substr(0, TEXT_SIZE).copy(field.data(), TEXT_SIZE);
    }
};

class DPWrapper {
public:
    enum ControlType : uint16_t {
        SESSION_DATA = 1,
        JOIN_REQUEST = 2,
        PLAYER_INFORMATION = 3,
        PLAYER_UPDATE = 4,
        OWN_ID = 5,
        ACCEPTED = 6,
        BAD_PASSWORD = 7,
        ROOM_FULL = 8,
        JOIN_ERROR = 9,
        PLAYER_DESTROYED = 10,
    };

    enum State : int32_t {
        IDLE = 0,
        DISCONNECTED = 1,
        CONNECTING = 2,
        JOIN_REQUESTED = 3,
        STATE_ACCEPTED = 4,
        STATE_BAD_PASSWORD = 5,
        STATE_ROOM_FULL = 6,
        STATE_JOIN_ERROR = 7,
    };

    // Results of Open, InitializeConnection and CreatePlayer besides 1.
    static constexpr int RESULT_OK = 1;
    static constexpr int RESULT_NO_CONNECTION = -4;
    static constexpr int RESULT_JOIN_ERROR = -5;
    static constexpr int RESULT_BAD_PASSWORD = -7;
    static constexpr int RESULT_PENDING = -8;
    static constexpr int RESULT_ROOM_FULL = -10;
    static constexpr int RESULT_EMPTY = -9;
    static constexpr int RESULT_TOO_SMALL = -2;

    static constexpr uint32_t GAME_PACKET_HEADER = 8;
    static constexpr size_t NAME_LENGTH = 31;
    // The join-closed bits that SetFlags adds to a session's flags, and the one of them that the provider hears of.
    static constexpr uint32_t JOIN_CLOSED_FLAGS = 0x60;
    static constexpr uint32_t JOIN_CLOSED_FLAG = 0x20;
    static constexpr uint32_t PASSWORD_FLAG = 2;
    // How long a joining player waits for the host to answer its join request.
    static constexpr uint32_t JOIN_ANSWER_TIMEOUT_MS = 10000;
    // After a refused password, the next join request from the same origin waits: a second, then twice as long after
    // each refusal, up to a limit below the joining player's own wait, so that its answer still reaches it. What is
    // known of an origin is forgotten once it has been quiet a while, or when it gets in.
    static constexpr uint32_t REFUSAL_FIRST_WAIT_MS = 1000;
    static constexpr uint32_t REFUSAL_LONGEST_WAIT_MS = 8000;
    static constexpr uint32_t REFUSAL_MEMORY_MS = 10 * 60 * 1000;
    static constexpr size_t REFUSED_ORIGINS_KEPT = 256;
    // How long the next join request from an origin refused that many times waits, from the last refusal.
    static uint32_t RefusalWait(uint32_t refusals);

    DPWrapper();
    ~DPWrapper();
    DPWrapper(const DPWrapper&) = delete;
    DPWrapper& operator=(const DPWrapper&) = delete;

    // ---- Set-up

    void SetProvider(DP_ProviderID id);
    // A provider of the caller's own making, such as the in-process pair; it counts as `id`.
    void UseProvider(std::unique_ptr<IDPProvider> provider, DP_ProviderID id);
    IDPProvider* GetProvider() const { return m_provider.get(); }
    using EnumConnectionsCallback =
        std::function<bool(DP_ProviderID, std::string_view name, std::string_view description)>;
    int EnumConnections(const EnumConnectionsCallback& callback, uint32_t flags = 0) const;
    int InitializeConnection(int session, const char* version, uint32_t flags);
    int Open(int session, uint32_t flags, const char* name);
    int Close();
    int CloseSession() { return Close(); }
    bool IsConnected() const;
    void RequestSessionDetails(int session);
    void SetFlags(uint32_t session, uint32_t flags);

    // ---- Players

    int CreatePlayer(int32_t* id, const char* name, IDPPeer* peer, const void* data, uint32_t flags);
    int DestroyPlayer(int32_t id);
    void DestroyPlayers();
    using EnumPlayersCallback = std::function<bool(int32_t id, int, const char* name, uint32_t flags)>;
    int EnumPlayers(const EnumPlayersCallback& callback, uint32_t flags = 0) const;
    DP_Player* GetPlayer(int32_t id) const;
    DP_Player* GetPlayer(const IDPPeer* peer) const;
    int AddPlayer(int32_t id, const char* name, const char* address, uint32_t flags, IDPPeer* peer);
    const std::vector<std::unique_ptr<DP_Player>>& Players() const { return m_players; }
    // Grows with every change of the player list, so that a leave and a join in one frame are noticed.
    uint32_t PlayerListVersion() const { return m_playerListVersion; }
    // The ids of the players who have left since the last call, in the order they left.
    std::vector<int32_t> TakeDepartures() { return std::exchange(m_departures, {}); }

    // ---- Packets

    int Send(int32_t from, int32_t to, uint32_t flags, ByteSpan data);
    // The head of the incoming queue. `*size` gives the buffer's size and takes the payload's.
    int Receive(int32_t* from, int32_t* to, int, uint8_t* buffer, uint32_t* size);
    size_t IncomingCount() const { return m_incoming.size(); }
    static std::unique_ptr<DP_Packet> build_packet(uint16_t type, ByteSpan data, uint32_t flags);
    static std::unique_ptr<DP_Packet> build_peer_packet(int32_t from, int32_t to, ByteSpan data, uint32_t flags);
    void SendAllPlayers(IDPPeer* peer, uint32_t flags);
    void SendUpdatedSession(IDPPeer* peer);

    // ---- Events

    bool PumpEvents();
    void HandleEvent(DP_Event& event);

    static std::unique_ptr<DP_Event> CreateConnectEvent(IDPPeer* peer);
    static std::unique_ptr<DP_Event> CreateDisconnectEvent(IDPPeer* peer);
    static std::unique_ptr<DP_Event> CreatePacketEvent(IDPPeer* peer, char channel, std::unique_ptr<DP_Packet> packet);
    static std::unique_ptr<DP_Event> CreatePacketEvent(IDPPeer* peer, char channel, const uint8_t* bytes, uint32_t size,
                                                       uint32_t flags);

    // ---- State, read by the session object and the tests

    int32_t GetState() const { return m_state; }
    bool IsHosting() const { return m_hosting; }
    // A join that the host answered with a refusal, or that failed; the provider may still hold its connection.
    bool JoinRefused() const { return m_state >= STATE_BAD_PASSWORD; }
    int32_t GetSession() const { return m_session; }
    int32_t GetOwnId() const { return m_ownId; }
    int32_t GetLocalId() const { return m_localId; }
    IDPPeer* GetServerPeer() const { return m_serverPeer; }

private:
    void OnIncomingClientConnection(DP_Event& event);
    void OnClientConnectionComplete(DP_Event& event);
    void OnLostConnectionToClient(DP_Event& event);
    void OnLostConnectionToServer(DP_Event& event);
    void HandleGamePacket(DP_Event& event);
    void HandlePacket(DP_Event& event);
    void HandleHostPacket(DP_Event& event, uint16_t type, ByteReader& body);
    void HandleClientPacket(DP_Event& event, uint16_t type, ByteReader& body);
    void OnAcceptClientConnection(DP_Event& event);
    void OnRejectClientConnection(DP_Event& event, ControlType refusal);
    // The host's answer to a join request, now or, for an origin that was refused a password lately, once its wait
    // has passed.
    void OnJoinRequest(DP_Event& event, const DP_PlayerRecord& record);
    void AnswerJoinRequest(IDPPeer* peer, const std::string& origin, const DP_PlayerRecord& record);
    void AnswerHeldJoinRequests();
    bool IsWaiting(const std::string& origin) const;
    void OnPlayerInformation(DP_Event& event, const DP_PlayerRecord& record);
    void OnPlayerUpdate(DP_Event& event, const DP_PlayerRecord& record);

    void SendControl(IDPPeer* peer, ControlType type, ByteSpan body = {});
    void SendJoinRequest(IDPPeer* peer);
    bool CanSendJoinRequest() const;
    void CheckJoinAnswerTime();
    int32_t SmallestFreeId() const;
    void SetPlayerCount();
    void PlayerListChanged() { ++m_playerListVersion; }
    void DropProvider();

    std::vector<std::unique_ptr<DP_Player>> m_players;
    std::deque<std::unique_ptr<DP_Packet>> m_incoming;
    int32_t m_session = -1;
    std::unique_ptr<IDPProvider> m_provider;
    IDPPeer* m_serverPeer = nullptr;
    // On a client, the remote end of its connect event: the only peer whose control packets it obeys.
    IDPPeer* m_hostPeer = nullptr;
    int32_t m_state = IDLE;
    bool m_hosting = false;
    int32_t m_ownId = 0;
    DP_ProviderID m_providerNumber = DP_PROVIDER_NONE;
    int32_t m_localId = -1;
    uint32_t m_joinRequestedAt = 0;
    uint32_t m_playerListVersion = 0;
    std::vector<int32_t> m_departures;
    // A client's lost connection that came behind packets not yet received: it is taken in the next pump, so that
    // the host's last words (a kick's notice) are read first.
    bool m_bConnectionLossHeld = false;

    // On a host: the origins whose passwords were refused, and the join requests held back from them.
    struct RefusedOrigin {
        uint32_t refusals = 0;
        uint32_t lastRefusal = 0;
    };
    std::map<std::string, RefusedOrigin> m_refusedOrigins;
    struct HeldJoinRequest {
        IDPPeer* peer = nullptr;
        std::string origin;
        DP_PlayerRecord record;
    };
    std::deque<HeldJoinRequest> m_heldJoinRequests;
};
