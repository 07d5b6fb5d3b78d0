// The session transport, the player queues, the packet record and the typed address, each on its own.
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/clock.h"
#include "net/transport/dp_provider_enet.h"
#include "net/transport/dp_provider_pair.h"
#include "session_fixture.h"
#include "session_process.h"
#include "support/damage.h"
#include "support/environment.h"
#include "support/game/transport_frames.h"

namespace {

// A remote end that keeps what it is sent.
struct RecordingPeer : IDPPeer {
    struct Sent {
        int channel;
        Bytes bytes;
        uint32_t flags;
    };
    explicit RecordingPeer(std::string from = {}) : origin(std::move(from)) {}

    std::vector<Sent> sent;
    bool disconnected = false;
    std::string origin;

    int Send(std::unique_ptr<DP_Packet> packet, int channel) override {
        sent.push_back({channel, ToBytes(packet->Data()), packet->m_flags});
        return 0;
    }
    DP_Packet* GetFrontPacket() override { return nullptr; }
    uint32_t HasData() const override { return 0; }
    void Disconnect() override { disconnected = true; }
    int GetAddress(char* buffer, uint32_t size) const override { return size > 0 ? (*buffer = '\0', 0) : -1; }
    std::string Origin() const override { return origin; }

    std::vector<uint16_t> ControlTypes() const {
        std::vector<uint16_t> types;
        for (const Sent& packet : sent) {
            if (packet.channel == 1) types.push_back(ByteReader(packet.bytes).Read<uint16_t>());
        }
        return types;
    }
};

// A provider that only writes down what it is asked.
struct RecordingProvider : IDPProvider {
    std::vector<bool> allowed;
    void Connect(int, const char*) override {}
    bool IsConnected() const override { return true; }
    bool Listen(int, const char*) override { return true; }
    bool Pump(DP_Event&) override { return false; }
    void Close() override {}
    void RequestSessionDetails(int) override {}
    void AllowJoin(bool allow) override { allowed.push_back(allow); }
    void SetVersion(const char*) override {}
    bool IsBackendConnected() const override { return true; }
};

DP_Event PacketFrom(IDPPeer* peer, uint8_t channel, const Bytes& bytes) {
    DP_Event event;
    event.type = DP_Event::PACKET;
    event.peer = peer;
    event.channel = channel;
    event.packet = std::make_unique<DP_Packet>(bytes, DP_Packet::GUARANTEED);
    return event;
}

DP_Event DisconnectOf(IDPPeer* peer) {
    DP_Event event;
    event.type = DP_Event::DISCONNECT;
    event.peer = peer;
    return event;
}

Bytes JoinRequest(std::string_view password = "") {
    DP_PlayerRecord record;
    password.copy(record.text.data(), record.text.size());
    return EncodeFields(uint16_t{DPWrapper::JOIN_REQUEST}, record);
}

Bytes PlayerUpdate(std::string_view name, uint32_t flags = 0) {
    DP_PlayerRecord record;
    name.copy(record.name.data(), record.name.size());
    record.flags = flags;
    return EncodeFields(uint16_t{DPWrapper::PLAYER_UPDATE}, record);
}

Bytes Game(int32_t from, int32_t to, std::string_view message) {
    Bytes packet = EncodeFields(from, to);
    packet.insert(packet.end(), message.begin(), message.end());
    return packet;
}

class Transport : public testing::Test {
protected:
    static constexpr int SESSION = 1;

    // A host with its own player, id 1, on a session that asks for a password when `flags` says so.
    static void Host(DPWrapper& host, int32_t flags = 0, const char* password = "sesame") {
        session_list::NewEntry(SESSION);
        session_list::SetText(SESSION, "password", password);
        session_list::SetNumber(SESSION, "flags", flags);
        host.UseProvider(std::make_unique<RecordingProvider>(), DP_PROVIDER_ENET);
        ASSERT_EQ(host.Open(SESSION, 2, "Host"), 1);
        int32_t id = 0;
        host.CreatePlayer(&id, "Host", nullptr, nullptr, DP_Player::HOST_FLAG);
        ASSERT_EQ(id, 1);
    }

    // The peer joins and names its player; the id the host gave it.
    static int32_t Admit(DPWrapper& host, RecordingPeer& peer, std::string_view name) {
        Handle(host, PacketFrom(&peer, 1, JoinRequest()));
        Handle(host, PacketFrom(&peer, 1, PlayerUpdate(name)));
        const DP_Player* player = host.GetPlayer(&peer);
        return player ? player->id : -1;
    }

    static void Handle(DPWrapper& transport, DP_Event event) { transport.HandleEvent(event); }

