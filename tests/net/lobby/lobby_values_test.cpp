// The lobby's parts that need no server: the tunnel's frames, the readings of presence, room lists and forms, the
// room list's version match, the choice of a login mechanism, and the provider's answer to refused joins.
#include <arpa/inet.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/stream_framing.h"
#include "net/lobby/tunnel_log.h"
#include "net/lobby/xmpp_handler.h"
#include "net/transport/dp_wrapper.h"
#include "net/transport/session_list.h"
#include "support/damage.h"
#include "support/environment.h"
#include "support/game/lobby_stanzas.h"
#include "support/game/tunnel_frames.h"

namespace {

using talk_base::StreamResult;

Bytes Frame(uint32_t length, uint8_t channel, const Bytes& payload) { return TunnelFrame(length, channel, payload); }

Bytes Cut(const Bytes& bytes, size_t from, size_t to) { return Bytes(bytes.begin() + from, bytes.begin() + to); }

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

struct Received {
    bool control = false;
    Bytes bytes;
    bool operator==(const Received&) const = default;
};

std::vector<Received> Drain(DPPeerJingle& peer) {
    std::vector<Received> packets;
    while (std::unique_ptr<DP_Packet> packet = peer.GetFrontControlPacket()) {
        packets.push_back({true, ToBytes(packet->Data())});
    }
    while (std::unique_ptr<DP_Packet> packet = peer.PopFrontPacket())
        packets.push_back({false, ToBytes(packet->Data())});
    return packets;
}

TEST(TunnelFrames, ArriveInAnyPiecesAndLandInTheirQueues) {
    const Bytes two = {0xAA, 0xBB};
    const Bytes twelve = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Bytes control = Frame(2, 1, two);
    const Bytes game = Frame(12, 0, twelve);
    struct Case {
        const char* what;
        std::vector<std::vector<Bytes>> events;  // the pieces that each readable event finds
        std::vector<Received> expected;
    };
    const Case cases[] = {
        {"whole", {{control}}, {{true, two}}},
        {"header 3 + 5, payload in three",
         {{Cut(game, 0, 3)}, {Cut(game, 3, 8)}, {Cut(game, 8, 10)}, {Cut(game, 10, 13), Cut(game, 13, 20)}},
         {{false, twelve}}},
        {"two frames in one event", {{Concat({game, control})}}, {{true, two}, {false, twelve}}},
        {"channel 5 counts as control", {{Frame(2, 5, two)}}, {{true, two}}},
        {"an empty frame is dropped", {{Concat({Frame(0, 0, {}), control})}}, {{true, two}}},
    };
    for (const Case& row : cases) {
        DPPeerJingle peer(nullptr, {}, nullptr);
        MemoryStream stream;
        for (const std::vector<Bytes>& pieces : row.events) {
            stream.m_pieces.assign(pieces.begin(), pieces.end());
            EXPECT_TRUE(ReadTunnelFrames(stream, peer)) << row.what;
        }
        EXPECT_EQ(Drain(peer), row.expected) << row.what;
    }
}

TEST(TunnelFrames, AHeaderNamingMoreThanAnyPacketOrACutStreamAdmitsNothing) {
    DPPeerJingle peer(nullptr, {}, nullptr);
    MemoryStream huge;
    huge.m_pieces = {Frame(0xFFFFFFFF, 0, {1, 2, 3})};
    EXPECT_FALSE(ReadTunnelFrames(huge, peer)) << "4 GB: the stream must end";
    EXPECT_TRUE(Drain(peer).empty());

    DPPeerJingle cut(nullptr, {}, nullptr);
    MemoryStream stream;
    stream.m_pieces = {Cut(Frame(12, 0, Bytes(12, 7)), 0, 14)};
    stream.m_ended = true;
    EXPECT_TRUE(ReadTunnelFrames(stream, cut));
    EXPECT_TRUE(Drain(cut).empty()) << "half a frame is no packet";
    EXPECT_TRUE(cut.m_partial) << "it waits for the rest, and goes with the peer";

    MemoryStream largest;
    largest.m_pieces = {EncodeFields(MAX_TUNNEL_PAYLOAD, uint8_t{0}, Padding{3})};
    DPPeerJingle fresh(nullptr, {}, nullptr);
    EXPECT_TRUE(ReadTunnelFrames(largest, fresh)) << "the largest payload is still read";
}

// A provider that signs on nowhere, and a peer of its own on a stream of the test's.
class Tunnel : public testing::Test {
protected:
    Tunnel() {
        provider.AddPeer(&stream, buzz::Jid("host", "lobby.test", "dpwrapper"), &provider.Handler().thread());
        peer = provider.GetPeer(&stream);
    }

