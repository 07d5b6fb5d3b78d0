// What the players of a session share, in a running game that hosts on the in-process provider: the clients are bare
// session objects of the test's own, which ask as a client's game would and read what the host answers.
#include <gtest/gtest.h>

#include "app/mivrel.h"
#include "app/progress_bar.h"
#include "app/tavosh_mivrel.h"
#include "foundation/options.h"
#include "game_with_peers.h"
#include "net/host/host_messages.h"
#include "res/tlk_table.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/session.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/area/area_notes.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/journal.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/rules/timer_world.h"
#include "writers/world_map_builder.h"

namespace {

using M = CTavoshMessage;
using Area = CWorldMapArea;

constexpr uint32_t OPEN = Area::VISIBLE | Area::EXPLORABLE;
constexpr uint32_t LEG = CRuleTables::TIME_TRAVELLING;

// HOME to TOWN through the WOOD, and a FORT that no road reaches; an ambush waits on the road from the wood.
Bytes Valley() {
    WorldMapBuilder map({.m_size = {500, 300}, .m_flags = CWorldMapData::ICONS_IN_OWN_COLORS});
    map.AddArea({.m_resRef = "HOME", .m_flags = OPEN, .m_position = {100, 100}});
    map.AddArea({.m_resRef = "WOOD", .m_flags = OPEN, .m_position = {300, 100}});
    map.AddArea({.m_resRef = "TOWN", .m_flags = OPEN, .m_position = {500, 100}});
    map.AddArea({.m_resRef = "FORT", .m_flags = OPEN, .m_position = {500, 300}});
    map.Join(0, EDGE_EAST, 1, {.m_nDistance = 1});
    map.Link(1, EDGE_EAST, 2, {.m_nDistance = 2, .m_encounterAreas = {"AMBUSH"}});
    map.Link(2, EDGE_WEST, 1, {.m_nDistance = 2});
    return WriteWorldMaps(std::vector{map.Build()});
}

Bytes Payload(const Bytes& message) { return {message.begin() + CNetwork::SPEC_MSG_HEADER_LENGTH, message.end()}; }

Bytes Counted(std::string_view text) {
    Bytes bytes = {static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

class SharedWorld : public GameWithPeers {
protected:
    SharedWorld() {
        game.AddResource("vale.wmp", Valley());
        game.Start();
    }

    // The game hosts; Ann, and Bob with two, join it.
    void GameHosts(int clients = 1) { GameHostsFor(std::span(NAMES).first(clients)); }

    bool Sends(TestSession& peer, uint8_t type, uint8_t subtype, const Bytes& payload = {}) {
        return peer.network.SendSpecificMessage("Host", 0, type, subtype, payload);
    }
    // The payload of the next message of that type that the host sent this client.
    std::optional<Bytes> Receives(TestSession& peer, uint8_t type, uint8_t subtype) {
        Pump([&] { return peer.network.PeekSpecificMessage("Host", type, subtype); });
        const std::optional<Bytes> message = peer.network.FetchSpecificMessage("Host", type, subtype);
        return message ? std::optional(Payload(*message)) : std::nullopt;
    }
    // ... served while the host waits with its frame loop stopped.
    std::optional<Bytes> ReceivesWhileBlocked(TestSession& peer, uint8_t type, uint8_t subtype) {
        for (int round = 0; round < 100 && !peer.network.PeekSpecificMessage("Host", type, subtype); ++round) {
            peer.network.ThreadLoop();
            HostMessages().HandleBlockingMessages();
        }
        const std::optional<Bytes> message = peer.network.FetchSpecificMessage("Host", type, subtype);
        return message ? std::optional(Payload(*message)) : std::nullopt;
    }
    bool HasReceived(TestSession& peer, uint8_t type, uint8_t subtype) {
        Settle();
        return peer.network.PeekSpecificMessage("Host", type, subtype);
    }

    static int SlotOf(const TestSession& peer) {
        return Network().FindPlayerLocationByID(peer.network.m_nLocalPlayerID, false);
    }
    static void Grant(const TestSession& peer, int permission) {
        Game().GetMultiplayerSettings().SetPermission(SlotOf(peer), permission, true, false);
    }
    static CScreenWorld& World() { return *g_pTavoshMivrel->GetEngineWorld(); }

    static constexpr const char* NAMES[] = {"Ann", "Bob"};

    TestSession& ann = peers[0];
    TestSession& bob = peers[1];
};

TEST_F(SharedWorld, APauseThatAClientAsksForPausesTheHostAndIsAnnounced) {
    GameHosts();
    Grant(ann, CGamePermission::PAUSING);
    ASSERT_FALSE(World().CheckIfPaused());

    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_PERMIT_REQUEST, {1, 1}));
    const std::optional<Bytes> announced = Receives(ann, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_ANNOUNCE);
    ASSERT_TRUE(announced);
    EXPECT_TRUE(World().CheckIfPaused());
    // Not hard paused; paused, by Ann, taking orders; the toggle runs on every client; not locked.
    EXPECT_EQ(*announced,
              EncodeFields(uint8_t{0}, uint8_t{1}, ann.network.m_nLocalPlayerID, uint8_t{1}, uint8_t{1}, uint8_t{0}));

    // A pause for the state the game is in already changes nothing, and nobody hears of it.
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_PERMIT_REQUEST, {1, 1}));
    EXPECT_FALSE(HasReceived(ann, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_ANNOUNCE));
    EXPECT_TRUE(World().CheckIfPaused());
}