    ScopedLua lua;
    DPWrapper host;
};

TEST_F(Transport, TheHostChecksThePasswordOnlyWhenTheSessionAsksForOne) {
    const struct {
        int32_t flags;
        const char* given;
        uint16_t answer;
    } cases[] = {
        {0, "wrong", DPWrapper::ACCEPTED},
        {2, "sesame", DPWrapper::ACCEPTED},
        {2, "wrong", DPWrapper::BAD_PASSWORD},
        {3, "", DPWrapper::BAD_PASSWORD},
    };
    for (const auto& row : cases) {
        DPWrapper fresh;
        Host(fresh, row.flags);
        RecordingPeer peer;
        Handle(fresh, PacketFrom(&peer, 1, JoinRequest(row.given)));
        ASSERT_FALSE(peer.sent.empty()) << row.given;
        EXPECT_EQ(peer.ControlTypes().back(), row.answer) << row.flags << " " << row.given;
        EXPECT_EQ(fresh.GetPlayer(&peer) != nullptr, row.answer == DPWrapper::ACCEPTED);
    }
}

// Each refused password makes the next try from the same origin wait longer; the waiting request is answered once
// its time has come, and nobody else's join waits for it.
TEST_F(Transport, RefusedPasswordsSlowTheirOriginsNextTriesAndNoOneElses) {
    SteppedClock clock;
    Host(host, DPWrapper::PASSWORD_FLAG);
    const auto answers = [](const RecordingPeer& peer) { return peer.ControlTypes().size(); };
    RecordingPeer guesser("192.0.2.7");
    const auto tryAgain = [&](const char* password) { Handle(host, PacketFrom(&guesser, 1, JoinRequest(password))); };

    tryAgain("wrong");
    ASSERT_EQ(guesser.ControlTypes(), std::vector<uint16_t>{DPWrapper::BAD_PASSWORD}) << "the first try, at once";
    // After n refusals the next try waits 1, 2, 4, 8, 8 seconds.
    for (const uint32_t wait : {1000u, 2000u, 4000u, 8000u, 8000u}) {
        const size_t before = answers(guesser);
        tryAgain("wrong");
        clock.Advance(wait - 1);
        host.PumpEvents();
        EXPECT_EQ(answers(guesser), before) << "still waiting after " << wait - 1 << " ms";
        clock.Advance(1);
        host.PumpEvents();
        ASSERT_EQ(answers(guesser), before + 1) << "answered after " << wait << " ms";
        EXPECT_EQ(guesser.ControlTypes().back(), DPWrapper::BAD_PASSWORD);
    }

    // Someone else, meanwhile, is let in at once.
    tryAgain("wrong");
    RecordingPeer other("198.51.100.1");
    Handle(host, PacketFrom(&other, 1, JoinRequest("sesame")));
    EXPECT_EQ(other.ControlTypes().back(), DPWrapper::ACCEPTED);

    // A second peer from the guesser's origin waits behind it, and the right password, in its turn, lets it in and
    // ends the waits.
    RecordingPeer sameOrigin("192.0.2.7");
    Handle(host, PacketFrom(&sameOrigin, 1, JoinRequest("sesame")));
    clock.Advance(8000);
    host.PumpEvents();
    EXPECT_TRUE(sameOrigin.ControlTypes().empty()) << "one answer an origin each wait";
    clock.Advance(8000);
    host.PumpEvents();
    EXPECT_EQ(sameOrigin.ControlTypes().back(), DPWrapper::ACCEPTED);
    RecordingPeer later("192.0.2.7");
    Handle(host, PacketFrom(&later, 1, JoinRequest("wrong")));
    EXPECT_EQ(later.ControlTypes(), std::vector<uint16_t>{DPWrapper::BAD_PASSWORD}) << "at once again";

    // A held request whose peer leaves gets no answer.
    RecordingPeer leaving("192.0.2.7");
    Handle(host, PacketFrom(&leaving, 1, JoinRequest("sesame")));
    Handle(host, DisconnectOf(&leaving));
    clock.Advance(DPWrapper::REFUSAL_LONGEST_WAIT_MS);
    host.PumpEvents();
    EXPECT_TRUE(leaving.ControlTypes().empty());
}

TEST_F(Transport, IdsGoSmallestFirstAreReusedAndRunOutIntoARefusal) {
    Host(host);
    RecordingPeer peers[6];
    const char* names[] = {"Ann", "Bob", "Cid", "Dan", "Eve"};
    for (int index = 0; index < 5; ++index) EXPECT_EQ(Admit(host, peers[index], names[index]), index + 2);

    // One player a peer, however often it asks.
    Handle(host, PacketFrom(&peers[0], 1, JoinRequest()));
    EXPECT_EQ(host.Players().size(), 6u);
    Handle(host, PacketFrom(&peers[5], 1, JoinRequest()));
    EXPECT_EQ(peers[5].ControlTypes(), std::vector<uint16_t>{DPWrapper::ROOM_FULL});
    EXPECT_EQ(peers[5].sent.back().bytes.size(), 2u);

    Handle(host, DisconnectOf(&peers[0]));
    EXPECT_TRUE(peers[0].disconnected);
    EXPECT_EQ(host.TakeDepartures(), std::vector<int32_t>{2});
    EXPECT_EQ(session_list::Number(SESSION, "players"), 5);
    const std::vector<uint16_t> told = peers[1].ControlTypes();
    EXPECT_EQ(told.back(), DPWrapper::PLAYER_DESTROYED);
    EXPECT_EQ(Admit(host, peers[5], "Fay"), 2);
}

TEST_F(Transport, TheHostQueuesForwardsOrDropsGamePacketsBySenderAndReceiver) {
    Host(host);
    RecordingPeer ann, bob, stranger;
    ASSERT_EQ(Admit(host, ann, "Ann"), 2);
    ASSERT_EQ(Admit(host, bob, "Bob"), 3);
    bob.sent.clear();

    Handle(host, PacketFrom(&ann, 0, Game(2, 1, "for the host")));
    Handle(host, PacketFrom(&ann, 0, Game(2, 3, "for Bob")));
    Handle(host, PacketFrom(&ann, 0, Game(3, 1, "as Bob")));
    Handle(host, PacketFrom(&stranger, 0, Game(2, 1, "from nobody")));
    Handle(host, PacketFrom(&ann, 0, Bytes{2, 0, 0, 0, 1, 0, 0}));
    Handle(host, PacketFrom(&ann, 5, Game(2, 1, "on no channel")));

    ASSERT_EQ(host.IncomingCount(), 1u);
    ASSERT_EQ(bob.sent.size(), 1u);
    EXPECT_EQ(bob.sent[0].channel, 0);
    EXPECT_EQ(bob.sent[0].bytes, Game(2, 3, "for Bob"));
    EXPECT_EQ(bob.sent[0].flags, DP_Packet::GUARANTEED);
}

TEST_F(Transport, ReceiveAsksForALargerBufferAndKeepsThePacketTillThen) {
    Host(host);
    RecordingPeer ann;
    ASSERT_EQ(Admit(host, ann, "Ann"), 2);
    Handle(host, PacketFrom(&ann, 0, Game(2, 1, "twelve bytes")));

    int32_t from = -1, to = -1;
    uint8_t buffer[12] = {};
    uint32_t size = 10;
    EXPECT_EQ(host.Receive(&from, &to, 0, buffer, &size), DPWrapper::RESULT_TOO_SMALL);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(host.Receive(&from, &to, 0, buffer, &size), DPWrapper::RESULT_OK);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 1);
    EXPECT_EQ(AsText({buffer, size}), "twelve bytes");
    EXPECT_EQ(host.Receive(&from, &to, 0, buffer, &size), DPWrapper::RESULT_EMPTY);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
    EXPECT_EQ(size, 0u);
}

