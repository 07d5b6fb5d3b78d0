// The lobby provider: sessions are chat rooms of an online lobby, and every client reaches the host through a tunnel.
// The XMPP thread owns the client and the tunnels; the main thread sees the provider interface and a queue of events.
#pragma once

#include <SDL_atomic.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "net/lobby/jid.h"
#include "net/lobby/lobby_settings.h"
#include "net/lobby/tunnel.h"
#include "net/transport/dp_provider.h"

class XmppHandler;
namespace buzz {
class XmppThread;
struct MucRoomsInfo;
}  // namespace buzz
// One tunnel to a remote player: four queues that the main thread and the XMPP thread share, each under its lock.
class DPPeerJingle : public IDPPeer {
public:
    DPPeerJingle(talk_base::StreamInterface* stream, const buzz::Jid& remote, buzz::XmppThread* thread)
        : m_stream(stream),
          m_handle(stream ? stream->Handle() : talk_base::StreamHandle()),
          m_thread(thread),
          m_remote(remote) {}
    ~DPPeerJingle() override;

    // ---- Main thread
    int Send(std::unique_ptr<DP_Packet> packet, int channel) override;
    DP_Packet* GetFrontPacket() override;
    uint32_t HasData() const override;
    std::unique_ptr<DP_Packet> GetFrontControlPacket();
    bool HasControlData() const;
    // Takes out the packet that GetFrontPacket showed.
    std::unique_ptr<DP_Packet> PopFrontPacket();
    void Disconnect() override;
    int GetAddress(char* buffer, uint32_t size) const override;
    // The occupant of the room at the other end.
    std::string Origin() const override { return m_remote.Str(); }
    void Connect(const char*) {}

    // ---- XMPP thread
    void PushIncomingPacket(std::unique_ptr<DP_Packet> packet, bool control);
    void PushIncomingPacket(const uint8_t* bytes, uint32_t length, bool control);
    std::unique_ptr<DP_Packet> GetFrontOutgoingControlPacket();
    std::unique_ptr<DP_Packet> GetFrontOutgoingGamePacket();
    bool HasOutgoingControlPacket() const;
    bool HasOutgoingGamePacket() const;

    const buzz::Jid& remote() const { return m_remote; }
    talk_base::StreamInterface* stream() const { return m_stream; }
    const talk_base::StreamHandle& Handle() const { return m_handle; }
    uint32_t SentCount() const { return m_sentCount; }
    uint32_t ReceivedCount() const { return m_receivedCount; }

    // The frame being read, on the XMPP thread alone.
    std::unique_ptr<DP_Packet> m_partial;
    int32_t m_partialControl = 0;
    uint8_t m_header[8] = {};
    int32_t m_headerRead = 0;
    // A join request has come through the tunnel; XMPP thread.
    bool m_joinRequested = false;

private:
    using Queue = std::deque<std::unique_ptr<DP_Packet>>;
    enum QueueIndex { OUTGOING_CONTROL, OUTGOING_GAME, INCOMING_CONTROL, INCOMING_GAME, QUEUES };

    std::unique_ptr<DP_Packet> PopFront(QueueIndex index);
    bool IsEmpty(QueueIndex index) const;

    std::atomic<uint32_t> m_sentCount = 0;
    std::atomic<uint32_t> m_receivedCount = 0;
    Queue m_queues[QUEUES];
    // Only a name on the main thread: the stream may be gone while the peer waits for its disconnect to be read. The
    // handle reaches it while it exists.
    talk_base::StreamInterface* m_stream = nullptr;
    talk_base::StreamHandle m_handle;
    buzz::XmppThread* m_thread = nullptr;
    buzz::Jid m_remote;
    mutable SDL_SpinLock m_locks[QUEUES] = {};
};

class DPProviderJingle : public IDPProvider {
public:
    static constexpr uint32_t REFRESH_PERIOD_MS = 5000;
    static constexpr uint32_t ROOM_FORGOTTEN_MS = 15000;
    // Nick collisions past this many end the join.
    static constexpr int MAX_NICK_RETRIES = 3;
    // The longest that Close waits for the server to hear of it.
    static constexpr uint32_t CLOSE_WAIT_MS = 3000;
    // The longest that hosting waits for the room's first configuration to be answered: a little more than the
    // request's own time-out.
    static constexpr uint32_t HOSTING_WAIT_MS = 16000;