TEST_F(SharedWorld, TheRightToTalkOfAClientThatLeavesBlocksNobody) {
    GameHosts(2);
    for (TestSession* peer : {&ann, &bob}) Grant(*peer, CGamePermission::PAUSING);
    const SessionState& session = Game().m_session;

    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REQUEST, {0}));
    EXPECT_EQ(Receives(ann, M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY), Bytes{1});
    EXPECT_TRUE(session.dialogLocked);
    EXPECT_EQ(session.dialogPlayerId, ann.network.m_nLocalPlayerID);
    ASSERT_TRUE(Sends(bob, M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REQUEST, {0}));
    EXPECT_EQ(Receives(bob, M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY), Bytes{0}) << "one at a time";
    ASSERT_TRUE(World().IsWorldBusy());

    // Ann's machine goes, the lock still hers; the world screen's tick asks the holder to use it or give it back.
    ann.network.CloseSession(true);
    ASSERT_TRUE(Pump([] { return Network().FindPlayerIDByName("Ann", false) == 0; }));
    EXPECT_TRUE(HostMessages().DialogRequestKillOrUse());
    EXPECT_FALSE(session.dialogLocked);
    EXPECT_FALSE(World().IsWorldBusy()) << "so rests and journeys may begin";

    ASSERT_TRUE(Sends(bob, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_PERMIT_REQUEST, {1, 1}));
    EXPECT_TRUE(Receives(bob, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_ANNOUNCE));
    EXPECT_TRUE(World().CheckIfPaused());
    // Lifted at once: only a pause that takes orders keeps a moment's distance from the last one.
    ASSERT_TRUE(Sends(bob, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_PERMIT_REQUEST, {0, 0}));
    EXPECT_TRUE(Receives(bob, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_ANNOUNCE));
    EXPECT_FALSE(World().CheckIfPaused());
    ASSERT_TRUE(Sends(bob, M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REQUEST, {0}));
    EXPECT_EQ(Receives(bob, M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY), Bytes{1});
    EXPECT_EQ(session.dialogPlayerId, bob.network.m_nLocalPlayerID);
}

TEST_F(SharedWorld, ARestThatAClientAsksForDuringAConversationWaitsForTheHost) {
    GameHosts();
    MakeTestArea("HOME");
    Game().m_session.dialogLocked = true;  // the host talks
    Game().m_session.dialogPlayerId = Network().m_nLocalPlayerID;

    const Bytes rest = EncodeFields(int32_t{7}, uint8_t{0}, uint8_t{1}, int32_t{0});
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_RESTING, M::MSG_SUBTYPE_RESTING_REQUEST, rest));
    ASSERT_TRUE(Pump([] { return World().m_pending.m_bPendingRest; }));
    EXPECT_FALSE(HasReceived(ann, M::MSG_TYPE_RESTING, M::MSG_SUBTYPE_RESTING_ANNOUNCE));

    Game().m_session.dialogLocked = false;
    World().UpdatePendingMultiplayerChanges();
    const std::optional<Bytes> announced = Receives(ann, M::MSG_TYPE_RESTING, M::MSG_SUBTYPE_RESTING_ANNOUNCE);
    ASSERT_TRUE(announced);
    EXPECT_EQ(Bytes(announced->begin() + 1, announced->end()), rest) << "the request's, after the host's dream";
    EXPECT_FALSE(World().m_pending.m_bPendingRest);
}

