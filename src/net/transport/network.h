// The multiplayer session: the choice of a provider and of a session, hosting and joining, six player slots, and the
// sending and fetching of messages, whatever provider carries them. Without a session it is only asked whether there
// is one.
//
// A message is a block of bytes. One that begins with 0xFF is typed: its type letter and subtype follow, then its
// payload. Any other is a line of chat.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "net/transport/dp_wrapper.h"
#include "net/transport/network_hooks.h"
#include "net/transport/network_window.h"

class CNetwork {
public:
    static constexpr int MAX_PLAYERS = 6;
    static constexpr int MAX_SERVICE_PROVIDERS = 4;
    static constexpr int32_t DIRECTPLAY_PORT_DEFAULT = 47630;

    // Service-provider types.
    static constexpr int SERV_PROV_JINGLE = 1;
    static constexpr int SERV_PROV_GAMEKIT = 2;
    static constexpr int SERV_PROV_TCP_IP = 8;

    static constexpr uint32_t SEND_ALL_PLAYERS = 0x100;
    static constexpr uint32_t SEND_GUARANTEED = 0x200;
    static constexpr uint32_t SEND_JOINING_PLAYERS = 0x800;

    // A typed message begins with a mark, its type letter and its subtype. Any other is a line of chat.
    static constexpr uint8_t SPEC_MSG_FLAG_ENABLED = 0xFF;
    static constexpr size_t SPEC_MSG_FLAG = 0;
    static constexpr size_t SPEC_MSG_TYPE = 1;
    static constexpr size_t SPEC_MSG_SUBTYPE = 2;
    static constexpr size_t SPEC_MSG_HEADER_LENGTH = 3;

    static constexpr uint32_t MINIMAL_PACKET_SIZE = 128;

    // Results of creating a player and of joining.
    enum : int {
        ERROR_NONE = 0,
        ERROR_PLAYEREXISTS = 1,
        ERROR_CANNOTCREATEPLAYER = 2,
        ERROR_CANNOTCONNECT = 3,
        ERROR_INVALIDPASSWORD = 4,
        ERROR_CONNECTING = 5,  // still connecting: ask again
        ERROR_ROOMFULL = 6,
        ERROR_GENERIC = 7,
    };

    // Bits of a hosted session's flags.
    static constexpr int32_t SESSION_FLAG_PASSWORD = 2;

    // The sender of a notice of the local system, and the number of its queue.
    static constexpr int32_t SYSTEM_SENDER = -2;

    // One player slot.
    struct Player {
        int32_t m_nPlayerID = 0;  // 0: the slot is empty
        CString m_sPlayerName;
        bool m_bPlayerVisible = false;  // has finished joining
        bool m_bPlayerSeen = false;     // while the slots are matched to the transport's players
    };

    // The hooks stay the application's for as long as the session object lives.
    explicit CNetwork(NetworkHooks& hooks);
    ~CNetwork();
    CNetwork(const CNetwork&) = delete;
    CNetwork& operator=(const CNetwork&) = delete;

    // ---- Providers

    bool EnumerateServiceProviders();
    bool GetServiceProviderType(int index, int& type) const;
    bool SelectServiceProvider(int index);
    void UnselectServiceProvider();
    bool InitializeConnectionToServiceProvider(bool hosting);
    bool CheckForServiceProviderConnection() const;
    void RemoveInitializeConnection() {}

    // ---- Sessions

    // Sessions are indexes into the Lua table `mp_sessions`.
    bool SelectSession(int index);
    void UnselectSession();
    void RequestSessionDetails(int index);
    bool GetPasswordRequiredForSelectedSession() const;
    void SetMaxPlayers(int count);
    // Whether sessions may be hosted and joined directly, and through the lobby.
    void SetApplicationOptions(bool direct, bool lobby);
    void SetJoinEnabled(bool enabled) { m_bJoinEnabled = enabled; }
    void SetInSessionOptions();

    bool HostNewSession();
    // Called once a frame while it answers false with ERROR_CONNECTING.
    bool JoinSelectedSession(int& error);
    // Unless `silent`, the application hears of it first.
    void CloseSession(bool silent);
    void OnOpenSession();
    void OnCloseSession();

    // ---- Players

    bool CreatePlayer(int& error);
    // Mode 0 empties the slots first; mode 1 removes the players that the transport no longer has.
    void EnumeratePlayers(int mode);
    bool AddPlayerToList(int32_t id, const CString& name, bool host, bool visible);
    bool RemovePlayerFromList(int32_t id, bool silent);
    bool KickPlayer(int32_t id, bool silent);
    // Lets the players who have joined since the last call be seen by the others; true when there was one.
    bool MakePlayersVisible();

