// Session objects in one process, joined through the in-process provider: the handshake, the slots, the relay through
// the host, and players who leave.
#include "session_fixture.h"

namespace {

class Sessions : public testing::Test {
protected:
    static constexpr int CLIENT_SESSION = 0;

    // Both ends of a session in one process share one session list; a client that closes empties it, so the host's
    // entry is written again before the next join.
    void Advertise(const char* password = "") const {
        session_list::SetText(hostSession(), "name", "Game");
        session_list::SetText(hostSession(), "password", password);
        session_list::SetNumber(hostSession(), "flags", host.network.m_nSessionFlags | (*password ? 2 : 0));
    }
    int hostSession() const { return host.network.m_nSession; }

    std::unique_ptr<IDPProvider> End() const { return std::make_unique<DPProviderPair>(hub); }

    // ERROR_NONE once joined. The client's entry is its own, as a direct join's is.
    int Join(TestSession& client, const char* name, const char* password = "") {
        session_list::NewEntry(CLIENT_SESSION);
        session_list::SetText(CLIENT_SESSION, "name", "Game");
        session_list::SetText(CLIENT_SESSION, "password", "");
        client.StartJoining(End(), CLIENT_SESSION, name, password);
        int result = CNetwork::ERROR_CONNECTING;
        PumpUntil(everyone, [&] { return (result = client.JoinStep()) != CNetwork::ERROR_CONNECTING; });
        return result;
    }

    bool AllSee(const std::vector<std::string>& slots) {
        return PumpUntil(everyone, [&] {
            return std::ranges::all_of(everyone, [&](TestSession* session) {
                return !session->network.m_bSessionOpen || session->Slots() == slots;
            });
        });
    }

    ScopedLua lua;
    std::shared_ptr<DPPairHub> hub = std::make_shared<DPPairHub>();
    TestSession host, ann, bob;
    std::vector<TestSession*> everyone = {&host, &ann, &bob};
};

TEST_F(Sessions, PlayersJoinWithTheSmallestFreeIdsAndEveryoneListsThem) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_EQ(Join(bob, "Bob"), CNetwork::ERROR_NONE);

    EXPECT_TRUE(AllSee({"1 Host", "2 Ann", "3 Bob"}));
    EXPECT_EQ(ann.network.m_nLocalPlayerID, 2);
    EXPECT_EQ(bob.network.m_nLocalPlayerID, 3);
    // Each side's own player takes the first slot.
    EXPECT_EQ(ann.network.m_nHostPlayerSlot, 1);
    EXPECT_EQ(ann.network.m_nLocalPlayerSlot, 0);
    EXPECT_EQ(host.network.GetRawPlayerName(2), "Bob");
    EXPECT_TRUE(host.network.m_bIsHost);
    EXPECT_FALSE(ann.network.m_bIsHost);
    EXPECT_EQ(session_list::Number(hostSession(), "players"), 3);
    EXPECT_EQ(bob.hooks.heard, (std::vector<std::string>{"open", "join 3 Bob", "join 1 Host", "join 2 Ann"}));
}

TEST_F(Sessions, MessagesBetweenClientsPassThroughTheHostInOrder) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_EQ(Join(bob, "Bob"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann", "3 Bob"}));

    for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(ann.Send("Bob", PLAIN_TYPE, text));
    ASSERT_TRUE(host.network.SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS, PLAIN_TYPE, 't', AsBytes("all")));
    std::vector<std::string> atBob, atAnn;
    PumpUntil(everyone, [&] {
        for (const std::string& message : bob.Fetch()) atBob.push_back(message);
        for (const std::string& message : ann.Fetch()) atAnn.push_back(message);
        return atBob.size() == 4 && atAnn.size() == 1;
    });
    // Fetched by the sender's slot: the host's first, then Ann's.
    EXPECT_EQ(atBob, (std::vector<std::string>{"Host:all", "Ann:one", "Ann:two", "Ann:three"}));
    EXPECT_EQ(atAnn, (std::vector<std::string>{"Host:all"}));
    EXPECT_TRUE(host.Fetch().empty());
}