TEST_F(SharedWorld, TheHostAnswersAnExitOrAConversationAsItsWorldStands) {
    GameHosts();
    MakeTestArea("HOME");
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    for (const int permission : {CGamePermission::AREA_TRANSITION, CGamePermission::DIALOG})
        settings.SetPermission(SlotOf(ann), permission, false, false);
    const auto scripted = [](std::string_view area) {
        return Join(
            {EncodeFields(int32_t{0}, int32_t{0}, int32_t{10}, int32_t{20}, int16_t{0}), Counted(""), Counted(area)});
    };
    const Bytes byRegion = Join({EncodeFields(int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}), Counted("FIELD")});

    struct Row {
        const char* what;
        bool paused;
        bool talking;  // the host holds the right to talk
        bool blocked;  // the host waits for an answer of its own
        uint8_t type;
        Bytes request;
        uint8_t answer;
    };
    const Row rows[] = {
        {"an exit to an area that the host has loaded", false, false, false, M::MSG_TYPE_LEAVEAREALUA, scripted("HOME"),
         M::LEAVEAREALUA_DONTCARE},
        {"an exit while the host is paused, whatever else holds", true, true, true, M::MSG_TYPE_LEAVEAREALUA,
         scripted("FIELD"), M::LEAVEAREALUA_ASKAGAINLATERYOUTOOL},
        {"an exit during a conversation", false, true, false, M::MSG_TYPE_LEAVEAREALUA, scripted("FIELD"), 0},
        {"an exit during a conversation that holds the host", false, true, true, M::MSG_TYPE_LEAVEAREALUA,
         scripted("FIELD"), M::LEAVEAREALUA_DONTCARE},
        {"an exit by a region, without the right to leave", false, false, false, M::MSG_TYPE_LEAVEAREANAME, byRegion,
         0},
        {"a conversation begun by a player without the right to talk",
         false,
         false,
         false,
         M::MSG_TYPE_DIALOG,
         {1},
         M::DIALOG_NOT_PERMITTED},
        {"a conversation asked of a host that waits", false, false, true, M::MSG_TYPE_DIALOG, {0}, 0},
    };
    // Each kind of permit is asked for under 'R' and answered under 'r'.
    static_assert(M::MSG_SUBTYPE_DIALOG_PERMIT_REQUEST == M::MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REQUEST &&
                  M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY == M::MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REPLY);
    for (const Row& row : rows) {
        World().m_pause.m_bPaused = row.paused;
        Game().m_session.dialogLocked = row.talking;
        Game().m_session.dialogPlayerId = row.talking ? Network().m_nLocalPlayerID : 0;
        ASSERT_TRUE(Sends(ann, row.type, M::MSG_SUBTYPE_DIALOG_PERMIT_REQUEST, row.request)) << row.what;
        const std::optional<Bytes> answer =
            row.blocked ? ReceivesWhileBlocked(ann, row.type, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY)
                        : Receives(ann, row.type, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY);
        EXPECT_EQ(answer, Bytes{row.answer}) << row.what;
        EXPECT_EQ(Game().m_session.dialogLocked, row.talking) << row.what << ": nobody else takes the right to talk";
    }
}

TEST_F(SharedWorld, AJourneyIsMadeOnlyAsTheHostsMapAllowsAndThenWithTheTimeOfItsLinks) {
    GameHosts();
    Game().GetWorldMap().SetResRef("VALE");
    MakeTestArea("HOME");
    MakeTestArea("TOWN");
    Game().m_travel.currentMapArea = "HOME";
    const auto journey = [](std::string_view area, uint32_t link, uint8_t encounter, uint32_t time) {
        return Join({Counted(area), EncodeFields(link), Counted(""), EncodeFields(int16_t{0}, encounter, time)});
    };

    // Ann asks for the map, and the host opens it for her to lead the journey.
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_REQUEST, EncodeFields(int32_t{12})));
    const Bytes open = EncodeFields(uint8_t{1}, ann.network.m_nLocalPlayerID, int32_t{12});
    ASSERT_EQ(Receives(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS), open);
    ASSERT_EQ(g_pTavoshMivrel->GetActiveEngine(), g_pTavoshMivrel->GetEngineWorldMap());

    // Each of these, the client that waits for its journey hears how the map stands, and waits no more.
    const std::pair<const char*, Bytes> refused[] = {
        {"no road", journey("FORT", UINT32_MAX, 0, 0)},
        {"an area the map lacks", journey("CELLAR", UINT32_MAX, 0, 0)},
        {"an encounter that the link does not have", journey("TOWN", 1, 1, 0)},
    };
    for (const auto& [what, request] : refused) {
        ASSERT_TRUE(Sends(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREAREQUEST, request));
        EXPECT_EQ(Receives(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS), open) << what;
        EXPECT_FALSE(HasReceived(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREA)) << what;
    }

    // To the town, in no time at all as Ann would have it; the links make it three legs. Her game would be there as
    // soon as the host, and says so.
    ASSERT_TRUE(
        Sends(ann, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, {M::SIGNAL_SERVER, M::SIGNAL_AREA_TRANSITION_CLIENT}));
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREAREQUEST,
                      journey("TOWN", UINT32_MAX, 0, 0)));
    const std::optional<Bytes> made = Receives(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREA);
    ASSERT_TRUE(made);
    EXPECT_EQ(Bytes(made->end() - 4, made->end()), EncodeFields(3 * LEG));
    EXPECT_EQ(Game().m_travel.destination, CResRef("TOWN"));
    EXPECT_EQ(g_pTavoshMivrel->GetActiveEngine(), &World());

    // The map is closed now: a journey asked for late is refused.
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREAREQUEST,
                      journey("TOWN", UINT32_MAX, 0, 0)));
    EXPECT_EQ(Receives(ann, M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS), Bytes(9));
}