    void Queue(uint16_t size, int channel, uint8_t fill) {
        peer->Send(std::make_unique<DP_Packet>(Bytes(size, fill), 0), channel);
    }
    void Writable() { provider.Handler().OnStreamEvent(&stream, talk_base::SE_WRITE, 0); }
    // The events that the provider has for the transport, by type.
    std::vector<int> Events() {
        std::vector<int> types;
        for (DP_Event event; (event = {}, provider.Pump(event), event.type != DP_Event::NONE);)
            types.push_back(event.type);
        return types;
    }

    ScopedLua lua;
    DPProviderJingle provider{LobbySettings{}};
    MemoryStream stream;
    DPPeerJingle* peer = nullptr;
};

TEST_F(Tunnel, WritesControlFramesFirstAndKeepsWhatTheStreamDidNotTakeInOrder) {
    Queue(12, DP_CHANNEL_GAME, 0x11);
    Queue(2, DP_CHANNEL_CONTROL, 0x22);
    Queue(2, DP_CHANNEL_CONTROL, 0x33);
    Queue(1, 2, 0x44);  // no such channel: never queued
    stream.m_budget = 3;
    Writable();
    EXPECT_EQ(stream.m_written, Cut(Frame(2, 1, Bytes(2, 0x22)), 0, 3)) << "part of the first header";

    Queue(4, DP_CHANNEL_GAME, 0x55);
    stream.m_budget = SIZE_MAX;
    Writable();
    const Bytes expected = Concat({Frame(2, 1, Bytes(2, 0x22)), Frame(2, 1, Bytes(2, 0x33)),
                                   Frame(12, 0, Bytes(12, 0x11)), Frame(4, 0, Bytes(4, 0x55))});
    EXPECT_EQ(stream.m_written, expected);
    EXPECT_FALSE(stream.m_closed);
}

TEST_F(Tunnel, AWriteErrorOrAPeerThatStopsReadingEndsTheStream) {
    stream.m_failWrites = true;
    Queue(2, DP_CHANNEL_CONTROL, 1);
    Writable();
    EXPECT_TRUE(stream.m_closed) << "half a frame would corrupt what follows";
    EXPECT_EQ(Events(), (std::vector<int>{DP_Event::CONNECT, DP_Event::DISCONNECT}));

    MemoryStream slow;
    provider.AddPeer(&slow, buzz::Jid("ann", "lobby.test", "dpwrapper"), &provider.Handler().thread());
    DPPeerJingle* reader = provider.GetPeer(&slow);
    slow.m_budget = 0;
    const uint32_t size = MAX_TUNNEL_PAYLOAD;
    for (size_t sent = 0; sent <= MAX_PENDING_OUTPUT && !slow.m_closed; sent += size) {
        reader->Send(std::make_unique<DP_Packet>(nullptr, size, 0), DP_CHANNEL_GAME);
        provider.Handler().OnStreamEvent(&slow, talk_base::SE_WRITE, 0);
    }
    EXPECT_TRUE(slow.m_closed) << "past the cap of what may wait";
}

TEST_F(Tunnel, AFrameLongerThanAnyPacketEndsTheTunnel) {
    stream.m_pieces = {Frame(0xFFFFFFFF, 0, {1, 2, 3})};
    provider.Handler().OnStreamEvent(&stream, talk_base::SE_READ, 0);
    EXPECT_TRUE(stream.m_closed);
    EXPECT_EQ(Events(), (std::vector<int>{DP_Event::CONNECT, DP_Event::DISCONNECT}));
}

TEST_F(Tunnel, PacketsReceivedBeforeTheCloseReachTheTransportBeforeItsDisconnect) {
    stream.m_pieces = {Concat({Frame(2, 1, {7, 0}), Frame(12, 0, Bytes(12, 1))})};
    provider.Handler().OnStreamEvent(&stream, talk_base::SE_READ, 0);
    provider.DisconnectPeer(peer);
    EXPECT_EQ(Events(),
              (std::vector<int>{DP_Event::CONNECT, DP_Event::PACKET, DP_Event::PACKET, DP_Event::DISCONNECT}));
    stream.m_pieces = {Frame(2, 1, {7, 0})};
    provider.Handler().OnStreamEvent(&stream, talk_base::SE_READ | talk_base::SE_WRITE, 0);
    EXPECT_TRUE(Events().empty()) << "a stream without its peer is read no more";
}

// Every tunnel that ends gives back its peer: no map of the provider names it after its disconnect, and it is freed
// once the transport has read that. Later messages that name it find nothing to do.
TEST_F(Tunnel, AClosedStreamsPeerIsFreedOnceItsDisconnectHasBeenRead) {
    const buzz::Jid host("host", "lobby.test", "dpwrapper");
    EXPECT_EQ(provider.PeerCount(), 1u);
    provider.Handler().OnStreamEvent(&stream, talk_base::SE_CLOSE, 0);
    EXPECT_TRUE(stream.m_closed);
    EXPECT_EQ(provider.GetPeer(&stream), nullptr);
    EXPECT_EQ(provider.GetPeer(host), nullptr) << "its address names no peer that is going";
    EXPECT_EQ(Events(), (std::vector<int>{DP_Event::CONNECT, DP_Event::DISCONNECT}));
    DP_Event event;
    provider.Pump(event);
    EXPECT_EQ(provider.PeerCount(), 0u);
    provider.DisconnectPeer(peer);
    EXPECT_TRUE(Events().empty()) << "a peer that has had its disconnect has no second one";
}

// The joining side opens first and sends its join request at once; the host's readable event for it comes before the
// host's own open, when there is no peer yet to read into.
TEST_F(Tunnel, FramesThatArriveBeforeTheOpenAreReadWhenItOpens) {
    Events();
    MemoryStream joining;
    provider.Handler().WatchTunnel(&joining, buzz::Jid("ann", "lobby.test", "dpwrapper"));
    const Bytes request = {DPWrapper::JOIN_REQUEST, 0, 1, 2, 3};
    joining.m_pieces = {Frame(static_cast<uint32_t>(request.size()), 1, request)};
    provider.Handler().OnStreamEvent(&joining, talk_base::SE_READ, 0);
    EXPECT_TRUE(Events().empty()) << "no peer before the open";

    provider.Handler().OnStreamEvent(&joining, talk_base::SE_OPEN | talk_base::SE_WRITE, 0);
    DP_Event event;
    provider.Pump(event);
    EXPECT_EQ(event.type, DP_Event::CONNECT);
    IDPPeer* const joined = event.peer;
    EXPECT_EQ(joined, provider.GetPeer(&joining));
    event = {};
    provider.Pump(event);
    ASSERT_EQ(event.type, DP_Event::PACKET) << "the join request must not wait for more bytes";
    EXPECT_EQ(event.peer, joined);
    EXPECT_EQ(event.channel, DP_CHANNEL_CONTROL);
    EXPECT_EQ(ToBytes(event.packet->Data()), request);
}

// ---- The provider's joins

// The lobby's thread at its stop: a source that is always ready must not hold it, and an event posted for a stream
// that is gone by the time it runs raises nothing.
TEST(LobbyThread, StopsInTimeAndRaisesNothingForAStreamThatIsGone) {
    buzz::XmppThread thread;
    thread.Start();
    GSource* busy = g_idle_source_new();
    g_source_set_callback(
        busy, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(busy, thread.MainContext());

    int raised = 0;
    auto gone = std::make_unique<MemoryStream>();
    gone->SignalEvent = [&](talk_base::StreamInterface*, int, int) { ++raised; };
    MemoryStream kept;
    kept.SignalEvent = [&](talk_base::StreamInterface*, int, int) { ++raised; };
    // Held back until both events are posted and the stream deleted.
    std::promise<void> posted;
    thread.Post([wait = posted.get_future().share()] { wait.wait(); });
    gone->PostEvent(&thread, talk_base::SE_READ, 0);
    kept.PostEvent(&thread, talk_base::SE_READ, 0);
    gone.reset();
    posted.set_value();

    const auto start = std::chrono::steady_clock::now();
    thread.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(raised, 1);
    g_source_destroy(busy);
    g_source_unref(busy);
}

TEST(LobbyProvider, ANickThatCollidesAgainAndAgainEndsTheJoin) {
    ScopedLua lua;
    DPProviderJingle provider{LobbySettings{}};
    session_list::SetText(3, "jid", "v-1-room@conference.lobby.test");
    session_list::SetText(3, "password", "");
    provider.Connect(3, "");
    const std::string nick = provider.Nick();
    ASSERT_EQ(nick.size(), 16u);
    EXPECT_EQ(nick.find_first_not_of("0123456789abcdef"), std::string::npos);

    std::vector<std::string> nicks;
    for (int collision = 0; collision < DPProviderJingle::MAX_NICK_RETRIES + 1; ++collision) {
        provider.OnNicknameCollision();
        nicks.push_back(provider.Nick());
    }
    EXPECT_EQ(nicks.back(), nick + "111") << "three retries, and no fourth";
    DP_Event event;
    EXPECT_FALSE(provider.Pump(event));
    ASSERT_EQ(event.type, DP_Event::PACKET);
    EXPECT_EQ(event.peer, nullptr);
    EXPECT_EQ(ToBytes(event.packet->Data()), (Bytes{DPWrapper::JOIN_ERROR, 0}));
}

TEST(LobbyProvider, AnEntryWithoutWhatItNeedsEndsTheAttemptAtOnce) {
    ScopedLua lua;
    DPProviderJingle provider{LobbySettings{}};
    session_list::SetText(2, "name", "Game");
    EXPECT_FALSE(provider.Listen(2, "Host")) << "no password or description";
    session_list::SetText(4, "jid", "room@conference.lobby.test");
    provider.Connect(4, "");
    DP_Event event;
    provider.Pump(event);
    EXPECT_EQ(event.type, DP_Event::DISCONNECT) << "no password: the transport must not wait";
    EXPECT_EQ(event.peer, nullptr);
}

// ---- What the lobby reads

TEST(LobbyReading, RoomNamesSplitAtTheirLastParenthesis) {
    struct Case {
        const char* listed;
        const char* name;
        int32_t occupants;
    };
    const Case cases[] = {
        {"Two words (3)", "Two words", 3},
        {"Abcd(2)", "Abc", 2},
        {"A (b) c (4)", "A (b) c", 4},
        {"42 giants", "42 giants", 42},
        {"Plain", "Plain", 0},
        {"(5)", "(5)", 5},
        {"", "", 0},
        {"Word (x)", "Word", 0},
    };
    for (const Case& row : cases) {
        const buzz::MucRoomsInfo room = buzz::MucRoomsLookupTask::SplitName(buzz::Jid("r", "c"), row.listed);
        EXPECT_EQ(room.name, row.name) << row.listed;
        EXPECT_EQ(room.occupants, row.occupants) << row.listed;
    }
}

TEST(LobbyReading, VersionsMatchOnTheirFirstAndLastParts) {
    struct Case {
        const char* version;
        const char* node;
        bool listed;
    };
    const Case cases[] = {
        {"a-1-c", "a-1-c-host", true},  {"a-1-c", "a-2-c-host", true}, {"a-1-c", "b-1-c-host", false},
        {"a-1-c", "a-1-d-host", false}, {"abc", "abc-host", false},    {"a-1-c", "a-1-c-ho-st", false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(XmppHandler::VersionMatches(row.version, row.node), row.listed) << row.version << " " << row.node;
    }
    const std::pair<const char*, const char*> nodes[] = {
        {"abc-ver-x9", "abc"}, {"vantgard", "vantgard"}, {"nov", "n"}, {"xyz", "xyz"}, {"a-1v", "a-"}};
    for (auto [node, version] : nodes) EXPECT_EQ(DPProviderJingle::VersionOfNode(node), version) << node;
}

class Stanzas : public testing::Test {
protected:
    buzz::Stanza Parse(const std::string& text) { return buzz::Stanza::Parse(thread.pump().Context(), text); }
    buzz::XmppThread thread;
};

TEST_F(Stanzas, PresenceIsReadFieldByField) {
    const std::string ascii(301, 'a');
    std::string split(299, 'a');
    split += "\xC3\xA9";  // byte 300 is the second of a two-byte character
    struct Case {
        std::string body;
        std::string status;
        int32_t priority;
        int32_t show;
        bool voice;
        bool video;
    };
    const Case cases[] = {
        {"<status>" + ascii + "</status>", ascii.substr(0, 300), 0, 5, false, false},
        {"<status>" + split + "</status>", split.substr(0, 299), 0, 5, false, false},
        {"<priority>5abc</priority><show>chat</show>", "", 5, 6, false, false},
        {"<priority>abc</priority><show/>", "", 0, 5, false, false},
        {"<show>xa</show><c xmlns='http://jabber.org/protocol/caps' ext='voice-v1 video-v1'/>", "", 0, 2, true, true},
        {"<c xmlns='http://jabber.org/protocol/caps' ext='voice-v12 voice-v1'/>", "", 0, 5, false, false},
    };
    for (const Case& row : cases) {
        const buzz::Stanza presence = Parse("<presence from='a@b/c'>" + row.body + "</presence>");
        ASSERT_TRUE(presence) << row.body;
        buzz::MucPresenceStatus status;
        buzz::PresencePushTaskMuc::FillMucStatus(buzz::Jid("a", "b", "c"), presence.get(), &status);
        EXPECT_TRUE(status.available);
        EXPECT_EQ(status.status, row.status) << row.body;
        EXPECT_EQ(status.priority, row.priority) << row.body;
        EXPECT_EQ(status.show, row.show) << row.body;
        EXPECT_EQ(status.voice_capability, row.voice) << row.body;
        EXPECT_EQ(status.video_capability, row.video) << row.body;
    }

    const buzz::Stanza occupant =
        Parse("<presence from='r@c/n' type='unavailable'><x xmlns='http://jabber.org/protocol/muc#user'>"
              "<item role='none' affiliation='boss'/></x></presence>");
    buzz::MucPresenceStatus left;
    buzz::PresencePushTaskMuc::FillMucStatus(buzz::Jid("r", "c", "n"), occupant.get(), &left);
    EXPECT_FALSE(left.available);
    EXPECT_EQ(left.role, 0);
    EXPECT_EQ(left.affiliation, 0);
}

TEST_F(Stanzas, TheOwnPresenceInARoomJoinsOrLeavesIt) {
    std::map<buzz::Jid, std::unique_ptr<buzz::Muc>> rooms;
    auto room = std::make_unique<buzz::Muc>();
    room->jid = buzz::Jid("r", "c");
    room->local_jid = buzz::Jid("r", "c", "me");
    rooms[room->jid] = std::move(room);
    buzz::PresencePushTaskMuc task(thread.pump(), &rooms);
    std::vector<std::string> heard;
    task.SignalMucJoined = [&](const buzz::Jid&) { heard.push_back("joined"); };
    task.SignalMucLeft = [&](const buzz::Jid&, int32_t code) { heard.push_back("left " + std::to_string(code)); };
    task.SignalMucStatusUpdate = [&](const buzz::Jid&, const buzz::MucPresenceStatus& status) {
        heard.push_back("occupant " + std::to_string(status.available));
    };
    task.SignalStatusUpdate = [&](const buzz::MucPresenceStatus&) { heard.push_back("contact"); };
    const std::pair<const char*, const char*> cases[] = {
        {"<presence from='r@c/me'><x xmlns='http://jabber.org/protocol/muc#user'><item/></x></presence>", "joined"},
        {"<presence from='r@c/me'><x xmlns='http://jabber.org/protocol/muc#user'/></presence>", ""},
        {"<presence from='r@c/me' type='unavailable'/>", "left 0"},
        {"<presence from='r@c/me' type='error'><error code='401'/></presence>", "left 401"},
        {"<presence from='r@c/me' type='error'><error type='cancel'><conflict "
         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></presence>",
         "left 409"},
        {"<presence from='r@c/me' type='error'/>", "left 0"},
        {"<presence from='r@c/other' type='error'/>", "occupant 1"},
        {"<presence from='x@y/z' type='error'/>", ""},
        {"<presence from='x@y/z'/>", "contact"},
    };
    for (auto [text, expected] : cases) {
        heard.clear();
        const buzz::Stanza stanza = Parse(text);
        task.Dispatch(stanza.get());
        EXPECT_EQ(heard.empty() ? "" : heard.front(), std::string(expected)) << text;
    }
}

TEST_F(Stanzas, TheRoomFormHasItsRowsAndThePasswordOnlyWhenThereIsOne) {
    const auto fields = [](const buzz::Stanza& query) {
        std::vector<std::string> rows;
        buzz::XmlElement* form = buzz::xml::Child(query.get(), "x", buzz::NS_XDATA);
        for (buzz::XmlElement* field = buzz::xml::Child(form, "field"); field;
             field = buzz::xml::Next(field, "field")) {
            rows.push_back(buzz::xml::AttrText(field, "var") + "=" + buzz::xml::Body(buzz::xml::Child(field, "value")));
        }
        return rows;
    };
    const std::vector<std::string> open = {
        "FORM_TYPE=http://jabber.org/protocol/muc#roomconfig",
        "muc#roomconfig_roomname=A <b>",
        "muc#roomconfig_roomdesc=",
        "muc#roomconfig_maxusers=6",
        "muc#roomconfig_publicroom=true",
        "muc#roomconfig_membersonly=false",
        "muc#roomconfig_passwordprotectedroom=0",
    };
    _xmpp_ctx_t* context = thread.pump().Context();
    EXPECT_EQ(fields(buzz::MucRoomConfigTask::MakeRequest(context, "A <b>", "", "", {}, 6, false)), open);
    const std::vector<std::string> closed = {
        "FORM_TYPE=http://jabber.org/protocol/muc#roomconfig",
        "muc#roomconfig_roomname=A",
        "muc#roomconfig_roomdesc=d",
        "muc#roomconfig_maxusers=6",
        "muc#roomconfig_publicroom=false",
        "muc#roomconfig_membersonly=true",
        "muc#roomconfig_roomsecret=sesame",
        "muc#roomconfig_passwordprotectedroom=1",
    };
    EXPECT_EQ(fields(buzz::MucRoomConfigTask::MakeRequest(context, "A", "d", "sesame", {}, 6, true)), closed);
}

// ---- Addresses and signing on

TEST(LobbyAddresses, CompareNodeAndDomainWithoutRegardToCaseAndTheResourceExactly) {
    struct Case {
        const char* one;
        const char* other;
        bool same;
    };
    const Case cases[] = {
        {"Room@Conference.Lobby.Test/Nick", "room@conference.lobby.test/Nick", true},
        {"room@conference.lobby.test/Nick", "room@conference.lobby.test/nick", false},
        {"\xC3\x89T\xC3\x89@lobby.test", "\xC3\xA9t\xC3\xA9@LOBBY.test", true},
        {"room@conference.lobby.test", "room@conference.lobby.test/Nick", false},
    };
    for (const Case& row : cases) {
        const buzz::Jid one(row.one);
        const buzz::Jid other(row.other);
        EXPECT_EQ(one == other, row.same) << row.one << " " << row.other;
        // As keys of the lobby's maps, too.
        EXPECT_EQ(!(one < other) && !(other < one), row.same) << row.one << " " << row.other;
    }
    EXPECT_EQ(buzz::Jid("V-1-Host", "Conference.Lobby.Test", "Nick").Str(), "v-1-host@conference.lobby.test/Nick");
}

TEST(LobbyLogin, NoSecretGoesOutInTheClear) {
    struct Case {
        std::vector<std::string> offered;
        const char* password;
        bool encrypted;
        const char* chosen;
    };
    const Case cases[] = {
        {{"PLAIN", "ANONYMOUS"}, "", false, "ANONYMOUS"},
        {{"PLAIN"}, "", false, "PLAIN"},
        {{"PLAIN"}, "secret", false, ""},
        {{"PLAIN"}, "secret", true, "PLAIN"},
        {{"plain"}, "", true, ""},
        {{"X-OAUTH2"}, "", true, ""},
    };
    for (const Case& row : cases) {
        buzz::XmppAuth auth;
        auth.StartPreXmppAuth(buzz::Jid("anonymous", "lobby.test"), "", row.password, "", "");
        EXPECT_EQ(auth.ChooseBestSaslMechanism(row.offered, row.encrypted), row.chosen)
            << row.offered.front() << " " << row.password << " " << row.encrypted;
    }
    buzz::XmppAuth auth;
    auth.StartPreXmppAuth(buzz::Jid("anonymous", "lobby.test"), "", "", "", "");
    // A zero byte, the user, a zero byte, an empty password.
    EXPECT_EQ(auth.CreateSaslMechanism("PLAIN")->text, "AGFub255bW91cwA=");
    EXPECT_FALSE(auth.CreateSaslMechanism("X-GOOGLE-COOKIE"));
}

TEST(LobbyLogin, RequestIdsCannotBeWorkedOut) {
    buzz::XmppThread one;
    buzz::XmppThread other;
    const std::string first = one.pump().NextId();
    EXPECT_NE(first, other.pump().NextId()) << "two clients' first requests";
    EXPECT_NE(first, one.pump().NextId());
    EXPECT_GE(first.size(), 32u);
}

// A server of the test's own that takes the connection and never answers, so that the sign-in stays under way.
class SilentServer {
public:
    SilentServer() {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), length);
        listen(m_listener, 1);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (m_connection >= 0) close(m_connection);
        close(m_listener);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    uint16_t Port() const { return m_port; }
    // Whether a client connects within that time.
    bool Accepts(int milliseconds) {
        pollfd waiting = {m_listener, POLLIN, 0};
        if (poll(&waiting, 1, milliseconds) != 1) return false;
        m_connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_connection >= 0;
    }
    // Whether the client ends the connection within that time; what it sent before is read and dropped.
    bool SeesTheEnd(int milliseconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        char bytes[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd waiting = {m_connection, POLLIN, 0};
            if (poll(&waiting, 1, 50) == 1 && recv(m_connection, bytes, sizeof bytes, 0) <= 0) return true;
        }
        return false;
    }

private:
    int m_listener = -1;
    int m_connection = -1;
    uint16_t m_port = 0;
};

buzz::XmppEngine::State StateAfter(buzz::XmppThread& thread, buzz::XmppEngine::State wanted, int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        std::promise<buzz::XmppEngine::State> state;
        thread.Post([&] { state.set_value(thread.pump().GetState()); });
        const buzz::XmppEngine::State now = state.get_future().get();
        if (now == wanted || std::chrono::steady_clock::now() >= deadline) return now;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(LobbyLogin, ADisconnectDuringTheSignInEndsItsConnection) {
    SilentServer server;
    buzz::XmppThread thread;
    thread.Start();
    buzz::XmppClientSettings settings;
    settings.host = "lobby.test";
    settings.server = "127.0.0.1";
    settings.port = server.Port();
    thread.Login(settings);
    ASSERT_TRUE(server.Accepts(5000));
    EXPECT_EQ(StateAfter(thread, buzz::XmppEngine::STATE_OPENING, 5000), buzz::XmppEngine::STATE_OPENING);
    thread.Disconnect();
    EXPECT_EQ(StateAfter(thread, buzz::XmppEngine::STATE_CLOSED, 5000), buzz::XmppEngine::STATE_CLOSED);
    EXPECT_TRUE(server.SeesTheEnd(5000)) << "the connection must not go on signing on";
}

TEST(LobbyLogin, APasswordWithEncryptionOffEndsTheSignInBeforeItConnects) {
    SilentServer server;
    buzz::XmppThread thread;
    thread.Start();
    buzz::XmppClientSettings settings;
    settings.user = "player";
    settings.host = "lobby.test";
    settings.password = "secret";
    settings.use_tls = buzz::TLS_DISABLED;
    settings.server = "127.0.0.1";
    settings.port = server.Port();
    thread.Login(settings);
    EXPECT_EQ(StateAfter(thread, buzz::XmppEngine::STATE_CLOSED, 5000), buzz::XmppEngine::STATE_CLOSED);
    EXPECT_FALSE(server.Accepts(200));
}

TEST(LobbyLogin, TheCertificateAuthorityIsAnAbsolutePathOutsideTheInstallation) {
    ScopedLua lua;
    TemporaryFolder install;
    TemporaryFolder elsewhere;
    SetInstallRoot(install.Path());
    const std::string inside = std::string(install.Path().View()) + "/authority.pem";
    const std::string throughDots =
        std::string(elsewhere.Path().View()) + "/.." +
        std::string(install.Path().View()).substr(std::string(install.Path().View()).rfind('/')) + "/authority.pem";
    const std::pair<std::string, bool> cases[] = {
        {"authority.pem", false},
        {inside, false},
        {throughDots, false},
        {std::string(elsewhere.Path().View()) + "/authority.pem", true},
        {"", true},
    };
    for (const auto& [authority, accepted] : cases) {
        LobbySettings settings;
        settings.domain = "lobby.test";
        // Nothing answers there; the sign-in only has to begin.
        settings.server = "127.0.0.1";
        settings.certificateAuthority = authority;
        DPProviderJingle provider{settings};
        EXPECT_EQ(provider.Handler().IsStarted(), accepted) << authority;
    }
    SetInstallRoot("");
}

// ---- The tunnels' own messages

TEST(TunnelLog, EachTargetTakesTheLevelNamedBeforeIt) {
    using talk_base::LogMessage;
    struct Case {
        const char* params;
        LogMessage::Severity file;
        LogMessage::Severity debug;
        bool timestamps;
    };
    const Case cases[] = {
        {"verbose tstamp file none debug", LogMessage::LS_VERBOSE, LogMessage::NO_LOGGING, true},
        {"warning debug error file", LogMessage::LS_ERROR, LogMessage::LS_WARNING, false},
        {"file", LogMessage::LS_INFO, LogMessage::NO_LOGGING, false},
        {"loud file", LogMessage::LS_INFO, LogMessage::NO_LOGGING, false},
        {"", LogMessage::NO_LOGGING, LogMessage::NO_LOGGING, false},
    };
    for (const Case& row : cases) {
        const LogMessage::Configuration configuration = LogMessage::ParseLogParams(row.params);
        EXPECT_EQ(configuration.file, row.file) << row.params;
        EXPECT_EQ(configuration.debug, row.debug) << row.params;
        EXPECT_EQ(configuration.timestamps, row.timestamps) << row.params;
    }
}

// The library tells the relay's sign-in in its own words; the file never holds it.
TEST(TunnelLog, HoldsNoConcealedText) {
    using talk_base::LogMessage;
    const TemporaryFolder folder;
    const std::string file = (folder / "jingle.log").str();
    LogMessage::Conceal("relay-user");
    LogMessage::Conceal("relay-secret");
    LogMessage::Conceal("");
    LogMessage::ConfigureLogging("verbose file", file);
    g_log("libnice", G_LOG_LEVEL_DEBUG, "added relay server [10.0.0.9]:3478 with user/pass : %s -- %s", "relay-user",
          "relay-secret");
    LogMessage::ConfigureLogging("none", "");
    EXPECT_EQ(AsText(ReadFile(file).value_or(Bytes())),
              "added relay server [10.0.0.9]:3478 with user/pass : *** -- ***\n");
}

}  // namespace

// The frame reader in the damage test: a good stream of frames, cut short and changed.
TEST(Damage, TunnelFrames) {
    ExpectSurvivesDamage(GoodTunnelFrames(), [](ByteSpan bytes) {
        FeedTunnelFrames(bytes);
        return true;
    });
}

// Every kind of stanza that the lobby's handler serves, to a host and to a joining player, whole and damaged.
TEST(Damage, LobbyStanzas) {
    ScopedLua lua;
    for (const Bytes& seed : LobbyStanzaSeeds()) {
        ExpectSurvivesDamage(seed,
                             [](ByteSpan bytes) {
                                 FeedLobbyStanzas(bytes);
                                 return true;
                             },
                             {.rounds = 20});
    }
}

// A joining player opens one tunnel to the room's owner when it sees it come in, and ends it when the owner leaves:
// an owner who comes and goes again and again leaves this side at most one tunnel opening.
TEST(LobbyTunnels, AnOwnerWhoComesAndGoesLeavesAJoiningPlayerOneTunnelAtMost) {
    ScopedLua lua;
    const auto presence = [](const char* type) {
        return std::string("<presence from='vantgard-test-1-fuzzhost@conference.lobby.test/Host'") +
               (type ? std::string(" type='") + type + "'" : "") +
               "><show>chat</show><x xmlns='http://jabber.org/protocol/muc#user'><item affiliation='owner' "
               "role='moderator' jid='host@lobby.test/dpwrapper'/></x></presence>";
    };
    constexpr int COMINGS = 30;
    Bytes input = {LOBBY_JOINING_PLAYER};
    for (int round = 0; round < COMINGS; ++round) {
        for (const char* type : {static_cast<const char*>(nullptr), "unavailable"}) {
            const std::string stanza = presence(type);
            input.insert(input.end(), stanza.begin(), stanza.end());
            input.push_back(0);
        }
    }
    size_t mostLive = 0;
    size_t mostKept = 0;
    size_t stanzas = 0;
    FeedLobbyStanzas(input, [&](const XmppHandler& handler) {
        ++stanzas;
        if (const cricket::TunnelSessionClient* tunnels = handler.Tunnels()) {
            mostLive = std::max(mostLive, tunnels->LiveCount());
            mostKept = std::max(mostKept, tunnels->Count() + tunnels->ClosingCount());
        }
    });
    ASSERT_EQ(stanzas, 2u * COMINGS);
    EXPECT_EQ(mostLive, 1u);
    EXPECT_LE(mostKept, 1 + XmppHandler::MAX_CLOSING_AN_OCCUPANT + 1);
}
