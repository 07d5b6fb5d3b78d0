// A peer of the test's own that speaks the wire form joins a real host and sends it what no honest client would. The
// host's players are the same before and after, and it goes on serving the others.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "foundation/bytes.h"
#include "foundation/random.h"
#include "net/transport/dp_wrapper.h"
#include "session_process.h"
#include "support/environment.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t PORT = 47630;
constexpr int32_t HOST_ID = 1;
constexpr int32_t ANN_ID = 2;

Bytes Record(int32_t id, std::string_view name, std::string_view text, uint32_t flags) {
    DP_PlayerRecord record;
    record.id = id;
    name.copy(record.name.data(), record.name.size() - 1);
    text.copy(record.text.data(), record.text.size() - 1);
    record.flags = flags;
    return EncodeFields(record);
}

Bytes Control(uint16_t type, const Bytes& body = {}) {
    Bytes packet = EncodeFields(type);
    packet.insert(packet.end(), body.begin(), body.end());
    return packet;
}

Bytes Game(int32_t from, int32_t to, std::string_view message) {
    Bytes packet = EncodeFields(from, to);
    packet.insert(packet.end(), message.begin(), message.end());
    return packet;
}

// A bare ENet client.
class ForgingPeer {
public:
    ForgingPeer() { m_host = enet_host_create(nullptr, 1, 2, 0, 0); }
    ~ForgingPeer() {
        if (m_host) enet_host_destroy(m_host);
    }

    bool Connect() {
        ENetAddress address = {};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = PORT;
        m_peer = enet_host_connect(m_host, &address, 2, 0);
        return m_peer && Await([](const ENetEvent& event) { return event.type == ENET_EVENT_TYPE_CONNECT; });
    }

    void Send(uint8_t channel, const Bytes& bytes, bool reliable = true) {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(m_peer, channel, packet) != 0) enet_packet_destroy(packet);
        enet_host_flush(m_host);
    }

    // The body of the first control packet of that type from now on.
    std::optional<Bytes> AwaitControl(uint16_t type) {
        std::optional<Bytes> found;
        Await([&](const ENetEvent& event) {
            if (event.type != ENET_EVENT_TYPE_RECEIVE || event.channelID != 1) return false;
            ByteReader reader({event.packet->data, event.packet->dataLength});
            if (reader.Read<uint16_t>() != type) return false;
            found = ToBytes(reader.ReadBytes(reader.Remaining()));
            return true;
        });
        return found;
    }

    // Until everything sent has been acknowledged, and a little while for the answers.
    bool Drain() {
        const bool drained = Await([&](const ENetEvent&) { return false; },
                                   [&] {
                                       return enet_list_empty(&m_peer->outgoingCommands) &&
                                              enet_list_empty(&m_peer->sentReliableCommands);
                                   });
        Await([](const ENetEvent&) { return false; }, {}, 200);
        return drained;
    }

private:
    // Services the connection until an event is wanted, or until `done` holds.
    bool Await(const std::function<bool(const ENetEvent&)>& wanted, const std::function<bool()>& done = {},
               int milliseconds = 20000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
        ENetEvent event;
        while (Clock::now() < deadline) {
            if (done && done()) return true;
            if (enet_host_service(m_host, &event, 5) <= 0) continue;
            const bool found = wanted(event);
            if (event.packet) enet_packet_destroy(event.packet);
            if (found) return true;
        }
        return false;
    }

    ENetHost* m_host = nullptr;
    ENetPeer* m_peer = nullptr;
};