// Arrived, the host fills the bar and tells the clients so; then, the bar still full, it counts down its wait for
// them, marked as shown, and tells them each new count. Bob is there at once; Ann, who never comes, is thrown out
// when the time is up.
TEST_F(SharedWorld, TheHostCountsItsWaitForTheClientsDownOnAFilledBar) {
    GameHosts(2);
    // The host's own character, whom it places: a machine that runs none of the party has no bar of its own to fill.
    CGameArea& home = MakeTestArea("HOME");
    CGameSprite* hosts = CGameSprite::Create(WriteCreature(MakeCreaturePlan()), {}, 0, true);
    ASSERT_TRUE(hosts);
    hosts->AddToArea(&home, {200, 120}, 0, hosts->GetStartingList());
    Game().AddCharacterToParty(hosts->GetId(), -1);
    Game().SetCharacterSlot(0, hosts->GetId());
    MakeTestArea("TOWN");
    ASSERT_TRUE(
        Sends(bob, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, {M::SIGNAL_SERVER, M::SIGNAL_AREA_TRANSITION_CLIENT}));
    Settle();
    g_pTavoshMivrel->m_nAreaTransitionWaitSeconds = 0;
    ASSERT_TRUE(g_pTavoshMivrel->GetEngineWorldMap()->EnterArea("TOWN", "", 8, 0, 0));
    constexpr int32_t FULL = 6'000'000;
    // Progress, target, waiting, its reason, whether the count is shown, and the seconds left.
    const Bytes filled = EncodeFields(FULL, FULL, uint8_t{0}, int32_t{0}, uint8_t{0}, uint32_t{0});
    const Bytes counted = EncodeFields(FULL, FULL, uint8_t{0}, int32_t{0}, uint8_t{1}, uint32_t{0});
    EXPECT_EQ(ReceivesWhileBlocked(bob, M::MSG_TYPE_PROGRESSBAR, M::MSG_SUBTYPE_PROGRESSBAR_STATUS), filled);
    EXPECT_EQ(ReceivesWhileBlocked(bob, M::MSG_TYPE_PROGRESSBAR, M::MSG_SUBTYPE_PROGRESSBAR_STATUS), counted);
    EXPECT_FALSE(g_pTavoshMivrel->m_progressBar.m_bActive) << "switched off once the wait is over";
}

TEST_F(SharedWorld, AClientsJournalEntryAndMapNoteAreTheHostsOnceAndAnnouncedBack) {
    GameHosts();
    CGameArea& home = MakeTestArea("HOME");
    const int32_t chapter = 0;

    const Bytes text = EncodeFields(int32_t{12}, 'B', 'o', 'u', 'g', 'h', 't', ' ', 'r', 'o', 'p', 'e', '.');
    const Bytes entry =
        Join({text, EncodeFields(uint8_t{0xFF}, chapter, int32_t{300}, uint32_t{0}, uint16_t{0}, UINT32_MAX)});
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ADD_USER_ENTRY, entry));
    const std::optional<Bytes> announced =
        Receives(ann, M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_USER_ENTRY);
    ASSERT_TRUE(announced);
    const std::vector<CGameJournalEntry>& entries = Game().GetJournal().GetChapter(chapter);
    ASSERT_EQ(entries.size(), 1u) << "once";
    const uint32_t strref = entries[0].strref;
    EXPECT_NE(strref, UINT32_MAX);
    EXPECT_EQ(TalkTable().FetchText(strref), "Bought rope.");
    EXPECT_EQ(Bytes(announced->end() - 4, announced->end()), EncodeFields(strref)) << "under the host's reference";

    const Bytes note = Join({Counted("HOME"), EncodeFields(uint16_t{40}, uint16_t{60}, int32_t{4}, 'W', 'e', 'l', 'l',
                                                           uint32_t{2} << 16, UINT32_MAX)});
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ADD_NOTE, note));
    ASSERT_TRUE(Receives(ann, M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_NOTE));
    const std::vector<CAreaUserNote> notes = home.GetNotes().Marshal();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(CPoint(notes[0].position), CPoint(40, 60));
    EXPECT_EQ(TalkTable().FetchText(notes[0].text), "Well");
    EXPECT_EQ(notes[0].flags >> 16, 2u);
}