TEST_F(Transport, TheHostTakesFromAClientOnlyJoiningNamingAndItsOwnLeaving) {
    Host(host);
    RecordingPeer ann, bob;
    ASSERT_EQ(Admit(host, ann, "Ann"), 2);
    ASSERT_EQ(Admit(host, bob, "Bob"), 3);
    LogCapture log;

    DP_PlayerRecord claim;
    claim.id = 3;
    claim.flags = DP_Player::HOST_FLAG;
    Handle(host, PacketFrom(&ann, 1, EncodeFields(uint16_t{DPWrapper::PLAYER_INFORMATION}, claim)));
    Handle(host, PacketFrom(&ann, 1, EncodeFields(uint16_t{DPWrapper::PLAYER_DESTROYED}, int32_t{3})));
    Handle(host, PacketFrom(&ann, 1, EncodeFields(uint16_t{DPWrapper::ACCEPTED}, int32_t{5})));
    Handle(host, PacketFrom(&ann, 1, PlayerUpdate("Ann", DP_Player::HOST_FLAG)));
    Handle(host, PacketFrom(&ann, 1, EncodeFields(uint16_t{11})));
    EXPECT_TRUE(log.Contains("UNKNOWN PACKET: 11"));
    EXPECT_EQ(host.GetPlayer(3)->peer, &bob);
    EXPECT_EQ(host.GetPlayer(2)->flags, 0u) << "a client cannot claim to be the host";
    EXPECT_EQ(host.GetState(), DPWrapper::IDLE);

    // A name that another player has: the newcomer is told and sent away.
    RecordingPeer cid;
    Handle(host, PacketFrom(&cid, 1, JoinRequest()));
    Handle(host, PacketFrom(&cid, 1, PlayerUpdate("Bob")));
    EXPECT_EQ(cid.ControlTypes().back(), DPWrapper::JOIN_ERROR);
    EXPECT_TRUE(cid.disconnected);
    EXPECT_EQ(host.GetPlayer(&cid), nullptr);

    Handle(host, PacketFrom(&ann, 1, EncodeFields(uint16_t{DPWrapper::PLAYER_DESTROYED}, int32_t{2})));
    EXPECT_EQ(host.GetPlayer(2), nullptr);
    EXPECT_TRUE(ann.disconnected);

    // Nobody holds the id: nothing is sent.
    bob.sent.clear();
    EXPECT_EQ(host.DestroyPlayer(6), 1);
    EXPECT_TRUE(bob.sent.empty());
}

