// The host-client layer of a running game in a real session, on the in-process provider. The machine at the other end
// is a bare session object of the test's own, which sends what it likes: requests, and forged messages that the game
// must refuse without a change.
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "game_with_peers.h"
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "net/messages/message_subtypes.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "res/working_set.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/game/remote_object_array.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/store_file.h"
#include "world/rules/timer_world.h"

namespace {

using M = CTavoshMessage;

const Bytes FIELD = ToBytes("AREAV1.0 the field as the host has it");

Bytes Block(std::string_view name, int32_t type, std::string_view data) {
    Bytes block = EncodeFields(static_cast<uint8_t>(name.size()));
    block.insert(block.end(), name.begin(), name.end());
    const Bytes rest = EncodeFields(type, static_cast<int32_t>(data.size()));
    block.insert(block.end(), rest.begin(), rest.end());
    block.insert(block.end(), data.begin(), data.end());
    return block;
}

Bytes Demand(int32_t type, std::string_view name) {
    Bytes demand = EncodeFields(type);
    demand.insert(demand.end(), name.begin(), name.end());
    return demand;
}

Bytes Payload(const Bytes& message) { return {message.begin() + CNetwork::SPEC_MSG_HEADER_LENGTH, message.end()}; }

// What the resource manager serves under that name, or nothing.
std::string Served(const CResRef& name, int type) {
    CRes* resource = dimmGetResObject(name, type);
    return dimmDemand(resource) ? std::string(AsText(resource->GetBytes().Span())) : std::string();
}

class HostLayer : public GameWithPeers {
protected:
    HostLayer() {
        game.AddResource("field.are", FIELD);
        game.Start();
    }

    // A new game whose party is one member in the first place.
    static void NewGameWithAMember() {
        Game().NewGame(false, false);
        CGameSprite* member = CGameSprite::Create(WriteCreature(MakeCreaturePlan(CAIObjectType::EA_PC)), {}, 0, true);
        ASSERT_TRUE(member);
        Game().m_party.members.push_back(member->GetId());
        Game().m_party.characterSlots.at(0) = member->GetId();
    }
};

TEST_F(HostLayer, TheHostAnswersADemandWithWhatItHasUnderThatName) {
    GameHosts();
    const std::pair<Bytes, Bytes> cases[] = {
        {Demand(RES_ARE, "FIELD"), Block("FIELD", RES_ARE, AsText(FIELD))},
        {Demand(RES_ARE, "NOWHERE"), Block("NOWHERE", RES_ARE, "")},
        {Demand(RES_LUA, "FIELD"), Block("FIELD", RES_LUA, "")},
    };
    for (const auto& [demand, reply] : cases) {
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_DEMAND, demand));
        const std::optional<Bytes> answer = PeerReceives(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY);
        ASSERT_TRUE(answer);
        EXPECT_EQ(Payload(*answer), reply);
    }

    // The players' own strings, whatever the name.
    TalkTable().m_override.Add(3000000, {"Ann's note", {}});
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_DEMAND, Demand(RES_DLG, "ANYTHING")));
    const std::optional<Bytes> strings = PeerReceives(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY);
    ASSERT_TRUE(strings);
    const Bytes block = TalkTable().m_override.StoreFilesInMessage();
    EXPECT_EQ(Payload(*strings), Block("ANYTHING", RES_DLG, AsText(block)));
}

TEST_F(HostLayer, AnAreaIsSuggestedToEveryOtherPlayer) {
    GameHosts();
    ASSERT_TRUE(HostMessages().ResourceSuggestLoad("CELLAR", RES_ARE, 0x1FF));
    const std::optional<Bytes> suggestion = PeerReceives(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_SUGGESTION);
    ASSERT_TRUE(suggestion);
    Bytes expected = EncodeFields(int32_t{RES_ARE}, uint32_t{0x1FF});
    for (const char letter : std::string_view("CELLAR")) expected.push_back(static_cast<uint8_t>(letter));
    EXPECT_EQ(Payload(*suggestion), expected);
}

