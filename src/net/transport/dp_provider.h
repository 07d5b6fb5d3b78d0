// What the session transport asks of a service provider: a provider moves blocks of bytes to and from remote ends on
// two channels, and reports what happened as events. It knows nothing of players or of the game.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "foundation/bytes.h"

enum DP_ProviderID : int32_t {
    DP_PROVIDER_NONE = 0,
    DP_PROVIDER_ENET = 1,
    DP_PROVIDER_JINGLE = 2,
    // Has a name in the list, and no provider behind it.
    DP_PROVIDER_GAMEKIT = 3,
};

// The channels of every connection.
constexpr uint8_t DP_CHANNEL_GAME = 0;
constexpr uint8_t DP_CHANNEL_CONTROL = 1;

// One block of bytes on its way to or from a remote end. `flags` holds the send flags of the message it carries; of
// those only the guaranteed bit means anything to a provider.
class DP_Packet {
public:
    static constexpr uint32_t GUARANTEED = 0x200;

    // With `bytes`, the packet is complete; without, it is `size` bytes to be filled by Append.
    DP_Packet(const uint8_t* bytes, uint32_t size, uint32_t flags);
    DP_Packet(ByteSpan bytes, uint32_t flags) : DP_Packet(bytes.data(), static_cast<uint32_t>(bytes.size()), flags) {}

    // False, copying nothing, for no bytes or for more than fit.
    bool Append(const uint8_t* bytes, uint32_t count);
    bool Complete() const { return m_filled == Size(); }
    uint32_t BytesRemaining() const { return Size() - m_filled; }

    uint32_t Size() const { return static_cast<uint32_t>(m_data.size()); }
    ByteSpan Data() const { return m_data; }
    uint8_t* MutableData() { return m_data.data(); }
    uint32_t Filled() const { return m_filled; }

    uint32_t m_flags = 0;

private:
    Bytes m_data;
    uint32_t m_filled = 0;
};

class IDPPeer;

// One thing that happened at a provider. The packet of a received event belongs to whoever took the event.
struct DP_Event {
    enum Type : int32_t { NONE = 0, CONNECT = 1, DISCONNECT = 2, PACKET = 3 };

    Type type = NONE;
    IDPPeer* peer = nullptr;  // none for some of the lobby's control packets, and for a connection that failed
    uint8_t channel = DP_CHANNEL_CONTROL;
    uint32_t data = 0;  // the provider's own word; the transport never reads it
    std::unique_ptr<DP_Packet> packet;
};

// The remote end of one connection. The provider that made it keeps it alive until the transport has handled the
// disconnect event that names it.
class IDPPeer {
public:
    virtual ~IDPPeer() = default;

    // Queues the packet to the remote end; the peer owns it from now on, and drops it when it cannot send. Negative
    // when it was refused.
    virtual int Send(std::unique_ptr<DP_Packet> packet, int channel) = 0;
    // The provider's own receive queue: its front packet, and that packet's size or 0 when it is empty.
    virtual DP_Packet* GetFrontPacket() = 0;
    virtual uint32_t HasData() const = 0;
    virtual void Disconnect() = 0;
    // The remote address as text, at most `size` bytes with the terminator. Negative when there is none.
    virtual int GetAddress(char* buffer, uint32_t size) const = 0;
    // Who is at the other end, as far as the provider can tell, for holding back one who keeps guessing the
    // password: the remote address without its port, unless the provider knows better.
    virtual std::string Origin() const {
        char address[64] = {};
        return GetAddress(address, sizeof address) == 0 ? std::string(address) : std::string();
    }
};

// A service provider. Every operation runs on the main thread and none of them blocks, but Close.
class IDPProvider {
public:
    virtual ~IDPProvider() = default;

    // Starts joining the session at that index of `mp_sessions`. Success comes later as a connect event from the host,
    // failure as a disconnect event or as a refusal on the control channel.
    virtual void Connect(int session, const char* name) = 0;
    // A connection to a host, or a listening host.
    virtual bool IsConnected() const = 0;
    // Starts hosting the session at that index of `mp_sessions`. False when nothing listens.
    virtual bool Listen(int session, const char* name) = 0;
    // The next event, if there is one; true while more may be waiting.
    virtual bool Pump(DP_Event& event) = 0;
    // Ends the session and drops every remote end.
    virtual void Close() = 0;
    virtual void RequestSessionDetails(int session) = 0;
    // As host: whether connections that arrive from now on are taken.
    virtual void AllowJoin(bool allow) = 0;
    // The game type and version, given before every attempt to host or join.
    virtual void SetVersion(const char* version) = 0;
    // Whatever stands behind the provider is ready.
    virtual bool IsBackendConnected() const = 0;
};

// Peers that their provider no longer knows, kept until the transport has had the event that names them last: a
// provider retires a peer when it reports its disconnect, and frees the retired at its next Pump.
template <class Peer>
class RetiredPeers {
public:
    void Retire(std::unique_ptr<Peer> peer) { m_retired.push_back(std::move(peer)); }
    void FreeRetired() { m_retired.clear(); }

private:
    std::deque<std::unique_ptr<Peer>> m_retired;
};