TEST_F(Transport, AClientObeysOnlyItsHost) {
    session_list::NewEntry(0);
    session_list::SetText(0, "name", "Game");
    session_list::SetText(0, "password", "");
    DPWrapper client;
    client.UseProvider(std::make_unique<RecordingProvider>(), DP_PROVIDER_ENET);
    EXPECT_EQ(client.Open(0, 1, "Ann"), DPWrapper::RESULT_PENDING);
    RecordingPeer hostPeer, stranger;
    DP_Event connect;
    connect.type = DP_Event::CONNECT;
    connect.peer = &hostPeer;
    client.HandleEvent(connect);
    EXPECT_EQ(hostPeer.ControlTypes(), std::vector<uint16_t>{DPWrapper::JOIN_REQUEST});

    Handle(client, PacketFrom(&stranger, 1, EncodeFields(uint16_t{DPWrapper::ACCEPTED}, int32_t{4})));
    Handle(client, PacketFrom(&stranger, 0, Game(1, 4, "from a stranger")));
    EXPECT_EQ(client.GetState(), DPWrapper::JOIN_REQUESTED);
    EXPECT_EQ(client.IncomingCount(), 0u);

    Handle(client, PacketFrom(&hostPeer, 1, EncodeFields(uint16_t{DPWrapper::ACCEPTED}, int32_t{4})));
    EXPECT_EQ(client.GetState(), DPWrapper::STATE_ACCEPTED);
    EXPECT_EQ(client.GetOwnId(), 4);
    EXPECT_EQ(client.Open(0, 1, "Ann"), DPWrapper::RESULT_OK);

    // Without the host's session data the client does not know whom to tell its name.
    int32_t id = 0;
    EXPECT_EQ(client.CreatePlayer(&id, "Ann", nullptr, nullptr, 0), DPWrapper::RESULT_NO_CONNECTION);

    Handle(client, PacketFrom(&hostPeer, 1, EncodeFields(uint16_t{DPWrapper::SESSION_DATA}, Padding{132}, 2)));
    EXPECT_EQ(client.GetServerPeer(), &hostPeer);
    EXPECT_EQ(client.CreatePlayer(&id, "Ann", nullptr, nullptr, 0), DPWrapper::RESULT_OK);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(hostPeer.ControlTypes().back(), DPWrapper::PLAYER_UPDATE);

    // A client relays nothing, and closing forgets the session's ids and packets.
    Handle(client, PacketFrom(&hostPeer, 0, Game(2, 3, "for somebody else")));
    Handle(client, PacketFrom(&hostPeer, 0, Game(2, 4, "for Ann")));
    EXPECT_EQ(client.IncomingCount(), 1u);
    const size_t sent = hostPeer.sent.size();
    client.Close();
    EXPECT_EQ(hostPeer.sent.size(), sent);
    EXPECT_EQ(client.IncomingCount(), 0u);
    EXPECT_EQ(client.GetOwnId(), 0);
    EXPECT_EQ(client.GetLocalId(), -1);
}

TEST_F(Transport, AJoinThatTheHostNeverAnswersFailsAfterAWhile) {
    SteppedClock clock;
    session_list::NewEntry(0);
    session_list::SetText(0, "name", "Game");
    session_list::SetText(0, "password", "");
    // A host that listens and never pumps its end.
    auto hub = std::make_shared<DPPairHub>();
    DPProviderPair silent(hub);
    silent.Listen(0, "");
    DPWrapper client;
    client.UseProvider(std::make_unique<DPProviderPair>(hub), DP_PROVIDER_ENET);

    int result = client.Open(0, 1, "Ann");
    for (int frame = 0; frame < 10 && result == DPWrapper::RESULT_PENDING; ++frame) result = client.Open(0, 1, "Ann");
    EXPECT_EQ(result, DPWrapper::RESULT_PENDING);
    EXPECT_EQ(client.GetState(), DPWrapper::JOIN_REQUESTED);
    clock.Advance(DPWrapper::JOIN_ANSWER_TIMEOUT_MS);
    EXPECT_EQ(client.Open(0, 1, "Ann"), DPWrapper::RESULT_JOIN_ERROR);
}

TEST_F(Transport, SetFlagsTellsTheProviderOnlyOfAChange) {
    Host(host, 1);
    auto& provider = static_cast<RecordingProvider&>(*host.GetProvider());
    host.SetFlags(0, 1);
    EXPECT_TRUE(provider.allowed.empty());
    host.SetFlags(0, 1 | DPWrapper::JOIN_CLOSED_FLAGS);
    host.SetFlags(0, 1);
    EXPECT_EQ(provider.allowed, (std::vector<bool>{false, true}));
    EXPECT_EQ(session_list::Number(SESSION, "flags"), 1);
}

// ---- The packet record