TEST_F(HostLayer, AClientGivesBackOnlyAStoreOrAWorldMapThatHasBytes) {
    GameHosts();
    const std::string stock(AsText(WriteStore({})));
    StoreData soldOut;
    soldOut.drinks.resize(1);
    const std::string bought(AsText(WriteStore(soldOut)));
    dimmServiceFromMemory("SHOP", RES_STO, stock, false);
    const std::tuple<const char*, int32_t, std::string, std::string> cases[] = {
        {"UI", RES_LUA, "os.exit()", ""},
        {"UI", RES_MENU, "menu { }", ""},
        {"FIELD", RES_ARE, "AREAV1.0 forged", std::string(AsText(FIELD))},
        {"SHOP", RES_STO, "", stock},
        {"SHOP", RES_STO, bought, bought},
    };
    for (const auto& [name, type, sent, after] : cases) {
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_SENDSERVER, Block(name, type, sent)));
        Settle();
        EXPECT_EQ(Served(name, type), after) << name << " " << type << " " << sent.size();
    }
    // Held in memory, not saved with the game.
    const std::optional<std::vector<SavedResource>> saved = ReadSaveArchive(dimmCompressResources());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(std::ranges::none_of(*saved, [](const SavedResource& resource) { return resource.name == "SHOP"; }));
}

TEST_F(HostLayer, ForgedMessagesLeaveTheHostAsItWas) {
    GameHosts();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    const int peerSlot = Network().FindPlayerLocationByID(PeerId(), false);
    settings.SetPermission(peerSlot, CGamePermission::LEADER, false, false);

    // A resource of the host's that a client may not have, offered as if the host had sent it.
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY, Block("FIELD", RES_ARE, "AREAV1.0 x")));
    // A permission, granted to itself, and a grant to talk as the host would give it.
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_PERMISSION,
                          EncodeFields(PeerId(), int32_t{CGamePermission::LEADER}, uint8_t{1})));
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY, Bytes{1}));
    Settle();

    EXPECT_EQ(Served("FIELD", RES_ARE), AsText(FIELD));
    EXPECT_FALSE(settings.GetPermission(peerSlot, CGamePermission::LEADER));
    EXPECT_FALSE(HostMessages().m_bDialogReplyArrived);
    for (const auto& [type, subtype] : std::initializer_list<std::pair<uint8_t, uint8_t>>{
             {M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY},
             {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_PERMISSION},
             {M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY}}) {
        EXPECT_FALSE(HostMessages().AcceptsMessage(peerSlot, EncodeFields(uint8_t{0xFF}, type, subtype, Bytes(9))))
            << "refused before any handler, built or not: " << type << subtype;
    }
}

TEST_F(HostLayer, OnlyAnObjectsOwnerTellsWhatBecameOfIt) {
    GameHosts();
    // One creature of each: the host's own, the peer's, and one of a third player's.
    const int32_t owners[] = {Network().m_nLocalPlayerID, PeerId(), 5};
    std::vector<CGameSprite*> creatures;
    for (const int32_t owner : owners) {
        CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        if (owner != Network().m_nLocalPlayerID) Game().GetRemoteObjectArray().InitiateControl({owner, 40}, creature);
        creature.m_pose.m_nDesiredDirection = CGameSprite::DIR_S;
        creatures.push_back(&creature);
    }
    for (const CGameSprite* creature : creatures) {
        const RemoteObjectId pair = creature->GetRemoteId();
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_CMESSAGE, MSG_SUBTYPE_CMESSAGE_CHANGE_DIRECTION,
                              EncodeFields(pair.playerId, pair.objectId, int16_t{CGameSprite::DIR_E})));
    }
    Settle();
    EXPECT_EQ(creatures[0]->m_pose.m_nDesiredDirection, CGameSprite::DIR_S) << "the host's";
    EXPECT_EQ(creatures[1]->m_pose.m_nDesiredDirection, CGameSprite::DIR_E) << "the peer's";
    EXPECT_EQ(creatures[2]->m_pose.m_nDesiredDirection, CGameSprite::DIR_S) << "a third player's";
}

