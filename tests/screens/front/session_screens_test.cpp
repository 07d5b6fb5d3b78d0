// The screens of a session and the scripts' functions for it: the wait for a provider, hosting that fails, a typed
// address that wants a password, the game type texts, the lobby's list of players, the slots that scripts name, the
// callbacks that are handed the peers' texts, the host's saved game in the summary, a host's text screen, and a new
// game's personal gold at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "../../net/host/game_with_peers.h"
#include "../../net/transport/session_fixture.h"
#include "foundation/bytes.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/host/host_messages.h"
#include "net/transport/dp_provider_pair.h"
#include "net/transport/network.h"
#include "net/transport/session_list.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "screens/front/chapter_screen.h"
#include "screens/front/connection_screen.h"
#include "screens/front/load_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/session.h"
#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/save_files.h"
#include "world/rules/multiplayer_settings.h"

namespace {

class SessionScreens : public testing::Test {
protected:
    SessionScreens() { game.Start(); }
    ~SessionScreens() override {
        Network().m_bSessionOpen = false;
        Network().m_players = {};
    }

    static CScreenConnection& Connection() { return *g_pTavoshMivrel->GetEngineConnection(); }
    static CScreenMultiPlayer& Lobby() { return *g_pTavoshMivrel->GetEngineMultiPlayer(); }
    static uint32_t Shown() { return LuaGetGlobal<uint32_t>("TEXT_popup_info"); }
    // The providers are listed, and the direct one chosen.
    static void ChooseDirectProvider() {
        CNetwork& network = Network();
        ASSERT_TRUE(network.EnumerateServiceProviders());
        for (int index = 0; index < network.m_nServiceProviders; ++index) {
            int type = -1;
            if (network.GetServiceProviderType(index, type) && type == CNetwork::SERV_PROV_TCP_IP)
                network.SelectServiceProvider(index);
        }
        ASSERT_TRUE(network.m_bServiceProviderSelected);
    }