TEST(Packet, AppendFillsUpToItsSizeAndNoFurther) {
    DP_Packet packet(nullptr, 4, 0);
    EXPECT_EQ(packet.Filled(), 0u);
    EXPECT_FALSE(packet.Complete());
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(packet.Append(bytes, 3));
    EXPECT_FALSE(packet.Append(bytes, 2)) << "one byte past the end";
    EXPECT_EQ(packet.Filled(), 3u);
    EXPECT_FALSE(packet.Append(nullptr, 1));
    EXPECT_TRUE(packet.Append(bytes + 3, 1));
    EXPECT_TRUE(packet.Complete());
    EXPECT_TRUE(packet.Append(bytes, 0));
    EXPECT_EQ(packet.BytesRemaining(), 0u);
    EXPECT_EQ(ToBytes(packet.Data()), (Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(DP_Packet(nullptr, 0, 0).Complete());
}

// ---- The typed address

TEST(DirectAddress, APortFollowsAColonAndKeepsItsLowSixteenBits) {
    const struct {
        const char* typed;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"192.168.1.20", "192.168.1.20", 47630}, {"192.168.1.20:2000", "192.168.1.20", 2000},
        {"192.168.1.20:", "192.168.1.20", 0},    {"192.168.1.20:70000", "192.168.1.20", 4464},
        {"castle:12ab", "castle", 12},
    };
    for (const auto& row : cases) {
        const DirectAddress address = DirectAddress::Parse(row.typed);
        EXPECT_EQ(address.host, row.host) << row.typed;
        EXPECT_EQ(address.port, row.port) << row.typed;
    }
    EXPECT_EQ(DirectAddress::Parse(std::string(200, 'a')).host.GetLength(), 127);
}

// ---- The direct provider alone

TEST(DirectProvider, AnAttemptThatCannotStartEndsWithADisconnect) {
    ScopedLua lua;
    DPProviderEnet provider;
    EXPECT_EQ(session_list::Text(0, "name"), "direct");
    DP_Event event;
    EXPECT_FALSE(provider.Pump(event));
    EXPECT_EQ(event.type, DP_Event::NONE);

    session_list::NewEntry(3);
    provider.Connect(3, "");
    EXPECT_TRUE(provider.Pump(event));
    EXPECT_EQ(event.type, DP_Event::DISCONNECT);
    EXPECT_EQ(event.peer, nullptr);

    session_list::SetText(3, "name", "no such host.invalid");
    provider.Connect(3, "");
    DP_Event second;
    EXPECT_TRUE(provider.Pump(second));
    EXPECT_EQ(second.type, DP_Event::DISCONNECT);
    EXPECT_FALSE(provider.Listen(3, "")) << "no port";
    provider.Close();

    // A player limit that ENet cannot give hosts nothing.
    session_list::SetNumber(3, "port", 47633);
    for (const int32_t players : {-1, 5000}) {
        session_list::SetNumber(3, "max_players", players);
        EXPECT_FALSE(provider.Listen(3, "")) << players;
        EXPECT_FALSE(provider.IsConnected()) << players;
        provider.Close();
    }
}

// Two providers in one process, one hosting on loopback and one joining it.
struct DirectPair {
    static constexpr int PORT = 47631;

    DirectPair() {
        session_list::NewEntry(HOSTED);
        session_list::SetNumber(HOSTED, "port", PORT);
        session_list::SetNumber(HOSTED, "max_players", 6);
        session_list::NewEntry(JOINED);
        session_list::SetText(JOINED, "name", "127.0.0.1:" + std::to_string(PORT));
    }

    // Pumps both until one of them reports an event; the provider that did, or null when none did within a while.
    DPProviderEnet* NextEvent(DP_Event& event) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            for (DPProviderEnet* provider : {&host, &joiner}) {
                event = DP_Event();
                if (provider->Pump(event) && event.type != DP_Event::NONE) return provider;
            }
        }
        return nullptr;
    }
    // The next event at that provider, the other pumped meanwhile; its type is NONE when none came.
    DP_Event EventAt(DPProviderEnet& at) {
        DP_Event event;
        while (DPProviderEnet* provider = NextEvent(event)) {
            if (provider == &at) return event;
        }
        return {};
    }

    static constexpr int HOSTED = 5;
    static constexpr int JOINED = 6;
    ScopedLua lua;
    DPProviderEnet host;
    DPProviderEnet joiner;
};

TEST(DirectProvider, CarriesPacketsOnTheirChannelReliablyOnlyWhenGuaranteed) {
    if (!EnterOwnNetwork()) GTEST_SKIP() << "no network of its own here";
    DirectPair pair;
    ASSERT_TRUE(pair.host.Listen(DirectPair::HOSTED, ""));
    EXPECT_TRUE(pair.host.IsHosting());
    pair.joiner.Connect(DirectPair::JOINED, "");
    EXPECT_TRUE(pair.joiner.IsConnected()) << "while it connects";

    const DP_Event joined = pair.EventAt(pair.joiner);
    ASSERT_EQ(joined.type, DP_Event::CONNECT);
    ASSERT_NE(joined.peer, nullptr);
    const DP_Event arrived = pair.EventAt(pair.host);
    ASSERT_EQ(arrived.type, DP_Event::CONNECT);
    ASSERT_NE(arrived.peer, nullptr);
    char address[32] = {};
    EXPECT_EQ(arrived.peer->GetAddress(address, sizeof address), 0);
    EXPECT_STREQ(address, "127.0.0.1");

    const Bytes bytes = {0xFF, 'X', 1, 2, 3};
    const struct {
        uint8_t channel;
        uint32_t flags;
        uint32_t received;
    } sends[] = {{DP_CHANNEL_GAME, CNetwork::SEND_GUARANTEED, 1},
                 {DP_CHANNEL_CONTROL, CNetwork::SEND_GUARANTEED, 1},
                 {DP_CHANNEL_GAME, CNetwork::SEND_ALL_PLAYERS, 0}};
    for (const auto& send : sends) {
        EXPECT_EQ(joined.peer->Send(std::make_unique<DP_Packet>(bytes, send.flags), send.channel), 0);
        const DP_Event received = pair.EventAt(pair.host);
        ASSERT_EQ(received.type, DP_Event::PACKET) << send.flags;
        ASSERT_TRUE(received.packet);
        EXPECT_EQ(ToBytes(received.packet->Data()), bytes);
        EXPECT_EQ(received.channel, send.channel);
        EXPECT_EQ(received.packet->m_flags & 1, send.received) << "sent with " << send.flags;
        EXPECT_EQ(received.peer, arrived.peer);
    }

    // The host lets the joining player go: a second disconnect does nothing, and a send after it drops its packet.
    arrived.peer->Disconnect();
    arrived.peer->Disconnect();
    EXPECT_LT(arrived.peer->Send(std::make_unique<DP_Packet>(bytes, CNetwork::SEND_GUARANTEED), 0), 0);
    EXPECT_LT(arrived.peer->GetAddress(address, sizeof address), 0);
    const DP_Event left = pair.EventAt(pair.joiner);
    EXPECT_EQ(left.type, DP_Event::DISCONNECT);
    EXPECT_EQ(left.peer, joined.peer);
    pair.joiner.Close();
    EXPECT_FALSE(pair.joiner.IsConnected());
    pair.host.Close();
    EXPECT_FALSE(pair.host.IsHosting());
}