TEST_F(SharedWorld, ASignalThatComesBeforeTheWaitIsKeptForIt) {
    GameHosts();
    CTavoshMessage& host = HostMessages();
    // Another id first, which a later wait still finds.
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, {M::SIGNAL_SERVER, M::SIGNAL_MPSYNCH}));
    EXPECT_EQ(host.NonBlockingWaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_END_MAJOR_EVENT), 0);
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, {M::SIGNAL_SERVER, M::SIGNAL_END_MAJOR_EVENT}));
    Settle();
    EXPECT_EQ(host.NonBlockingWaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_END_MAJOR_EVENT), 1);
    EXPECT_EQ(host.NonBlockingWaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_END_MAJOR_EVENT), 0) << "taken by the wait";
    EXPECT_EQ(host.NonBlockingWaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_MPSYNCH), 1);

    // The host asks; the client's answer, still in the transport, ends a blocking wait.
    ASSERT_TRUE(host.RequestClientSignal(M::SIGNAL_SAVE_GAME));
    EXPECT_EQ(Receives(ann, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL_REQUEST), Bytes{M::SIGNAL_SAVE_GAME});
    ASSERT_TRUE(Sends(ann, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, {M::SIGNAL_SERVER, M::SIGNAL_SAVE_GAME}));
    ann.network.ThreadLoop();
    EXPECT_TRUE(host.WaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_SAVE_GAME));
}

TEST_F(SharedWorld, TwoClientsThatAskForASynchronisationAreBothAnswered) {
    GameHosts(2);
    CTavoshMessage& host = HostMessages();
    for (TestSession* peer : {&ann, &bob}) {
        ASSERT_TRUE(Sends(*peer, M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REQUEST));
        ASSERT_TRUE(Pump([&] { return host.m_nSynchRequester == SlotOf(*peer); }));
    }
    for (TestSession* peer : {&ann, &bob}) {
        ASSERT_TRUE(Receives(*peer, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL_REQUEST));
        ASSERT_TRUE(Sends(*peer, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, {M::SIGNAL_SERVER, M::SIGNAL_MPSYNCH}));
    }
    // The world screen's tick sees every signal in, and answers.
    ASSERT_TRUE(Pump([&] {
        World().CheckEndOfMultiplayerSynch();
        return !host.m_bSynchRunning;
    }));
    EXPECT_TRUE(Receives(ann, M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REPLY)) << "the first to ask";
    EXPECT_TRUE(Receives(bob, M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REPLY));
}

TEST_F(SharedWorld, AWaitThatRunsOutThrowsOutOneMissingPlayerAtATimeFromTheLowestSlot) {
    GameHosts(2);
    CTavoshMessage& host = HostMessages();
    EXPECT_EQ(host.KickOutWaitingForSignal(M::SIGNAL_SERVER, M::SIGNAL_SAVE_GAME), 1);
    ann.network.ThreadLoop();
    EXPECT_TRUE(ann.network.PeekSpecificMessage("Host", M::MSG_TYPE_KICK_PLAYER, M::MSG_SUBTYPE_KICK_PLAYER_HOOFED_OUT))
        << "told before its connection went";
    ASSERT_TRUE(Pump([] { return Network().FindPlayerIDByName("Ann", false) == 0; }));
    EXPECT_NE(Network().FindPlayerIDByName("Bob", false), 0);
    EXPECT_FALSE(HasReceived(bob, M::MSG_TYPE_KICK_PLAYER, M::MSG_SUBTYPE_KICK_PLAYER_HOOFED_OUT));

    // Bob has signalled: nobody is missing, and the wait is over.
    ASSERT_TRUE(Sends(bob, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, {M::SIGNAL_SERVER, M::SIGNAL_SAVE_GAME}));
    Settle();
    EXPECT_EQ(host.KickOutWaitingForSignal(M::SIGNAL_SERVER, M::SIGNAL_SAVE_GAME), 1);
    EXPECT_NE(Network().FindPlayerIDByName("Bob", false), 0);
    EXPECT_EQ(host.NonBlockingWaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_SAVE_GAME), 1);
}

// ---- One machine's handlers, in a session that it only believes in