TEST_F(HostLayer, WhatArrivesInAFrameRunsInThatFrameInItsOrderAndAnUnknownKindIsDropped) {
    GameHosts();
    CGameSprite* creatures[2] = {};
    for (int index = 0; index < 2; ++index) {
        creatures[index] = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        Game().GetRemoteObjectArray().InitiateControl({PeerId(), 40 + index}, *creatures[index]);
        creatures[index]->m_pose.m_nDesiredDirection = CGameSprite::DIR_S;
    }
    const auto turn = [&](int32_t objectId, int16_t direction) {
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_CMESSAGE, MSG_SUBTYPE_CMESSAGE_CHANGE_DIRECTION,
                              EncodeFields(PeerId(), objectId, direction)));
    };
    turn(40, CGameSprite::DIR_E);
    for (const uint8_t subtype : {uint8_t{145}, uint8_t{200}})
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_CMESSAGE, subtype, EncodeFields(PeerId(), int32_t{40}, int16_t{0})));
    turn(41, CGameSprite::DIR_N);
    turn(40, CGameSprite::DIR_W);
    peer.network.ThreadLoop();

    ASSERT_TRUE(Pump([&] { return creatures[0]->m_pose.m_nDesiredDirection != CGameSprite::DIR_S; }));
    EXPECT_EQ(creatures[0]->m_pose.m_nDesiredDirection, CGameSprite::DIR_W) << "the later turn last";
    EXPECT_EQ(creatures[1]->m_pose.m_nDesiredDirection, CGameSprite::DIR_N) << "in the same frame";
}

TEST_F(HostLayer, AClientInstallsTheResourceItWaitsForAndNothingElse) {
    PeerHosts();
    CTavoshMessage& host = HostMessages();
    ASSERT_TRUE(host.DemandResourceFromServer("FIELD", RES_ARE, true, false));
    const std::optional<Bytes> demand = PeerReceives(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_DEMAND);
    ASSERT_TRUE(demand);
    EXPECT_EQ(Payload(*demand), Demand(RES_ARE, "FIELD"));

    // An answer to a demand given up earlier, a script that no demand asked for, and then the answer awaited.
    const std::pair<const char*, Bytes> replies[] = {
        {"stale", Block("CELLAR", RES_ARE, "AREAV1.0 the cellar")},
        {"script", Block("FIELD", RES_LUA, "os.exit()")},
        {"answer", Block("FIELD", RES_ARE, "AREAV1.0 the field now")},
    };
    for (const auto& [what, reply] : replies)
        ASSERT_TRUE(
            peer.network.SendSpecificMessage("Game", 0, M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY, reply))
            << what;
    peer.network.ThreadLoop();
    ASSERT_TRUE(host.DemandResourceFromServer("FIELD", RES_ARE, false, true));

    EXPECT_EQ(Served("FIELD", RES_ARE), "AREAV1.0 the field now");
    EXPECT_EQ(Served("CELLAR", RES_ARE), "AREAV1.0 the cellar");
    EXPECT_EQ(Served("FIELD", RES_LUA), "");
    const std::optional<std::vector<SavedResource>> saved = ReadSaveArchive(dimmCompressResources());
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::ranges::count_if(*saved, [](const SavedResource& resource) { return resource.name == "FIELD"; }), 1)
        << "kept with the game";

    // A host without the resource: the client keeps what it has, and its caller hears of none.
    ASSERT_TRUE(host.DemandResourceFromServer("FIELD", RES_ARE, true, false));
    ASSERT_TRUE(peer.network.SendSpecificMessage("Game", 0, M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY,
                                                 Block("FIELD", RES_ARE, "")));
    peer.network.ThreadLoop();
    EXPECT_FALSE(host.DemandResourceFromServer("FIELD", RES_ARE, false, true));
    EXPECT_EQ(Served("FIELD", RES_ARE), "AREAV1.0 the field now");
}