TEST(DirectProvider, AHostThatTakesNobodyDropsAConnectionAsItComesAndSaysNothingOfItsEnd) {
    if (!EnterOwnNetwork()) GTEST_SKIP() << "no network of its own here";
    DirectPair pair;
    ASSERT_TRUE(pair.host.Listen(DirectPair::HOSTED, ""));
    pair.host.AllowJoin(false);
    pair.joiner.Connect(DirectPair::JOINED, "");

    // The host hears of the connection, without a peer, and of nothing more; the joining side is connected, then let
    // go.
    std::vector<std::pair<DPProviderEnet*, DP_Event::Type>> events;
    DP_Event event;
    while (DPProviderEnet* provider = pair.NextEvent(event)) {
        events.emplace_back(provider, event.type);
        if (provider == &pair.host) {
            EXPECT_EQ(event.peer, nullptr);
        }
        if (provider == &pair.joiner && event.type == DP_Event::DISCONNECT) break;
    }
    const auto at = [&](DPProviderEnet* provider) {
        std::vector<DP_Event::Type> types;
        for (const auto& [where, type] : events) {
            if (where == provider) types.push_back(type);
        }
        return types;
    };
    EXPECT_EQ(at(&pair.host), std::vector<DP_Event::Type>{DP_Event::CONNECT});
    EXPECT_EQ(at(&pair.joiner), (std::vector<DP_Event::Type>{DP_Event::CONNECT, DP_Event::DISCONNECT}));
    // Whatever the host would still report of it comes now.
    for (int round = 0; round < 1000; ++round) {
        DP_Event late;
        pair.host.Pump(late);
        EXPECT_EQ(late.type, DP_Event::NONE);
    }
    pair.joiner.Close();
    pair.host.Close();
}

// ---- The player queues

TEST(PlayerQueues, FlushSendsInOrderOrLoopsBackToTheLocalPlayer) {
    ScopedLua lua;
    RecordingHooks hooks;
    CNetwork network(hooks);
    RecordingPeer peer;
    network.m_players[0] = {1, "Host", true};
    network.m_players[2] = {3, "Bob", true};
    network.m_nLocalPlayerID = 1;
    network.m_nHostPlayerSlot = 0;
    network.m_transport.AddPlayer(3, "Bob", "", 0, &peer);

    for (const char* text : {"a", "b", "c"}) network.m_window[2].AddToOutgoingQueue(1, 3, ToBytes(text), 0);
    network.m_window[2].FlushOutgoing(network);
    ASSERT_EQ(peer.sent.size(), 3u);
    EXPECT_EQ(peer.sent[2].bytes, Game(1, 3, "c"));
    EXPECT_EQ(network.m_window[2].GetSentCount(), 3);
    EXPECT_EQ(network.m_window[2].GetLastSent()->data, ToBytes("c"));

    network.m_window[0].AddToOutgoingQueue(1, 1, ToBytes("mine"), 0);
    network.m_window[0].FlushOutgoing(network);
    EXPECT_EQ(peer.sent.size(), 3u);
    EXPECT_EQ(network.m_window[0].Incoming().size(), 1u);
}

// A session of three as its second player sees it: the host in slot 0, and Bob, whose queue the tests shut down.
struct BobsQueue {
    BobsQueue() {
        network.m_players[0] = {1, "Host", true};
        network.m_players[1] = {2, "Me", true};
        network.m_players[2] = {3, "Bob", true};
        network.m_nLocalPlayerID = 2;
        network.m_nHostPlayerSlot = 0;
        network.m_transport.AddPlayer(3, "Bob", "", 0, &peer);
    }

    ScopedLua lua;
    RecordingHooks hooks;
    CNetwork network{hooks};
    RecordingPeer peer;
    CNetworkWindow& bob = network.m_window[2];
};