class OneMachine : public testing::Test {
protected:
    OneMachine() { game.Start(); }
    ~OneMachine() override { Network().m_bSessionOpen = false; }

    static Bytes Signal(uint8_t value) {
        return EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, M::SIGNAL_SERVER, value);
    }

    TestGame game;
};

TEST_F(OneMachine, AFullRingOfSignalsGivesUpItsOldestAndKeepsTheRest) {
    PretendSession(0);
    CTavoshMessage& host = HostMessages();
    // Twenty-four of one kind before the signal waited for, from each of the two clients.
    for (int signal = 0; signal < 24; ++signal) host.OnSignal(1, Signal(M::SIGNAL_SAVE_GAME));
    host.OnSignal(1, Signal(M::SIGNAL_END_MAJOR_EVENT));
    host.OnSignal(2, Signal(M::SIGNAL_END_MAJOR_EVENT));
    EXPECT_EQ(host.NonBlockingWaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_END_MAJOR_EVENT), 1);
    EXPECT_EQ(host.NonBlockingWaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_SAVE_GAME), 0) << "Bob's are not among them";
    host.OnSignal(2, Signal(M::SIGNAL_SAVE_GAME));
    EXPECT_EQ(host.NonBlockingWaitForSignal(M::SIGNAL_SERVER, M::SIGNAL_SAVE_GAME), 1);
}

TEST_F(OneMachine, TheWaitForAPlayerTakesAUsableClientTimeout) {
    const std::pair<int32_t, int32_t> cases[] = {{30, 200}, {31, 31}, {9999, 9999}, {10000, 200}, {-5, 200}};
    for (const auto& [option, seconds] : cases) {
        TQWritePrivateProfileInt("Multiplayer", "Client Timeout", option);
        HostMessages().SetSignalDefaultSecondsToTimeout();
        EXPECT_EQ(HostMessages().m_nSignalSecondsToTimeout, seconds) << option;
    }
}

TEST_F(OneMachine, OnlyTheHostsProgressSetsTheTimeLeftHere) {
    PretendSession(1);
    const auto status = [](int32_t progress, uint32_t secondsLeft) {
        return EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_PROGRESSBAR, M::MSG_SUBTYPE_PROGRESSBAR_STATUS, progress,
                            int32_t{100}, uint8_t{1}, int32_t{7}, uint8_t{1}, secondsLeft);
    };
    CProgressBar& bar = g_pTavoshMivrel->m_progressBar;
    bar.m_bTimeoutVisible = false;
    bar.m_nSecondsToTimeout = 0;
    ASSERT_TRUE(HostMessages().DispatchMessage(2, status(40, 90)));
    EXPECT_EQ(bar.GetRemote(2).actionProgress, 40);
    EXPECT_FALSE(bar.m_bTimeoutVisible) << "Bob's count is his own";
    EXPECT_EQ(bar.m_nSecondsToTimeout, 0u);
    ASSERT_TRUE(HostMessages().DispatchMessage(0, status(60, 90)));
    EXPECT_EQ(bar.GetRemote(0).actionProgress, 60);
    EXPECT_TRUE(bar.m_bTimeoutVisible);
    EXPECT_EQ(bar.m_nSecondsToTimeout, 90u);
}

TEST_F(OneMachine, AClientsPredefinedNoteIsMadeOnceWhenTheHostAnnouncesIt) {
    PretendSession(1);
    CGameAreaNotes& notes = MakeTestArea("HOME").GetNotes();
    constexpr uint32_t STRREF = 1234;
    constexpr uint32_t MARKER = 3;
    notes.AddPredefinedNote(STRREF, MARKER, {40, 60}, true);
    EXPECT_TRUE(notes.Marshal().empty()) << "asked of the host only";

    const uint32_t flags = MARKER << 16 | CGameAreaNotes::FLAG_PREDEFINED;
    const Bytes announced =
        Join({EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_A_NOTE),
              Counted("HOME"), EncodeFields(uint16_t{40}, uint16_t{60}, int32_t{0}, flags, STRREF)});
    ASSERT_TRUE(HostMessages().DispatchMessage(0, announced));
    const std::vector<CAreaUserNote> made = notes.Marshal();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].text, STRREF);
    EXPECT_EQ(made[0].flags, flags);
}