    TestGame game;
};

TEST_F(SessionScreens, AProviderWaitGivesUpEveryTimeEvenForAProviderThatIsNotListed) {
    CScreenConnection& connection = Connection();
    ASSERT_TRUE(Network().EnumerateServiceProviders());
    for (int wait = 0; wait < 2; ++wait) {
        LuaSetGlobal("TEXT_popup_info", 0);
        connection.SelectServiceProvider(CScreenConnection::PROTOCOL_GAMEKIT);
        EXPECT_EQ(connection.m_nProviderWaitCount, 0) << wait;
        for (int check = 0;
             check <= CScreenConnection::PROVIDER_WAIT_CHECKS && connection.m_nWantedServiceProvider != -1; ++check)
            connection.TimerAsynchronousUpdate();
        EXPECT_EQ(connection.m_nWantedServiceProvider, -1) << wait;
        EXPECT_EQ(Shown(), EngineString(870)) << wait;
    }
}

TEST_F(SessionScreens, TheProtocolWrittenIsTheOneThatConnected) {
    CScreenConnection& connection = Connection();
    ASSERT_TRUE(Network().EnumerateServiceProviders());
    TQWritePrivateProfileString("Multiplayer", "Last Protocol Used", "1");
    connection.AutoSelectServiceProvider();
    EXPECT_EQ(connection.m_nProtocol, CScreenConnection::PROTOCOL_JINGLE);
    connection.SelectServiceProvider(CScreenConnection::PROTOCOL_TCPIP);
    connection.TimerAsynchronousUpdate();
    EXPECT_EQ(connection.m_nWantedServiceProvider, -1);
    EXPECT_EQ(TQGetPrivateProfileString("Multiplayer", "Last Protocol Used"), "2");
}

TEST_F(SessionScreens, HostingThatFailsTellsThePlayerAndStartsNothing) {
    CScreenConnection& connection = Connection();
    // No provider: the connection cannot be made.
    Network().UnselectServiceProvider();
    connection.OnNewGameButtonClick();
    EXPECT_EQ(Shown(), EngineString(870));
    EXPECT_FALSE(connection.m_bEMPending);

    // A session that cannot be opened.
    LuaSetGlobal("TEXT_popup_info", 0);
    Network().m_bConnectionInitialized = false;
    connection.HandleEMEvent(CScreenConnection::EM_HOST_NEW, 1);
    EXPECT_EQ(Shown(), EngineString(870));
    EXPECT_FALSE(connection.m_bEMPending);
    EXPECT_TRUE(connection.m_bEliminateInitialize);
}

TEST_F(SessionScreens, ATypedAddressThatWantsAPasswordIsJoinedAgainWithTheOneTyped) {
    CScreenConnection& connection = Connection();
    ChooseDirectProvider();
    connection.JoinGameIPAddress(" 127.0.0.1 ");
    EXPECT_EQ(Network().m_sJoinAddress, "127.0.0.1");
    EXPECT_EQ(session_list::Text(0, "name"), CString("127.0.0.1"));
    EXPECT_EQ(connection.m_nSelectedSession, 0);

    connection.m_bJoinSucceeded = false;
    connection.m_nJoinError = CNetwork::ERROR_INVALIDPASSWORD;
    connection.HandleJoinCompletion(CScreenConnection::JOIN_NO_PASSWORD);
    EXPECT_TRUE(connection.m_bTypedAddressNeedsPassword);
    EXPECT_EQ(connection.m_nSelectedSession, 0);
    EXPECT_NE(Shown(), EngineString(1030));

    LuaSetGlobal("connectionPasswordPasswordEdit", "secret");
    connection.OnJoinGameButtonClick();
    EXPECT_TRUE(connection.m_bJoinRequested);
    EXPECT_EQ(connection.m_nJoinKind, CScreenConnection::JOIN_PASSWORD);
    EXPECT_EQ(session_list::Text(0, "password"), CString("secret"));
    EXPECT_EQ(Network().m_sSessionPassword, "secret");
    EXPECT_TRUE(Network().m_bSessionPasswordSet);

    // Wrong once more: now it is said.
    connection.m_nJoinError = CNetwork::ERROR_INVALIDPASSWORD;
    connection.HandleJoinCompletion(CScreenConnection::JOIN_PASSWORD);
    EXPECT_EQ(Shown(), EngineString(1030));
    EXPECT_FALSE(connection.m_bTypedAddressNeedsPassword);
}

TEST_F(SessionScreens, TheGameTypeTextNamesTheKindOfGame) {
    const CString version = CMivrel::GetNetworkVersionString();
    CampaignState& campaign = Game().m_campaign;
    const struct {
        bool arena;
        const char* campaign;
        CString type;
    } cases[] = {{false, "", "VUDI-MAIN-" + version},
                 {false, "SOUTH", "VUDI-SOUTH-" + version},
                 {true, "SOUTH", "VUDI-QJ-" + version}};
    for (const auto& row : cases) {
        campaign.m_bonusCampaign = row.arena;
        campaign.name = row.campaign;
        EXPECT_EQ(Connection().GenerateGameType(), row.type) << row.campaign << row.arena;
    }
}

TEST_F(SessionScreens, TheConnectionsPlayersLeaveNoGaps) {
    CNetwork& network = Network();
    network.m_players = {};
    for (const auto& [slot, name] : {std::pair{0, "Ada"}, {2, "Bo"}, {5, "Cy"}})
        network.m_players[slot] = {slot + 1, name, true};
    Connection().UpdateLuaTables();
    LuaRun("names = '' for _, player in ipairs(connection.currentPlayers) do names = names .. player.name .. ' ' end");
    EXPECT_EQ(LuaGetGlobal<CString>("names"), "Ada Bo Cy ");
}

TEST_F(SessionScreens, AVersionMismatchSaysWhichAndNamesBothVersions) {
    // As the host's check leaves it on the client's message object.
    CTavoshMessage& messages = HostMessages();
    messages.m_bVersionMismatch = true;
    messages.m_nVersionMismatchKind = 3;
    messages.m_sVersionRemote = "v3";
    messages.m_sVersionLocal = "v2";
    Connection().ShowSessionTerminatedMessage();
    EXPECT_EQ(Shown(), EngineString(1230));
    EXPECT_EQ(TalkTable().m_tokens["SERVERVERSION"], "v3");
    EXPECT_EQ(TalkTable().m_tokens["CLIENTVERSION"], "v2");
    EXPECT_FALSE(messages.m_bVersionMismatch);
    Connection().ShowSessionTerminatedMessage();
    EXPECT_EQ(Shown(), EngineString(1186));
}

TEST_F(SessionScreens, SlotsAndPermissionsThatScriptsNameOutsideTheirRangesChangeNothing) {
    PretendSession(0);
    CScreenMultiPlayer& lobby = Lobby();
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    const CMultiplayerSettings before = settings;
    lobby.SetModifiedCharacterSlot(2);
    for (const int32_t slot : {-1, 6, 1000}) {
        lobby.SetModifiedCharacterSlot(slot);
        lobby.SetCharacterSlot(slot);
        lobby.OnReadyButtonClick(slot);
        lobby.OnPortraitButtonClick(slot);
        lobby.OnKickPlayerButtonClick(slot);
        lobby.OnPermissionButtonClick(slot, CGamePermission::PAUSING);
        lobby.OnPermissionButtonClick(1, slot == 6 ? 8 : slot);
        lobby.OnPlayerSelection(slot);
        EXPECT_EQ(lobby.m_nModifiedCharacterSlot, 2) << slot;
    }
    for (int player = 0; player < CMultiplayerSettings::MAX_PLAYERS; ++player) {
        for (int permission = 0; permission < CGamePermission::TOTAL_PERMISSIONS; ++permission)
            EXPECT_EQ(settings.GetPermission(player, permission), before.GetPermission(player, permission));
    }
}

TEST_F(SessionScreens, TheScriptsHearOnceOfEachHostGameTypeAndGetPeersTextsAsValues) {
    PretendSession(1);
    CNetwork& network = Network();
    network.m_sVersionText = "VUDI-MAIN-v3.1.3";
    network.m_sSessionName = "it's \"]] .. os.exit() --";
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    LuaRun("matched = {} function matchMultiplayerGameType(type) matched[#matched + 1] = type end "
           "function updateMultiplayerSessionData(name) sessionName = name end");
    settings.m_sGameType = "vudi-south";
    for (int frame = 0; frame < 3; ++frame) Lobby().SetMultiplayerScreenInformation();
    settings.m_sGameType = "vudi-north";
    Lobby().SetMultiplayerScreenInformation();
    EXPECT_EQ(network.m_sVersionText, "vudi-north") << "the host's, taken over";
    // The next session, with its own text made anew by the connection screen, and a host of the same type again.
    network.m_sVersionText = "VUDI-MAIN-v3.1.3";
    for (int frame = 0; frame < 2; ++frame) Lobby().SetMultiplayerScreenInformation();
    // And one whose host plays the same game under another version.
    network.m_sVersionText = "VUDI-MAIN-v3.1.3";
    settings.m_sGameType = "vudi-main";
    Lobby().SetMultiplayerScreenInformation();
    LuaRun("matchedText = table.concat(matched, ' ')");
    EXPECT_EQ(LuaGetGlobal<CString>("matchedText"), "vudi-south vudi-north vudi-north");
    EXPECT_EQ(network.m_sVersionText, "VUDI-MAIN-v3.1.3");
    EXPECT_EQ(LuaGetGlobal<CString>("sessionName"), network.m_sSessionName);
}

TEST_F(SessionScreens, TheHostsGameTypeDropsItsVersion) {
    PretendSession(0);
    const std::pair<const char*, const char*> cases[] = {
        {"VUDI-MAIN-v3.1.3+", "vudi-main"}, {"DVL-v3.1.3", "dvl"}, {"v3", ""}, {"NOVERSION", ""}};
    for (const auto& [own, cut] : cases) {
        Network().m_sVersionText = own;
        Game().GetMultiplayerSettings().m_sGameType = "";
        Lobby().SetMultiplayerScreenInformation();
        EXPECT_EQ(Game().GetMultiplayerSettings().m_sGameType, cut) << own;
    }
}

// A client in a real session with a host that never answers.
class LobbyOfAPeer : public SessionScreens {
protected:
    LobbyOfAPeer() {
        EXPECT_TRUE(peer.Host(std::make_unique<DPProviderPair>(hub), "Peer"));
        CNetwork& network = Network();
        network.m_transport.UseProvider(std::make_unique<DPProviderPair>(hub), DP_PROVIDER_ENET);
        network.m_sLocalPlayerName = "Game";
        network.m_bPlayerNameSet = true;
        network.m_sSessionPassword = "";
        network.m_bSessionPasswordSet = true;
        EXPECT_TRUE(network.SelectSession(peer.network.m_nSession));
        network.InitializeConnectionToServiceProvider(false);
        int error = CNetwork::ERROR_CONNECTING;
        for (int round = 0; round < 100 && error == CNetwork::ERROR_CONNECTING; ++round) {
            if (network.JoinSelectedSession(error) && network.CreatePlayer(error)) error = CNetwork::ERROR_NONE;
            game.Step();
            peer.network.ThreadLoop();
        }
        EXPECT_EQ(error, CNetwork::ERROR_NONE);
    }
    ~LobbyOfAPeer() override { Network().CloseSession(true); }

