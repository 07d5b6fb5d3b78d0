#include <functional>

#include "message_fixture.h"
#include "net/host/host_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/sound_messages.h"
#include "support/game/test_area.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using enum CMessage::CommType;

// Writes 'm' to its trace when it is marshalled, which is to say sent, and 'r' when it is run.
struct Probe final : CMessage {
    Probe(CommType commType, int32_t target, std::string& trace, std::function<void()> onRun = {})
        : CMessage(NO_OBJECT, target), m_commType(commType), m_trace(trace), m_onRun(std::move(onRun)) {}

    CommType GetCommType() const override { return m_commType; }
    Bytes MarshalMessage() override { return m_trace += 'm', Bytes{1}; }
    void Run() override {
        m_trace += 'r';
        if (m_onRun) m_onRun();
    }

    CommType m_commType;
    std::string& m_trace;
    std::function<void()> m_onRun;
};

class Routing : public MessageTest {
protected:
    // What becomes of one message of each comm type, SEND first.
    static std::vector<std::string> Fates(int32_t target, bool localOnly = false) {
        std::vector<std::string> traces(PASS_THROUGH);
        for (int type = SEND; type <= PASS_THROUGH; ++type) {
            PostMessage(Probe(static_cast<CMessage::CommType>(type), target, traces[type - 1]), localOnly);
        }
        Messages().AsynchronousUpdate();
        return traces;
    }
    using Traces = std::vector<std::string>;

    std::string trace;
};

TEST_F(Routing, NothingIsMarshalledWithoutASession) {
    EXPECT_EQ(Fates(Spawn().GetId()), (Traces{"r", "r", "", "r", "", "r"}));
    EXPECT_EQ(Fates(NO_OBJECT), (Traces{"", "r", "", "r", "", "r"}));
}

TEST_F(Routing, GoesByWhoControlsTheTarget) {
    OpenSessionAs(GUEST);
    const int32_t mine = Spawn({GUEST, 1}).GetId();
    const int32_t theirs = Spawn({HOST, 1}).GetId();

    EXPECT_EQ(Fates(mine), (Traces{"r", "mr", "m", "mr", "m", "r"}));
    EXPECT_EQ(Fates(theirs), (Traces{"m", "r", "", "mr", "m", "r"}));
    EXPECT_EQ(Fates(NO_OBJECT), (Traces{"", "r", "", "mr", "m", "r"}));
    EXPECT_EQ(Fates(theirs, LOCAL_ONLY), (Traces{"r", "r", "", "r", "", "r"}));
}

TEST_F(Routing, TheHostStandsInForAPlayerWhoLeft) {
    constexpr int32_t GONE = 300;
    const int32_t orphan = Spawn({GONE, 1}).GetId();
    MakeTestArea("FIRST");
    const int32_t ofALoadingArea = Spawn({MakeTestArea("SECOND").GetOwnerId(), 1}).GetId();

    OpenSessionAs(HOST);
    EXPECT_EQ(Fates(orphan)[0], "mr");
    EXPECT_EQ(Fates(ofALoadingArea)[0], "m");
    OpenSessionAs(GUEST);
    EXPECT_EQ(Fates(orphan)[0], "m");
    Network().m_nHostPlayerSlot = -1;
    EXPECT_EQ(Messages().AddMessage(std::make_unique<Probe>(SEND, orphan, trace)), CMessageHandler::NOT_ROUTED);
}

TEST_F(Routing, AMessageWaitsForTheNextFrameAndItsFollowUpsJoinThePass) {
    PostMessage(Probe(PASS_THROUGH, NO_OBJECT, trace, [&] {
        trace += '1';
        PostMessage(Probe(PASS_THROUGH, NO_OBJECT, trace, [&] { trace += '3'; }));
    }));
    PostMessage(Probe(PASS_THROUGH, NO_OBJECT, trace, [&] { trace += '2'; }));
    EXPECT_EQ(trace, "");
    game.Step();
    EXPECT_EQ(trace, "r1r2r3");
}

TEST_F(Routing, ARunMayClearTheQueue) {
    PostMessage(Probe(PASS_THROUGH, NO_OBJECT, trace, [&] {
        Messages().ClearMessages();
        trace += '1';
    }));
    PostAndRun(Probe(PASS_THROUGH, NO_OBJECT, trace));
    EXPECT_EQ(trace, "r1");
}