TEST(PlayerQueues, ShutDownHandsWhatMattersToTheHost) {
    BobsQueue session;
    CNetwork& network = session.network;
    CNetworkWindow& bob = session.bob;

    bob.AddToOutgoingQueue(2, 3, Bytes{0xFF, PLAIN_TYPE, 0}, 0);
    bob.FlushOutgoing(network);
    bob.AddToOutgoingQueue(2, 3, Bytes{0xFF, IMPORTANT_TYPE, 1}, 7);
    bob.AddToOutgoingQueue(2, 3, Bytes{0xFF, PLAIN_TYPE, 2}, 0);
    bob.AddToOutgoingQueue(2, 3, Bytes{0xFF, IMPORTANT_TYPE, 3}, 7);
    bob.ShutDown(network);

    const auto& atHost = network.m_window[0].Outgoing();
    ASSERT_EQ(atHost.size(), 2u);
    EXPECT_EQ(atHost[0].data, (Bytes{0xFF, IMPORTANT_TYPE, 1}));
    EXPECT_EQ(atHost[1].data, (Bytes{0xFF, IMPORTANT_TYPE, 3}));
    EXPECT_EQ(atHost[1].from, 2);
    EXPECT_EQ(atHost[1].to, 1);
    EXPECT_EQ(atHost[1].flags, 7u);
    EXPECT_TRUE(bob.IsInitialized());
    EXPECT_FALSE(bob.CheckOutgoingQueue());
    EXPECT_FALSE(bob.GetLastSent());
}

// The counts wrap at 65536, where they agree again although a message went out.
TEST(PlayerQueues, ShutDownHandsOnTheLastMessageSentAfterTheCountsWrap) {
    BobsQueue session;
    CNetwork& network = session.network;
    CNetworkWindow& bob = session.bob;

    constexpr int WRAP = 65536;
    for (int i = 0; i < WRAP - 1; ++i) bob.AddToOutgoingQueue(2, 3, {}, 0);  // empty: counted, never sent
    bob.AddToOutgoingQueue(2, 3, Bytes{0xFF, IMPORTANT_TYPE, 1}, 7);
    bob.FlushOutgoing(network);
    ASSERT_EQ(bob.GetSentCount(), bob.GetAcknowledgedCount());
    bob.ShutDown(network);

    const auto& atHost = network.m_window[0].Outgoing();
    ASSERT_EQ(atHost.size(), 1u);
    EXPECT_EQ(atHost[0].data, (Bytes{0xFF, IMPORTANT_TYPE, 1}));
}

// ---- The session object's own rules

TEST(SessionObject, SendingNeedsAReceiverOtherThanTheLocalPlayer) {
    ScopedLua lua;
    RecordingHooks hooks;
    CNetwork network(hooks);
    network.m_players[0] = {1, "Host", true};
    network.m_players[1] = {2, "Ann", false};
    network.m_nLocalPlayerID = 1;

    EXPECT_FALSE(network.SendMessage("Host", 0, AsBytes("x")));
    EXPECT_FALSE(network.SendMessage("", 0, AsBytes("x")));
    EXPECT_FALSE(network.SendMessage("Nobody", 0, AsBytes("x")));
    EXPECT_FALSE(network.SendMessage("Ann", 0, AsBytes("x"))) << "not visible yet";
    EXPECT_TRUE(network.SendMessage("Ann", CNetwork::SEND_JOINING_PLAYERS, AsBytes("x")));
    EXPECT_TRUE(network.SendMessage({}, CNetwork::SEND_ALL_PLAYERS, AsBytes("y"))) << "even with nobody to send to";
    EXPECT_EQ(network.m_window[1].Outgoing().size(), 1u);

    ASSERT_TRUE(network.SendSpecificMessage("Ann", CNetwork::SEND_JOINING_PLAYERS, 'A', 'b', {}));
    const auto& typed = network.m_window[1].Outgoing().back();
    EXPECT_EQ(typed.data, (Bytes{0xFF, 'A', 'b'}));
    EXPECT_EQ(typed.flags, CNetwork::SEND_JOINING_PLAYERS | CNetwork::SEND_GUARANTEED);

    network.SetMaxPlayers(7);
    EXPECT_EQ(network.m_nMaxPlayers, 6);
    network.SetMaxPlayers(4);
    EXPECT_EQ(network.m_nMaxPlayers, 4);
    EXPECT_EQ(network.FindPlayerLocationByID(0, true), -1);
    EXPECT_EQ(network.FindPlayerNumberByName(""), 2);
}

TEST(SessionObject, FetchingTakesTheSystemFirstThenSlotsInOrder) {
    ScopedLua lua;
    RecordingHooks hooks;
    CNetwork network(hooks);
    network.m_players[0] = {1, "Host", true};
    network.m_players[2] = {3, "Bob", true};
    network.m_bSessionOpen = true;
    network.m_nLocalPlayerSlot = 0;
    network.m_window[2].AddToIncomingQueue(3, 1, Bytes{0xFF, 'X', 1});
    network.m_window[0].AddToIncomingQueue(1, 1, Bytes{0xFF, 'X', 2});
    network.m_window[0].AddToIncomingQueue(1, 1, Bytes{0xFF, 'Y', 3});
    network.m_window[0].AddToIncomingQueue(1, 1, Bytes{0xFF, 'X', 4});
    network.m_systemWindow.AddToIncomingQueue(-2, 1, Bytes{9});

    EXPECT_EQ(network.FetchSpecificMessage("Host", 'Y', 3), (Bytes{0xFF, 'Y', 3}));
    EXPECT_FALSE(network.FetchSpecificMessage("Host", 'Z', 0));
    std::vector<std::pair<int, Bytes>> fetched;
    int from = 0, to = 0;
    while (std::optional<Bytes> message = network.FetchMessage(from, to)) fetched.emplace_back(from, *message);
    const std::vector<std::pair<int, Bytes>> expected = {
        {-1, {9}}, {0, {0xFF, 'X', 2}}, {0, {0xFF, 'X', 4}}, {2, {0xFF, 'X', 1}}};
    EXPECT_EQ(fetched, expected);
    EXPECT_FALSE(network.PeekMessage());
}