    std::shared_ptr<DPPairHub> hub = std::make_shared<DPPairHub>();
    TestSession peer;
};

TEST_F(LobbyOfAPeer, AChangeOfASlotThatTheHostNeverAnswersIsGivenUp) {
    ASSERT_TRUE(IsSessionClient());
    CScreenMultiPlayer& lobby = Lobby();
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
    Game().GetLocalPermissions().SetSinglePermission(CGamePermission::MODIFY_CHARS, true);
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    settings.m_controllers[3] = LocalPlayerId();
    HostMessages().m_nSignalSecondsToTimeout = 2;
    lobby.SetModifiedCharacterSlot(3);
    const uint32_t start = ClockMilliseconds();
    lobby.UpdateModifyCharacterPanel();
    EXPECT_GE(ClockMilliseconds() - start, 2000u);
    EXPECT_TRUE(InSession());
    EXPECT_EQ(settings.GetCharacterStatus(3), CMultiplayerSettings::CHARSTATUS_NO_CHARACTER);
    EXPECT_NE(static_cast<CWarp*>(g_pTavoshMivrel->GetActiveEngine()),
              static_cast<CWarp*>(g_pTavoshMivrel->GetEngineCreateChar()));
}

// The end-of-text signals that the host has had from this game by now.
int EndOfTextSignals(TestGame& game, TestSession& host) {
    for (int round = 0; round < 5; ++round) {
        game.Step();
        host.network.ThreadLoop();
    }
    int count = 0;
    while (const std::optional<Bytes> signal = host.network.FetchSpecificMessage(
               "Game", CTavoshMessage::MSG_TYPE_SIGNAL, CTavoshMessage::MSG_SUBTYPE_SIGNAL)) {
        const bool endOfText = signal->size() >= 2 && (*signal)[signal->size() - 2] == CTavoshMessage::SIGNAL_SERVER &&
                               signal->back() == CTavoshMessage::SIGNAL_END_MAJOR_EVENT;
        count += endOfText ? 1 : 0;
    }
    return count;
}

TEST_F(LobbyOfAPeer, AClientSignalsTheEndOfATextOnceEvenWhenItHadNoLines) {
    ASSERT_TRUE(IsSessionClient());
    CScreenChapter& chapter = *g_pTavoshMivrel->GetEngineChapter();
    const std::function<void()> starts[] = {[&] { chapter.StartChapter(CResRef("NOLINES")); },
                                            [&] { chapter.StartTextScreen("NOLINES"); }};
    for (const auto& start : starts) {
        start();
        chapter.OnDoneButtonClick();
        chapter.OnDoneButtonClick();
        EXPECT_EQ(EndOfTextSignals(game, peer), 1) << (&start == starts ? "a chapter" : "a text screen");
    }
}

TEST_F(LobbyOfAPeer, AClientWaitingAfterATextScreenGoesOnAtTheHostsCompletion) {
    CScreenChapter& chapter = *g_pTavoshMivrel->GetEngineChapter();
    chapter.StartTextScreen("NOLINES");
    chapter.OnDoneButtonClick();
    ASSERT_TRUE(chapter.m_bWaiting);
    chapter.TimerSynchronousUpdate();
    EXPECT_TRUE(chapter.m_bWaiting) << "released before the host said so";

    ASSERT_TRUE(peer.network.SendSpecificMessage("Game", CNetwork::SEND_GUARANTEED,
                                                 CTavoshMessage::MSG_TYPE_TEXT_SCREEN,
                                                 CTavoshMessage::MSG_SUBTYPE_TEXT_SCREEN_COMPLETION, {}));
    for (int round = 0; round < 20 && chapter.m_bWaiting; ++round) {
        peer.network.ThreadLoop();
        Network().ThreadLoop();
        chapter.TimerSynchronousUpdate();
    }
    EXPECT_FALSE(chapter.m_bWaiting);
    EXPECT_FALSE(chapter.m_bRelease);
}

TEST_F(LobbyOfAPeer, TheHostsSavedGameTitleStaysInTheSummaryAfterItWasFetched) {
    ASSERT_TRUE(IsSessionClient());
    // The host's game file as far as the summary reads it: a title at 64, and a play time at 116 that is not 0.
    Bytes file(120, 0);
    const std::string_view title = "By the Well";
    std::copy(title.begin(), title.end(), file.begin() + 64);
    file[116] = 90;
    ByteWriter reply;
    reply(uint8_t{6});
    reply.WriteText("TAVOSH");
    reply(static_cast<int32_t>(RES_GAM), static_cast<int32_t>(file.size()));
    reply.WriteBytes(file);
    ASSERT_TRUE(peer.network.SendSpecificMessage("Game", CNetwork::SEND_GUARANTEED, CTavoshMessage::MSG_TYPE_RESOURCE,
                                                 CTavoshMessage::MSG_SUBTYPE_RESOURCE_REPLY, reply.Take()));
    for (int round = 0; round < 5; ++round) {
        peer.network.ThreadLoop();
        Network().ThreadLoop();
    }
    Game().GetMultiplayerSettings().m_sSavedGameName = "Well";
    LuaRun("titles = {} function updateMultiplayerSessionData(name, label, title) titles[#titles + 1] = title end");
    for (int frame = 0; frame < 3; ++frame) Lobby().SetMultiplayerScreenInformation();
    LuaRun("shown = table.concat(titles, '|')");
    EXPECT_EQ(LuaGetGlobal<CString>("shown"), "By the Well|By the Well|By the Well");
}

// What the host's settings say before it starts: every player ready, and a ready character in the first slot.
void EverybodyReady() {
    CNetwork& network = Network();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    const bool wasHost = std::exchange(network.m_bIsHost, true);
    for (int16_t player = 0; player < CNetwork::MAX_PLAYERS; ++player) {
        if (const int32_t id = network.GetRawPlayerID(player); id != 0) settings.SetPlayerReady(id, true, false);
    }
    settings.SetCharacterReady(0, true, false);
    network.m_bIsHost = wasHost;
    Game().m_party.characterSlots.at(0) = 12345;
}

TEST_F(LobbyOfAPeer, AClientWhoseHostGoesDuringTheStartIsBackOnTheConnectionScreen) {
    CScreenMultiPlayer& lobby = Lobby();
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(&lobby);
    EverybodyReady();
    HostMessages().m_nSignalSecondsToTimeout = 2;
    LuaSetGlobal("TEXT_popup_info", 0);
    peer.network.CloseSession(false);
    lobby.TimerAsynchronousUpdate();
    EXPECT_FALSE(InSession());
    EXPECT_EQ(static_cast<CWarp*>(g_pTavoshMivrel->GetActiveEngine()), static_cast<CWarp*>(&Connection()));
    EXPECT_EQ(Shown(), EngineString(1186));
    EXPECT_FALSE(lobby.m_bStartInProgress);
}

// The sample's game goes on, hosted by a player who is alone in the session.
void HostAlone(TestGame& game) {
    ASSERT_TRUE(game.ContinueSavedGame(SAMPLE_FOLDER));
    CNetwork& network = Network();
    network.m_players = {};
    network.m_players[0] = {.m_nPlayerID = 11, .m_sPlayerName = "Host", .m_bPlayerVisible = true};
    network.m_bSessionOpen = network.m_bIsHost = true;
    network.m_nHostPlayerSlot = network.m_nLocalPlayerSlot = 0;
    network.m_nLocalPlayerID = 11;
}

void EndSession() {
    Network().m_bSessionOpen = false;
    Network().m_players = {};
}

TEST(SessionTextScreen, TheHostsTextScreenHoldsTheWorldAndGivesItBackAsItWas) {
    TestGame game;
    ASSERT_NO_FATAL_FAILURE(HostAlone(game));
    // The world takes no pause before its area has settled after the load.
    ASSERT_TRUE(game.StepUntil([] { return Game().GetVisibleArea()->m_input.m_nInputSettle == 0; }));
    CScreenChapter& chapter = *g_pTavoshMivrel->GetEngineChapter();
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    for (const bool pausedBefore : {false, true}) {
        settings.SetListenToJoinOption(true, false);
        if (world.m_pause.m_bPaused != pausedBefore) world.TogglePauseGame(false, true, LocalPlayerId(), true, false);
        ASSERT_EQ(world.m_pause.m_bPaused, pausedBefore);

        EXPECT_TRUE(chapter.StartTextScreenMultiplayerHost(CResRef("NOLINES")));
        EXPECT_TRUE(world.m_pause.m_bHardPaused);
        EXPECT_TRUE(world.m_pause.m_bPaused);
        EXPECT_FALSE(settings.m_bListenToJoin) << "nobody joins while it is shown";
        chapter.OnDoneButtonClick();
        ASSERT_TRUE(chapter.m_bWaiting);
        // Nobody else is there to close it.
        chapter.TimerSynchronousUpdate();
        EXPECT_FALSE(chapter.m_bWaiting);
        EXPECT_FALSE(world.m_pause.m_bHardPaused);
        EXPECT_EQ(world.m_pause.m_bPaused, pausedBefore);
        EXPECT_TRUE(settings.m_bListenToJoin);
    }
    EndSession();
}

// The sample's game, hosted by a player alone, who starts it from the lobby as a new game.
TEST(SessionStart, ANewGamesPersonalGoldJoinsThePartyGoldThoughTheGameWasLoadedAgain) {
    TestGame game;
    ASSERT_NO_FATAL_FAILURE(HostAlone(game));
    CZorGame& zor = Game();
    CMultiplayerSettings& settings = zor.GetMultiplayerSettings();
    settings.SetPlayerReady(11, true, false);
    uint32_t personal = 0;
    for (CGameSprite* member : zor.GetPartyMembers()) {
        member->m_baseStats.m_gold = 25;
        personal += 25;
        settings.SetCharacterReady(zor.GetCharacterSlotFromId(member->GetId()), true, false);
    }
    ASSERT_GT(personal, 0u);
    zor.m_lifecycle.newGame = true;
    const uint32_t before = zor.m_party.gold;

    CScreenMultiPlayer& lobby = *g_pTavoshMivrel->GetEngineMultiPlayer();
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(&lobby);
    ASSERT_TRUE(lobby.IsMainDoneButtonClickable());
    lobby.OnMainDoneButtonClick(0);
    game.Step(5);

    EXPECT_EQ(static_cast<CWarp*>(g_pTavoshMivrel->GetActiveEngine()),
              static_cast<CWarp*>(g_pTavoshMivrel->GetEngineWorld()));
    EXPECT_EQ(Game().m_party.gold, before + personal);
    for (CGameSprite* member : Game().GetPartyMembers()) EXPECT_EQ(member->m_baseStats.m_gold, 0u);
    EndSession();
}

// A resource block as the host answers a demand with it.
Bytes ResourceBlock(std::string_view name, int32_t type, ByteSpan data) {
    Bytes block = EncodeFields(static_cast<uint8_t>(name.size()));
    block.insert(block.end(), name.begin(), name.end());
    const Bytes rest = EncodeFields(type, static_cast<int32_t>(data.size()));
    block.insert(block.end(), rest.begin(), rest.end());
    block.insert(block.end(), data.begin(), data.end());
    return block;
}

Bytes Resource(const CResRef& name, int type) {
    CRes* resource = dimmGetResObject(name, type);
    return dimmDemand(resource) ? Bytes(resource->GetBytes().Span().begin(), resource->GetBytes().Span().end())
                                : Bytes();
}

class SessionStartOnAClient : public GameWithPeers {};

// The sample's game, started by a host at the other end: everything that the host sends is there before the client
// starts, which takes it in turn.
TEST_F(SessionStartOnAClient, TheFirstViewIsTheStartAreasPointAndNotTheFirstMembersPlace) {
    using M = CTavoshMessage;
    ASSERT_TRUE(game.ContinueSavedGame(SAMPLE_FOLDER));
    CZorGame& zor = Game();
    zor.m_lifecycle.saveName = "000000009-Lent";
    ASSERT_TRUE(zor.SaveGame(false, false, false, false));
    const std::optional<Bytes> saved =
        ReadFile(JoinPath(JoinPath(zor.GetDirSaveRoot(0), zor.m_lifecycle.saveName), SaveFiles::GAME));
    ASSERT_TRUE(saved);
    const CResRef map = zor.GetWorldmapName();
    const Bytes mapBytes = Resource(map, RES_WMP);
    ASSERT_FALSE(mapBytes.empty());
    const CResRef area = zor.GetVisibleArea()->m_resRef;
    const Bytes areaBytes = Resource(area, RES_ARE);
    // The first member's place stands apart from the start area's point.
    SetRuleTable(CRuleTables::START_AREA_FILE, "VALUE\nSTART_AREA HAMLET\nSTART_XPOS 640\nSTART_YPOS 480");
    SetRuleTable(CRuleTables::START_POS_FILE, "1\nSTART_XPOS 300\nSTART_YPOS 200");
    ASSERT_EQ(Rules().GetStartPoint(0), CPoint(300, 200));

    ASSERT_NO_FATAL_FAILURE(PeerHosts());
    CMultiplayerSettings& settings = zor.GetMultiplayerSettings();
    // The host's record would say so.
    Network().m_bIsHost = true;
    settings.SetPlayerReady(PeerId(), true, false);
    settings.SetPlayerReady(Network().m_nLocalPlayerID, true, false);
    zor.m_party.characterSlots.at(0) = zor.GetProtagonist();
    for (int slot = 0; slot < CScreenMultiPlayer::SLOTS; ++slot) settings.SetCharacterReady(slot, true, false);
    Network().m_bIsHost = false;
    settings.m_bArbitrationLocked = false;

    const auto hostSends = [&](uint8_t type, uint8_t subtype, const Bytes& payload) {
        return peer.network.SendSpecificMessage("Game", 0, type, subtype, payload);
    };
    const auto signal = [&](uint8_t value) {
        return hostSends(M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, EncodeFields(M::SIGNAL_ALL_CLIENTS, value));
    };
    const auto reply = [&](const CResRef& name, int type, const Bytes& data) {
        return hostSends(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY, ResourceBlock(name.View(), type, data));
    };
    ASSERT_TRUE(signal(CScreenMultiPlayer::SIGNAL_SAVE_GAME_READY));
    ASSERT_TRUE(reply(CResRef(SaveFiles::SESSION_GAME), RES_GAM, *saved));
    ASSERT_TRUE(reply(map, RES_WMP, mapBytes));
    ASSERT_TRUE(reply(area, RES_ARE, areaBytes));
    ASSERT_TRUE(signal(CScreenMultiPlayer::SIGNAL_DIALOG_FILES_READY));
    ASSERT_TRUE(reply(CResRef("DEFAULT"), RES_DLG, {}));
    ASSERT_TRUE(signal(CScreenMultiPlayer::SIGNAL_START_GAME));
    peer.network.ThreadLoop();

    CScreenMultiPlayer& lobby = *g_pTavoshMivrel->GetEngineMultiPlayer();
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(&lobby);
    ASSERT_TRUE(lobby.IsMainDoneButtonClickable());
    lobby.OnMainDoneButtonClick(0);

    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    ASSERT_TRUE(g_pTavoshMivrel->IsActive(Screen::World));
    EXPECT_TRUE(world.m_camera.m_bCenterViewPending);
    EXPECT_EQ(world.m_camera.m_ptPendingViewCenter, CPoint(640, 480));
}

TEST_F(SessionScreens, ThePasswordQuestionReadsTheSessionsFlags) {
    LuaRun("mp_sessions = {[1] = {flags = 3}, [2] = {flags = 1}}");
    const std::pair<int, int> cases[] = {{1, 2}, {2, 0}, {7, 0}};
    for (const auto& [session, required] : cases) {
        LuaRun(FormatString("Zorbelin_GetPasswordRequired(%d)", session).View());
        EXPECT_EQ(LuaGetGlobal<int32_t>("passwordReq", -1), required) << session;
    }
}

TEST_F(SessionScreens, CloudSavesAreSwitchedInTheOptionStoreAndAskingForDetailsChoosesTheSession) {
    LuaRun("Zorbelin_SetCloudEnabled(1)");
    EXPECT_EQ(TQGetPrivateProfileString("Program Options", "Cloud Saves Enabled"), "1");
    // With no platform client to have fetched them, the cloud's copies change nothing.
    CScreenLoad& load = *g_pTavoshMivrel->GetEngineLoad();
    load.m_nTopGameSlot = 2;
    LuaRun("Zorbelin_UpdateCloudSaveState()");
    EXPECT_EQ(LuaGetGlobal<int32_t>("cloudLoadState", 5), -1);
    EXPECT_EQ(load.m_nTopGameSlot, 2);
    Network().UnselectServiceProvider();
    Network().UnselectSession();
    // Without a provider nothing is asked, but the session is the one chosen.
    LuaRun("mp_sessions = {[1] = {password = 'x'}} Zorbelin_RequestMultiplayerGameDetails(1)");
    EXPECT_EQ(Network().m_nSession, 1);
}

}  // namespace