TEST_F(Routing, ImmediateModeRunsAtOnceButStillSendsWhatIsForTheOthers) {
    OpenSessionAs(HOST);
    const int32_t id = Spawn().GetId();
    Traces followUps;
    Messages().RunImmediately(std::make_unique<Probe>(SEND, id, trace, [&] {
        followUps.resize(PASS_THROUGH);
        for (int type = SEND; type <= PASS_THROUGH; ++type) {
            PostMessage(Probe(static_cast<CMessage::CommType>(type), id, followUps[type - 1]));
        }
    }));
    EXPECT_EQ(followUps, (Traces{"r", "r", "m", "r", "m", "r"}));

    PostMessage(Probe(SEND, id, trace));
    EXPECT_EQ(trace, "r") << "the mode has ended";
    Messages().ClearMessages();
}

// Neither queued, run nor sent: the bare base answers no comm type, and no other falls outside the six.
TEST_F(Routing, ACommTypeOutsideTheSixIsRefused) {
    EXPECT_EQ(Messages().AddMessage(std::make_unique<CMessage>()), CMessageHandler::NOT_ROUTED);
    OpenSessionAs(HOST);
    const int32_t mine = Spawn({HOST, 1}).GetId();
    for (const int16_t type : {0, 7, -2}) {
        std::string fate;
        EXPECT_EQ(Messages().AddMessage(std::make_unique<Probe>(static_cast<CMessage::CommType>(type), mine, fate)),
                  CMessageHandler::NOT_ROUTED)
            << type;
        EXPECT_EQ(Messages().GetCount(), 0u) << type;
        Messages().AsynchronousUpdate();
        EXPECT_EQ(fate, "") << type;
        // Nor is it run at once in immediate mode.
        Messages().RunImmediately(std::make_unique<Probe>(static_cast<CMessage::CommType>(type), mine, fate));
        EXPECT_EQ(fate, "") << type << ", at once";
    }
}

TEST_F(Routing, TwoKindsChooseTheirOwnWay) {
    const CMessagePartyGold gold(5, CMessagePartyGold::ADD, false, NO_OBJECT, NO_OBJECT);
    EXPECT_EQ(gold.GetCommType(), BROADCAST_FORCED);
    Game().m_campaign.m_hostRuleFlag = true;
    EXPECT_EQ(gold.GetCommType(), PASS_THROUGH);

    EXPECT_EQ(CMessagePlaySoundRef("BELL", true, 1, 1).GetCommType(), BROADCAST_FORCED);
    EXPECT_EQ(CMessagePlaySoundRef("BELL", false, 1, 1).GetCommType(), BROADCAST_FORCED_OTHERS);
}

TEST_F(Routing, FifteenKindsOutliveTheirAddressee) {
    std::vector<int> important;
    for (int subtype = 0; subtype <= UINT8_MAX; ++subtype) {
        const Bytes packet = PacketOf(subtype, {});
        if (game.App().MessageCallback(packet.data(), packet.size())) important.push_back(subtype);
    }
    EXPECT_EQ(important, (std::vector{0, 1, 5, 8, 12, 18, 27, 28, 39, 40, 44, 45, 52, 57, 58}));
    for (const Bytes& other : {Bytes{}, Bytes{0xFF, 'C'}, Bytes{0xFF, 'D', 0}, Bytes{1, 'C', 0}}) {
        EXPECT_FALSE(CMessageHandler::ImportantMessage(other));
    }
}

// Only the host lets a player in, and not in the middle of what cannot be saved.
TEST_F(Routing, AJoiningPlayerWaitsUntilTheGameCouldBeSaved) {
    Game().m_lifecycle.initialized = true;
    bool& joined = Game().m_session.playerJoined;
    for (const int32_t player : {GUEST, HOST}) {
        OpenSessionAs(player);
        Game().m_scene.cutScene = player == HOST;
        uint32_t reason = 0;
        EXPECT_EQ(Game().CanSaveGame(reason, true, false, true), player == GUEST);
        joined = true;
        for (int frame = 0; frame < 3; ++frame) Messages().PostAsynchronousUpdate();
        EXPECT_TRUE(joined) << player;
        EXPECT_FALSE(Game().GetMultiplayerSettings().m_bArbitrationLocked) << player;
    }
}

TEST_F(Routing, TheEndOfASessionIsSeenToOnce) {
    HostMessages().m_bCloseSessionPending = HostMessages().m_bSessionTerminated = true;
    game.Step();
    EXPECT_FALSE(HostMessages().m_bCloseSessionPending);
    EXPECT_FALSE(HostMessages().m_bSessionTerminated);
}

}  // namespace