TEST_F(Sessions, AHostWithAPasswordRefusesAWrongOneAndAdmitsTheRightOne) {
    ASSERT_TRUE(host.Host(End(), "Host", "sesame"));
    EXPECT_EQ(session_list::Number(hostSession(), "flags") & CNetwork::SESSION_FLAG_PASSWORD,
              CNetwork::SESSION_FLAG_PASSWORD);
    // Closing and opening the session to newcomers keeps its password.
    host.network.SetJoinEnabled(false);
    host.network.SetInSessionOptions();
    EXPECT_EQ(session_list::Number(hostSession(), "flags"), 0x62);
    host.network.SetJoinEnabled(true);
    host.network.SetInSessionOptions();
    EXPECT_EQ(session_list::Number(hostSession(), "flags"), CNetwork::SESSION_FLAG_PASSWORD);

    EXPECT_EQ(Join(ann, "Ann", "open up"), CNetwork::ERROR_INVALIDPASSWORD);
    PumpUntil(
        everyone, [] { return false; }, 5);
    EXPECT_FALSE(ann.network.m_bSessionOpen) << "a refused join is no open session";
    ann.network.CloseSession(true);
    EXPECT_FALSE(ann.network.m_transport.IsConnected());

    Advertise("sesame");
    EXPECT_EQ(Join(bob, "Bob", "sesame"), CNetwork::ERROR_NONE);
    EXPECT_TRUE(AllSee({"1 Host", "2 Bob"}));
}

TEST_F(Sessions, ALeavingPlayersSlotEmptiesEverywhereAndItsIdIsGivenAgain) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_EQ(Join(bob, "Bob"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann", "3 Bob"}));

    ann.network.CloseSession(true);
    EXPECT_EQ(ann.network.m_nLocalPlayerID, 0);
    EXPECT_TRUE(AllSee({"1 Host", "3 Bob"}));
    EXPECT_EQ(bob.hooks.heard.back(), "leave 2 Ann");

    TestSession cat;
    everyone = {&host, &bob, &cat};
    Advertise();
    ASSERT_EQ(Join(cat, "Cat"), CNetwork::ERROR_NONE);
    EXPECT_TRUE(AllSee({"1 Host", "2 Cat", "3 Bob"}));
}

TEST_F(Sessions, ALeaveAndAJoinInOneFrameAreBothHeard) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_EQ(Join(bob, "Bob"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann", "3 Bob"}));
    bob.hooks.heard.clear();

    // Ann goes and Cat comes while Bob's session is not pumped: Bob sees both at once, and Cat has Ann's id.
    ann.network.CloseSession(true);
    TestSession cat;
    everyone = {&host, &cat};
    Advertise();
    ASSERT_EQ(Join(cat, "Cat"), CNetwork::ERROR_NONE);
    PumpUntil(everyone, [&] { return host.Slots() == std::vector<std::string>{"1 Host", "2 Cat", "3 Bob"}; });

    everyone = {&host, &bob, &cat};
    EXPECT_TRUE(AllSee({"1 Host", "2 Cat", "3 Bob"}));
    EXPECT_EQ(bob.hooks.heard, (std::vector<std::string>{"leave 2 Ann", "join 2 Cat"}));
}

TEST_F(Sessions, WhenTheHostClosesEveryClientsSessionCloses) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_EQ(Join(bob, "Bob"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann", "3 Bob"}));

    host.network.CloseSession(true);
    EXPECT_TRUE(PumpUntil(everyone, [&] { return !ann.network.m_bSessionOpen && !bob.network.m_bSessionOpen; }));
    EXPECT_EQ(ann.hooks.heard.back(), "close");
    EXPECT_TRUE(ann.Slots().empty());
}

TEST_F(Sessions, AJoiningPlayerWhoseNameIsTakenIsTurnedAway) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann"}));

    // Bob's own slots do not yet show Ann when his player is made, so only the host can catch it.
    ASSERT_EQ(Join(bob, "Ann"), CNetwork::ERROR_NONE);
    EXPECT_TRUE(PumpUntil(everyone, [&] { return !bob.network.m_bSessionOpen; }));
    EXPECT_EQ(bob.hooks.heard.back(), "close");
    EXPECT_TRUE(bob.Slots().empty());
    EXPECT_TRUE(AllSee({"1 Host", "2 Ann"}));
}

TEST_F(Sessions, ANameTooLongForTheTransportIsCutAlikeOnEverySide) {
    const std::string longName(40, 'h');
    const std::string cut(31, 'h');
    ASSERT_TRUE(host.Host(End(), longName.c_str()));
    EXPECT_EQ(host.network.m_sLocalPlayerName.View(), cut);
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    EXPECT_TRUE(AllSee({"1 " + cut, "2 Ann"}));
    EXPECT_TRUE(ann.Send(cut.c_str(), PLAIN_TYPE, "hello"));
}

TEST_F(Sessions, AKickedPlayerLeavesWithANoticeInTheSystemQueue) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann"}));
    host.Fetch();

    ASSERT_TRUE(host.network.KickPlayer(2, true));
    int from = 0;
    int to = 0;
    const std::optional<Bytes> notice = host.network.FetchMessage(from, to);
    ASSERT_TRUE(notice);
    EXPECT_EQ(from, -1);
    EXPECT_EQ(*notice, EncodeFields(uint8_t{3}, std::array<char, 3>{'A', 'n', 'n'}, uint8_t{4},
                                    std::array<char, 4>{'k', 'i', 'c', 'k'}));
    EXPECT_TRUE(PumpUntil(everyone, [&] { return !ann.network.m_bSessionOpen; }));
    EXPECT_FALSE(host.network.KickPlayer(2, true));
}

TEST_F(Sessions, AKickNoticeCutsATextLongerThanItsLengthByteCounts) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann"}));
    host.Fetch();
    host.network.m_sKickText = std::string(300, 'k');

    ASSERT_TRUE(host.network.KickPlayer(2, true));
    int from = 0;
    int to = 0;
    const std::optional<Bytes> notice = host.network.FetchMessage(from, to);
    ASSERT_TRUE(notice);
    Bytes expected = EncodeFields(uint8_t{3}, std::array<char, 3>{'A', 'n', 'n'}, uint8_t{255});
    expected.insert(expected.end(), 255, uint8_t{'k'});
    EXPECT_EQ(*notice, expected);
}