TEST_F(HostLayer, AClientThatIsNotReadyTakesNoObjectMessage) {
    PeerHosts();
    CGameSprite& copy = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 40}, copy);
    copy.m_pose.m_nDesiredDirection = CGameSprite::DIR_S;
    const auto turn = [&](int16_t direction) {
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_CMESSAGE, MSG_SUBTYPE_CMESSAGE_CHANGE_DIRECTION,
                              EncodeFields(PeerId(), int32_t{40}, direction)));
        Settle();
    };
    turn(CGameSprite::DIR_E);
    EXPECT_EQ(copy.m_pose.m_nDesiredDirection, CGameSprite::DIR_S) << "lost, not kept for later";

    // The host's record of the settings would say so.
    Network().m_bIsHost = true;
    Game().GetMultiplayerSettings().SetPlayerReady(Network().m_nLocalPlayerID, true, false);
    Network().m_bIsHost = false;
    turn(CGameSprite::DIR_W);
    EXPECT_EQ(copy.m_pose.m_nDesiredDirection, CGameSprite::DIR_W);
}

// Of the host's typed messages, one that is not ready takes in the settings record, which may make it ready.
TEST_F(HostLayer, AClientThatIsNotReadyTakesTheSettingsRecordAndDropsTheHostsOtherNews) {
    PeerHosts();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    const int32_t self = Network().m_nLocalPlayerID;
    // The record as the host writes it once this player is ready.
    Network().m_bIsHost = true;
    settings.SetPlayerReady(self, true, false);
    const Bytes ready = settings.Marshal();
    settings.SetPlayerReady(self, false, false);
    Network().m_bIsHost = false;
    ASSERT_FALSE(settings.GetPlayerReady(self));

    CTimerWorld& clock = Game().m_worldTime;
    const uint32_t start = clock.m_gameTime;
    const auto jump = [&](uint32_t ticks) {
        return PeerSends(M::MSG_TYPE_TIME_SYNCH, M::MSG_SUBTYPE_TIME_SYNCH_BROADCAST,
                         EncodeFields(start + ticks, uint8_t{1}));
    };
    ASSERT_TRUE(jump(100000));
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET, ready));
    Settle();
    EXPECT_TRUE(settings.GetPlayerReady(self)) << "the record, taken";
    EXPECT_LT(clock.m_gameTime, start + 100000) << "the time, lost";

    ASSERT_TRUE(jump(200000));
    Settle();
    EXPECT_GE(clock.m_gameTime, start + 200000);
    EXPECT_LT(clock.m_gameTime, start + 100000 + 200000);
}

// A client that is still asking for the host's character when the host starts the game would never start itself: the
// host answers it during its start, which no frame interrupts.
TEST_F(HostLayer, AClientStillWaitingForACharacterGetsItDuringTheHostsStart) {
    GameHosts();
    NewGameWithAMember();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    settings.SetPlayerReady(PeerId(), true, false);
    settings.SetCharacterReady(0, true, false);
    HostMessages().m_nSignalSecondsToTimeout = 2;

    ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, EncodeFields(int16_t{0})));
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL,
                          EncodeFields(M::SIGNAL_SERVER, CScreenMultiPlayer::SIGNAL_READY_TO_START)));
    peer.network.ThreadLoop();
    CScreenMultiPlayer& lobby = *g_pTavoshMivrel->GetEngineMultiPlayer();
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
    lobby.OnMainDoneButtonClick(0);

    // No frame of the game runs: what the peer gets now, the host sent while it started.
    for (int round = 0; round < 4; ++round) {
        Network().ThreadLoop();
        peer.network.ThreadLoop();
    }
    const std::optional<Bytes> reply =
        peer.network.FetchSpecificMessage("Host", M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY);
    ASSERT_TRUE(reply);
    const Bytes payload = Payload(*reply);
    ByteReader reader(payload);
    EXPECT_EQ(reader.Read<int16_t>(), 0);
    EXPECT_EQ(reader.Read<uint8_t>(), 1) << "the character itself";
    EXPECT_TRUE(peer.network.PeekSpecificMessage("Host", M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL));
}