TEST(SessionObject, ListsNoPlayerWithoutAValidId) {
    ScopedLua lua;
    RecordingHooks hooks;
    CNetwork network(hooks);
    network.m_bSessionOpen = true;

    // A host with no free id would name its player 0, the id of an empty slot.
    EXPECT_FALSE(network.AddPlayerToList(0, "Ghost", false, true));
    EXPECT_EQ(network.m_nPlayerSlots, 0);
    EXPECT_EQ(network.FindPlayerNumberByName("Ghost"), -1);

    // A client that has not yet heard from its host has no id to give its player.
    network.m_bPlayerNameSet = true;
    network.m_sLocalPlayerName = "Ann";
    int error = CNetwork::ERROR_NONE;
    EXPECT_FALSE(network.CreatePlayer(error));
    EXPECT_EQ(error, CNetwork::ERROR_CANNOTCONNECT);
    EXPECT_FALSE(network.m_bPlayerCreated);
    EXPECT_EQ(network.m_nPlayerSlots, 0);
}

TEST(SessionObject, APlayerNeedsANameNobodyHasAndAJoinASession) {
    ScopedLua lua;
    RecordingHooks hooks;
    CNetwork network(hooks);
    network.m_bSessionOpen = network.m_bPlayerNameSet = true;
    network.m_players[1] = {3, "Ann", false};
    network.m_sLocalPlayerName = "Ann";
    int error = CNetwork::ERROR_NONE;
    EXPECT_FALSE(network.CreatePlayer(error));
    EXPECT_EQ(error, CNetwork::ERROR_PLAYEREXISTS) << "taken by a player still joining";
    EXPECT_FALSE(network.m_bPlayerCreated);

    error = CNetwork::ERROR_NONE;
    EXPECT_FALSE(network.JoinSelectedSession(error));
    EXPECT_EQ(error, CNetwork::ERROR_CANNOTCONNECT) << "no session chosen";
}

TEST(SessionObject, HostingFailsWhenNothingCanListen) {
    ScopedLua lua;
    EnterOwnNetwork();
    TestSession first, second;
    for (TestSession* session : {&first, &second}) {
        session->network.EnumerateServiceProviders();
        ASSERT_TRUE(session->network.SelectServiceProvider(0));
    }
    EXPECT_TRUE(first.Host(nullptr, "Host"));
    EXPECT_FALSE(second.Host(nullptr, "Host")) << "the port is taken";
    EXPECT_FALSE(second.network.m_bSessionOpen);
    int type = 0;
    EXPECT_TRUE(first.network.GetServiceProviderType(0, type));
    EXPECT_EQ(type, CNetwork::SERV_PROV_TCP_IP);
}

}  // namespace

namespace {

TEST(Damage, TransportPackets) {
    ScopedLua lua;
    const auto read = [](ByteSpan frames) {
        FeedTransportFrames(frames);
        return true;
    };
    ExpectSurvivesDamage(GoodTransportFrames(), read);
}

}  // namespace

namespace {

TEST(SessionObject, ListsTwoProvidersAndChoosesSessionsThatHaveAPassword) {
    ScopedLua lua;
    RecordingHooks hooks;
    CNetwork network(hooks);
    ASSERT_TRUE(network.EnumerateServiceProviders());
    ASSERT_EQ(network.m_nServiceProviders, 2);
    EXPECT_EQ(network.m_sServiceProviderName[0], "TCP/IP");
    EXPECT_EQ(network.m_sServiceProviderName[1], "NORRASK");
    int type = -1;
    EXPECT_TRUE(network.GetServiceProviderType(1, type));
    EXPECT_EQ(type, CNetwork::SERV_PROV_JINGLE);
    EXPECT_FALSE(network.GetServiceProviderType(2, type));
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(network.SelectServiceProvider(2));
    ASSERT_TRUE(network.SelectServiceProvider(0));
    EXPECT_EQ(LuaGetGlobal<int>("mp_backend_type"), DP_PROVIDER_ENET);
    EXPECT_TRUE(network.CheckForServiceProviderConnection());

    session_list::SetText(4, "name", "Open");
    EXPECT_FALSE(network.SelectSession(4)) << "no password text";
    session_list::SetText(4, "password", "");
    session_list::SetNumber(4, "flags", 3);
    ASSERT_TRUE(network.SelectSession(4));
    EXPECT_EQ(network.m_nSession, 4);
    EXPECT_TRUE(network.GetPasswordRequiredForSelectedSession());
    network.UnselectSession();
    EXPECT_EQ(network.m_nSession, -1);
}

}  // namespace