    DPProviderJingle();
    explicit DPProviderJingle(const LobbySettings& settings);
    ~DPProviderJingle() override;

    void Connect(int session, const char* name) override;
    bool IsConnected() const override { return m_connected; }
    bool Listen(int session, const char* name) override;
    bool Pump(DP_Event& event) override;
    void Close() override;
    void RequestSessionDetails(int session) override;
    void AllowJoin(bool allow) override;
    void SetVersion(const char* version) override;
    bool IsBackendConnected() const override { return m_backendConnected; }

    // ---- For the lobby handler and the tunnels
    void AddRoom(const buzz::MucRoomsInfo& room);
    void SetRoomMemberCount(const buzz::Jid& room, int32_t count);
    void OnNicknameCollision();
    void OnInvalidPassword() { QueueRefusal(7); }
    void OnRoomFull() { QueueRefusal(8); }
    void OnJoinError() { QueueRefusal(9); }
    DPPeerJingle* AddPeer(talk_base::StreamInterface* stream, const buzz::Jid& remote, buzz::XmppThread* thread);
    void DisconnectPeer(IDPPeer* peer);
    // The stream has closed: its peer's disconnect is queued and the peer leaves both maps. XMPP thread.
    void StreamClosed(talk_base::StreamInterface* stream);
    // Peers that still exist, in the maps or waiting for their disconnect to be read, and those read and not yet freed.
    size_t PeerCount() const;
    // How many more players the hosted session takes, as the main thread last saw it.
    static int32_t FreePlaces(int32_t session);
    DPPeerJingle* GetPeer(talk_base::StreamInterface* stream);
    IDPPeer* GetPeer(const buzz::Jid& address);
    bool ShouldRefreshRooms() const;
    void SetConnected(bool connected) { m_connected = connected; }
    void SetBackendConnected(bool connected) { m_backendConnected = connected; }

    XmppHandler& Handler() { return *m_handler; }
    const std::string& Nick() const { return m_nick; }
    const std::string& Version() const { return m_version; }
    static std::string RandomNick();
    // The node's text before its first 'v', less the one character before it.
    static std::string VersionOfNode(const std::string& node);

private:
    void QueueEvent(std::unique_ptr<DP_Event> event);
    void QueueRefusal(uint16_t type);
    void DeliverPeerPackets();
    // Under the provider lock: what the peer received goes to the transport, then its disconnect.
    void EndPeerLocked(DPPeerJingle* peer);
    // Under the provider lock: the peer of a disconnect just handed out may be freed at the next Pump.
    void RetireLocked(const IDPPeer* peer);

    std::unique_ptr<XmppHandler> m_handler;
    // The provider lock: the event queue and both peer maps.
    mutable SDL_SpinLock m_lock = 0;
    std::map<talk_base::StreamInterface*, DPPeerJingle*> m_peersByStream;
    std::map<buzz::Jid, DPPeerJingle*> m_peersByAddress;
    // Every peer is freed: it lives in the maps, then waits for its disconnect to be read by the transport, then for
    // the next Pump, by which time nothing that the transport or a message holds can name it.
    std::deque<std::unique_ptr<DPPeerJingle>> m_peers;
    std::deque<std::unique_ptr<DPPeerJingle>> m_ending;
    std::deque<std::unique_ptr<DPPeerJingle>> m_retired;
    int32_t m_session = -1;
    std::string m_nick;
    std::string m_version;
    std::atomic<bool> m_connected = false;
    std::atomic<bool> m_joinStarted = false;
    std::atomic<bool> m_backendConnected = false;
    std::deque<std::unique_ptr<DP_Event>> m_events;
    uint32_t m_nextRefresh = 0;
    // What the nick retries need, kept from the start of the join.
    buzz::Jid m_joinRoom;
    std::string m_joinPassword;
    int m_nickRetries = 0;
};