    // Slots count only while visible, unless the lookup says otherwise. 0, an empty name or -1 when none.
    int32_t GetPlayerID(int slot) const;
    int32_t GetRawPlayerID(int slot) const;
    CString GetPlayerName(int slot) const;
    CString GetRawPlayerName(int slot) const;
    CString GetHostPlayerName() const;
    CString GetHostName() const { return GetHostPlayerName(); }
    int FindPlayerNumberByName(const CString& name) const;
    int32_t FindPlayerIDByName(const CString& name, bool includeJoining) const;
    int FindPlayerLocationByID(int32_t playerId, bool includeJoining) const;
    int FindPlayerLocationByName(const CString& name, bool includeJoining) const;

    // ---- Messages

    // Queues the message for the next pump; false when there is nobody to send it to.
    bool SendMessage(const CString& playerName, uint32_t flags, ByteSpan data);
    // Typed messages always go guaranteed.
    bool SendSpecificMessage(const CString& playerName, uint32_t flags, uint8_t type, uint8_t subtype,
                             ByteSpan payload);
    bool PeekMessage() const;
    // The next message of the system's queue, then of slots 0 to 5 in order. `fromSlot` is -1 for the system.
    std::optional<Bytes> FetchMessage(int& fromSlot, int& toSlot);
    bool PeekSpecificMessage(const CString& from, uint8_t type, uint8_t subtype) const;
    std::optional<Bytes> FetchSpecificMessage(const CString& from, uint8_t type, uint8_t subtype);

    // Sends what is queued and takes in what has come. Call it every frame, and while waiting for an answer.
    void ThreadLoop();

    // ---- State

    // Copies of the program meet only in sessions of their own application, as the start screen gives it.
    std::array<uint8_t, 16> m_applicationGuid = {};
    bool m_bApplicationGuidSet = false;

    bool m_bServiceProvidersEnumerated = false;
    bool m_bServiceProviderSelected = false;
    int32_t m_nServiceProvider = -1;
    int32_t m_nServiceProviders = 0;
    std::array<CString, MAX_SERVICE_PROVIDERS> m_sServiceProviderName;
    std::array<DP_ProviderID, MAX_SERVICE_PROVIDERS> m_nServiceProviderID = {};
    bool m_bConnectionInitialized = false;

    CString m_sJoinAddress;
    CString m_sVersionText;
    bool m_bSessionSelected = false;
    int32_t m_nSession = -1;
    bool m_bSessionNameSet = false;
    CString m_sSessionName;
    CString m_sSessionDescription;
    bool m_bSessionPasswordSet = false;
    CString m_sSessionPassword;

    bool m_bJoinEnabled = true;
    bool m_bSessionOpen = false;
    bool m_bIsHost = false;

    DPWrapper m_transport;

    int32_t m_nMaxPlayers = MAX_PLAYERS;
    bool m_bMaxPlayersSet = false;
    int32_t m_nSessionFlags = 0;
    CString m_sSessionOpenText;
    CString m_sKickText;
    CString m_sSessionThirdText;

    bool m_bPlayerNameSet = false;
    bool m_bPlayerCreated = false;
    int32_t m_nLocalPlayerID = 0;
    CString m_sLocalPlayerName;

    int32_t m_nPlayerSlots = 0;
    std::array<Player, MAX_PLAYERS> m_players;
    int32_t m_nLocalPlayerSlot = -1;
    int32_t m_nHostPlayerSlot = -1;

    std::array<CNetworkWindow, MAX_PLAYERS> m_window;
    CNetworkWindow m_systemWindow;

    NetworkHooks& Hooks() const { return m_hooks; }

private:
    // What the transport's listings call back with.
    bool CNetworkEnumServiceProvidersCallback(DP_ProviderID id, std::string_view name, std::string_view description);
    bool CNetworkEnumPlayersCallback(int32_t id, int, const char* name, uint32_t flags);

    int32_t HostedSessionFlags() const;
    void PutTypedPasswordIntoSession() const;
    void ReceivePackets();
    void CheckSessionSize();
    void EmptySlot(int slot);

    NetworkHooks& m_hooks;
    Bytes m_receiveBuffer;
    // The transport's list as the slots last matched it, both empty at first; none forces a match at the next pump.
    std::optional<uint32_t> m_listedPlayerListVersion = 0;
};