// The provider may bring the packet and the loss of the connection in one pump: what was sent first is still read.
TEST_F(Sessions, AKickedPlayerReadsWhatTheHostSentBeforeItsConnectionWent) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann"}));

    ASSERT_TRUE(host.Send("Ann", PLAIN_TYPE, "out"));
    const int slot = host.network.FindPlayerLocationByName("Ann", true);
    ASSERT_NE(slot, -1);
    host.network.m_window[slot].FlushOutgoing(host.network);
    ASSERT_TRUE(host.network.KickPlayer(2, true));

    std::vector<std::string> atAnn;
    ann.network.ThreadLoop();
    EXPECT_TRUE(ann.network.m_bSessionOpen) << "open until what came first is read";
    for (const std::string& message : ann.Fetch()) atAnn.push_back(message);
    EXPECT_EQ(atAnn, (std::vector<std::string>{"Host:out"}));
    EXPECT_TRUE(PumpUntil(
        {&ann}, [&] { return !ann.network.m_bSessionOpen; }, 2));
}

TEST_F(Sessions, ImportantMessagesForAPlayerWhoLeftGoToTheHost) {
    ASSERT_TRUE(host.Host(End(), "Host"));
    ASSERT_EQ(Join(ann, "Ann"), CNetwork::ERROR_NONE);
    ASSERT_EQ(Join(bob, "Bob"), CNetwork::ERROR_NONE);
    ASSERT_TRUE(AllSee({"1 Host", "2 Ann", "3 Bob"}));

    // Sent as Ann goes: the last message sent to a player who leaves is handed to the host when it matters.
    ann.network.CloseSession(true);
    ASSERT_TRUE(bob.Send("Ann", PLAIN_TYPE, "drop"));
    ASSERT_TRUE(bob.Send("Ann", IMPORTANT_TYPE, "keep"));
    std::vector<std::string> atHost;
    PumpUntil(everyone, [&] {
        for (const std::string& message : host.Fetch()) atHost.push_back(message);
        return !atHost.empty();
    });
    EXPECT_EQ(atHost, (std::vector<std::string>{"Bob:keep"}));
}

}  // namespace