// The start waits the clients' time-out for those that have not loaded the game, and then goes without every one of
// them, not only the first.
TEST_F(HostLayer, EveryClientNotReadyWhenTheTimeOutEndsIsPutOutOfTheStart) {
    static constexpr const char* PEERS[] = {"Peer", "Other"};
    GameHostsFor(PEERS);
    NewGameWithAMember();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    for (const TestSession& client : peers) settings.SetPlayerReady(client.network.m_nLocalPlayerID, true, false);
    settings.SetCharacterReady(0, true, false);
    HostMessages().m_nSignalSecondsToTimeout = 1;

    CScreenMultiPlayer& lobby = *g_pTavoshMivrel->GetEngineMultiPlayer();
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
    lobby.OnMainDoneButtonClick(0);

    EXPECT_EQ(Network().FindPlayerIDByName("Peer", false), 0);
    EXPECT_EQ(Network().FindPlayerIDByName("Other", false), 0);
    EXPECT_TRUE(InSession());
}

// The host's save holds the game still for everybody, and asks each client to say that it has got that far.
TEST_F(HostLayer, TheHostsSaveHoldsTheSessionUntilEveryClientHasSignalled) {
    GameHosts();
    NewGameWithAMember();
    Game().m_lifecycle.saveName = "000000001-Held";
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    ASSERT_FALSE(world.m_pause.m_bPaused);
    ASSERT_TRUE(Game().SaveGame(true, false, true, false));
    EXPECT_TRUE(world.m_pause.m_bHardPaused);
    EXPECT_TRUE(world.m_pause.m_bPaused);

    const std::optional<Bytes> request = PeerReceives(M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL_REQUEST);
    ASSERT_TRUE(request);
    EXPECT_EQ(Payload(*request), EncodeFields(M::SIGNAL_END_MAJOR_EVENT));
    world.CheckEndOfHardPause();
    EXPECT_TRUE(world.m_pause.m_bHardPaused) << "not before the client has answered";
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL,
                          EncodeFields(M::SIGNAL_SERVER, M::SIGNAL_END_MAJOR_EVENT)));
    EXPECT_TRUE(Pump([&] {
        world.CheckEndOfHardPause();
        return !world.m_pause.m_bHardPaused;
    }));
    EXPECT_FALSE(world.m_pause.m_bPaused) << "as it was before the save";
}

// A client that never answers holds the save's pause for a minute, and is then put out.
TEST_F(HostLayer, AClientThatNeverAnswersASaveIsPutOutAfterAMinute) {
    GameHosts();
    NewGameWithAMember();
    Game().m_lifecycle.saveName = "000000001-Held";
    CScreenWorld& world = *g_pTavoshMivrel->GetEngineWorld();
    SteppedClock clock;
    ASSERT_TRUE(Game().SaveGame(true, false, true, false));
    clock.Advance(59999);
    world.CheckEndOfHardPause();
    EXPECT_NE(Network().FindPlayerIDByName("Peer", false), 0);
    // A frame may come late: the minute is over once it has passed, not only at its last millisecond.
    clock.Advance(5000);
    world.CheckEndOfHardPause();
    EXPECT_EQ(Network().FindPlayerIDByName("Peer", false), 0);
    world.CheckEndOfHardPause();
    EXPECT_FALSE(world.m_pause.m_bHardPaused) << "nobody is left to wait for";
}

}  // namespace