TEST(ForgedPackets, LeaveTheHostsPlayersAsTheyWere) {
    EnterOwnNetwork();
    ScopedLua lua;
    SessionProcess host;
    ASSERT_EQ(host.Ask("host -"), "ok 1");
    SessionProcess ann;
    ASSERT_EQ(ann.Ask("join Ann - 127.0.0.1"), "ok 2");

    ForgingPeer forger;
    ASSERT_TRUE(forger.Connect());
    forger.Send(1, Control(DPWrapper::JOIN_REQUEST, Record(0, "Game", "", 0)));
    const std::optional<Bytes> accepted = forger.AwaitControl(DPWrapper::ACCEPTED);
    ASSERT_TRUE(accepted);
    const int32_t own = ByteReader(*accepted).Read<int32_t>();
    EXPECT_EQ(own, 3);
    forger.Send(1, Control(DPWrapper::PLAYER_UPDATE, Record(own, "Mallory", "", DP_Player::HOST_FLAG)));
    ASSERT_TRUE(forger.AwaitControl(DPWrapper::OWN_ID));

    const std::string players = "1 Host,2 Ann,3 Mallory";
    ASSERT_EQ(host.Ask("waitslots " + players), players);
    const std::string before = host.Ask("transport");
    EXPECT_EQ(before, "1 Host 1,2 Ann 0,3 Mallory 0 players 3") << "a client cannot claim to be the host";

    // As another player, to a player who is not there, and too short to be a game packet at all.
    forger.Send(0, Game(ANN_ID, HOST_ID,
                        "\xFF"
                        "Pt as Ann"));
    forger.Send(0, Game(own, 9,
                        "\xFF"
                        "Pt to nobody"));
    for (const size_t size : {0, 3, 7}) forger.Send(0, Bytes(size, 0x41));
    // What only the host may say, and what a client may say only of itself.
    forger.Send(1, Control(DPWrapper::PLAYER_DESTROYED, EncodeFields(ANN_ID)));
    forger.Send(1, Control(DPWrapper::PLAYER_DESTROYED, EncodeFields(HOST_ID)));
    forger.Send(1, Control(DPWrapper::PLAYER_INFORMATION, Record(ANN_ID, "Evil", "", DP_Player::HOST_FLAG)));
    forger.Send(1, Control(DPWrapper::SESSION_DATA, Bytes(136, 0)));
    forger.Send(1, Control(DPWrapper::ACCEPTED, EncodeFields(ANN_ID)));
    forger.Send(1, Control(DPWrapper::OWN_ID, EncodeFields(HOST_ID)));
    forger.Send(1, Control(DPWrapper::BAD_PASSWORD));
    forger.Send(1, Control(DPWrapper::JOIN_REQUEST, Record(0, "Game", "", 0)));
    // Cut short, and far longer than any message.
    forger.Send(1, Bytes{4});
    forger.Send(1, Control(DPWrapper::PLAYER_UPDATE, Bytes(50, 'x')));
    forger.Send(1, Control(DPWrapper::PLAYER_DESTROYED, Bytes(3, 0)));
    Bytes huge = Control(DPWrapper::PLAYER_UPDATE, Record(own, "Huge", "", 0));
    huge.resize(1 << 20, 'h');
    forger.Send(1, huge);
    Bytes hugeGame = Game(own, 0, "");
    hugeGame.resize(1 << 20, 'g');
    forger.Send(0, hugeGame);
    // Random frames on both channels, none of which names one of the three requests a client may make.
    SeedRandom(7);
    for (int frame = 0; frame < 300; ++frame) {
        Bytes bytes(static_cast<size_t>(RandMod(300)));
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(Rand());
        const uint8_t channel = static_cast<uint8_t>(frame % 2);
        if (channel == 1 && bytes.size() >= 2) bytes[1] = 0x80;
        forger.Send(channel, bytes, frame % 3 != 0);
    }
    ASSERT_TRUE(forger.Drain());

    EXPECT_EQ(host.Ask("transport"), before);
    EXPECT_EQ(host.Ask("slots"), players);
    EXPECT_EQ(ann.Ask("waitslots " + players), players);
    ASSERT_EQ(ann.Ask("send Host P after"), "ok");
    EXPECT_EQ(host.Ask("fetch 1"), "Ann:after") << "nothing forged was taken as a message";

    // A name that another player holds sends the forger away.
    forger.Send(1, Control(DPWrapper::PLAYER_UPDATE, Record(own, "Ann", "", 0)));
    EXPECT_TRUE(forger.AwaitControl(DPWrapper::JOIN_ERROR));
    EXPECT_EQ(host.Ask("waitslots 1 Host,2 Ann"), "1 Host,2 Ann");
}

}  // namespace