TEST_F(OneMachine, AClientEndsOnThePauseThatTheHostAnnounces) {
    PretendSession(1);
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    const auto announcement = [](uint8_t hard, uint8_t paused, uint8_t force) {
        return EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_ANNOUNCE, hard, paused,
                            int32_t{11}, uint8_t{0}, force, uint8_t{0});
    };
    struct Row {
        const char* what;
        bool before;
        uint8_t announced;
        uint8_t force;
        bool after;
    };
    const Row rows[] = {
        {"a pause", false, 1, 0, true},
        {"the end of one", true, 0, 0, false},
        {"the state it is in, unforced", false, 0, 0, false},
        {"the state it is in, forced", false, 0, 1, false},
        {"a pause it has, forced", true, 1, 1, true},
    };
    for (const Row& row : rows) {
        world.m_pause.m_bPaused = row.before;
        ASSERT_TRUE(HostMessages().DispatchMessage(0, announcement(0, row.announced, row.force))) << row.what;
        EXPECT_EQ(world.CheckIfPaused(), row.after) << row.what;
    }
    world.m_pause.m_bPaused = false;
    ASSERT_TRUE(HostMessages().DispatchMessage(0, announcement(1, 1, 1)));
    EXPECT_TRUE(world.GetHardPaused());
    EXPECT_FALSE(HostMessages().DispatchMessage(2, announcement(0, 0, 1))) << "from another client";
    EXPECT_TRUE(world.CheckIfPaused());
}

TEST_F(OneMachine, AClientKeepsItsClockUnlessTheHostsIsMoreThanFiveTicksAway) {
    PretendSession(1);
    CTimerWorld& clock = Game().m_worldTime;
    const auto synch = [](uint32_t time, uint8_t jump) {
        return EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_TIME_SYNCH, M::MSG_SUBTYPE_TIME_SYNCH_BROADCAST, time, jump);
    };
    // Local time, the host's, the jump flag, and the local time after. Within five ticks of either end of the count the
    // window is empty, and the host's time is taken.
    const std::tuple<uint32_t, uint32_t, uint8_t, uint32_t> cases[] = {
        {1000, 1005, 0, 1000},
        {1000, 1006, 0, 1006},
        {1000, 995, 0, 1000},
        {1000, 994, 0, 994},
        {1000, 1002, 1, 1002},
        {0, 2, 0, 2},
        {0xFFFFFFFF, 0xFFFFFFFD, 0, 0xFFFFFFFD},
    };
    for (const auto& [local, host, jump, after] : cases) {
        clock.m_gameTime = local;
        EXPECT_TRUE(HostMessages().DispatchMessage(0, synch(host, jump)));
        EXPECT_EQ(clock.m_gameTime, after) << local << " " << host;
    }
}

TEST_F(OneMachine, AClientWhoseHostDiffersLeavesWithBothValues) {
    const int32_t rate = std::exchange(CMivrel::TIMER_UPDATES_PER_SECOND, 30);
    const auto version = [](const CString& text, int32_t rate, uint8_t arena) {
        return Join({EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_VERSION, M::MSG_SUBTYPE_VERSION_SERVER, uint8_t{3}),
                     Counted(text.View()), EncodeFields(uint8_t{0}, rate, arena)});
    };
    const CString own = CMivrel::GetNetworkVersionString();
    const std::tuple<Bytes, uint8_t, CString, CString> cases[] = {
        {version("v0.0.1", 30, 0), 1, "v0.0.1", own},
        {version(own, 40, 0), 3, "40", "30"},
        {version(own, 30, 1), 4, TalkTable().FetchText(EngineString(1222)), TalkTable().FetchText(EngineString(988))},
    };
    for (const auto& [message, kind, remote, local] : cases) {
        PretendSession(1);
        CTavoshMessage& client = HostMessages();
        client.m_bVersionMismatch = false;
        EXPECT_FALSE(client.DispatchMessage(0, message));
        EXPECT_TRUE(client.m_bVersionMismatch);
        EXPECT_EQ(client.m_nVersionMismatchKind, kind);
        EXPECT_EQ(client.m_sVersionRemote, remote);
        EXPECT_EQ(client.m_sVersionLocal, local);
    }
    PretendSession(1);
    HostMessages().m_bVersionMismatch = false;
    EXPECT_TRUE(HostMessages().DispatchMessage(0, version(own, 30, 0)));
    EXPECT_FALSE(HostMessages().m_bVersionMismatch);
    CMivrel::TIMER_UPDATES_PER_SECOND = rate;
}

TEST_F(OneMachine, TheHostStartsOnlyALaterChapterAndKeepsItWhileAConversationRuns) {
    PretendSession(0);
    Game().GetVariables().GetKeyValue(CZorGame::CHAPTER_GLOBAL, 0);
    Game().GetVariables().SetKeyValue(CZorGame::CHAPTER_GLOBAL, 3);
    Game().m_session.dialogLocked = true;
    const auto request = [](uint8_t chapter) {
        return Join({EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_CHAPTER, M::MSG_SUBTYPE_CHAPTER_ADVANCE_REQUEST, chapter),
                     Counted("CHAPTER4")});
    };
    const WorldPending& pending = g_pTavoshMivrel->GetEngineWorld()->m_pending;
    EXPECT_FALSE(HostMessages().DispatchMessage(1, request(3))) << "the chapter it is";
    EXPECT_FALSE(pending.m_bPendingChapter);
    EXPECT_TRUE(HostMessages().DispatchMessage(1, request(4)));
    EXPECT_TRUE(pending.m_bPendingChapter);
    EXPECT_EQ(pending.m_nPendingChapter, 4);
    EXPECT_EQ(pending.m_pendingChapterResRef, CResRef("CHAPTER4"));

    // A client told of a chapter without a text only counts it.
    PretendSession(1);
    const CTavoshEngine* shown = g_pTavoshMivrel->GetActiveEngine();
    EXPECT_TRUE(HostMessages().DispatchMessage(
        0, EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_CHAPTER, M::MSG_SUBTYPE_CHAPTER_ADVANCE_ANNOUNCE, uint8_t{5},
                        uint8_t{0})));
    EXPECT_EQ(Game().GetVariables().PeekValue(CZorGame::CHAPTER_GLOBAL), 5);
    EXPECT_EQ(g_pTavoshMivrel->GetActiveEngine(), shown);
}

TEST_F(OneMachine, NoClientAsksForTheDayAndNightMoviesAndNoBiographyNamesASeventhMember) {
    PretendSession(0);
    const auto movie = [](std::string_view name) {
        return Join({EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_MOVIES, M::MSG_SUBTYPE_MOVIES_REQUEST), Counted(name)});
    };
    Game().m_session.dialogLocked = true;  // so that a movie is kept, not played
    for (const char* name : {"NITEDAY", "DAYNITE", "DAYNITE2"})
        EXPECT_FALSE(HostMessages().DispatchMessage(1, movie(name)));
    EXPECT_TRUE(HostMessages().DispatchMessage(1, movie("INTRO")));
    EXPECT_EQ(g_pTavoshMivrel->GetEngineWorld()->m_pending.m_pendingMovieResRef, CResRef("INTRO"));

    const auto biography = [](uint8_t portrait) {
        return EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_BIOGRAPHY, M::MSG_SUBTYPE_BIOGRAPHY_CHANGE, int32_t{2}, 'H', 'i',
                            portrait);
    };
    EXPECT_TRUE(HostMessages().DispatchMessage(1, biography(5)));
    EXPECT_FALSE(HostMessages().DispatchMessage(1, biography(6)));
    EXPECT_FALSE(HostMessages().DispatchMessage(1, biography(255)));
}

TEST_F(OneMachine, AnAreaGoesOnlyWhenEveryPlayerOfThePollAgrees) {
    PretendSession(0);
    CTavoshMessage& host = HostMessages();
    const auto ballot = [](std::string_view area, uint8_t vote) {
        return Join({EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_DELETEAREA, M::MSG_SUBTYPE_DELETEAREA_RETURNBALLOT),
                     Counted(area), Bytes{vote}});
    };
    host.DeleteAreaStartPoll("FIELD", false);
    EXPECT_FALSE(host.DeleteAreaBallotComplete());
    EXPECT_FALSE(host.DispatchMessage(1, ballot("field", M::DELETEAREA_YES_VOTE))) << "not the name asked about";
    EXPECT_TRUE(host.DispatchMessage(1, ballot("FIELD", M::DELETEAREA_YES_VOTE)));
    EXPECT_FALSE(host.DeleteAreaBallotComplete()) << "Bob has not said";
    EXPECT_TRUE(host.DispatchMessage(2, ballot("FIELD", M::DELETEAREA_YES_VOTE)));
    EXPECT_TRUE(host.DeleteAreaBallotComplete());
    EXPECT_TRUE(host.DeleteAreaBallotResult());

    // A player who comes while the vote runs ends it, and the area stays.
    host.DeleteAreaStartPoll("FIELD", false);
    Network().m_players[3] = {44, "Cid", true};
    EXPECT_TRUE(host.DeleteAreaBallotComplete());
    EXPECT_FALSE(host.DeleteAreaBallotResult());

    // Alone, the host need ask nobody.
    Network().m_players[1] = Network().m_players[2] = Network().m_players[3] = {};
    host.DeleteAreaStartPoll("FIELD", false);
    EXPECT_TRUE(host.DeleteAreaBallotComplete());
    EXPECT_TRUE(host.DeleteAreaBallotResult());
}

}  // namespace
