// What two machines of a session share beyond the objects' own messages: the settings, the party's characters, who
// controls what, deletions, item swaps, the party's order, kicks and chat. The game plays one machine, in a real
// session on the in-process provider; the other is a bare session object of the test's own, which sends what the
// other machine would send, or a forgery.
#include "foundation/clock.h"
#include "game_with_peers.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/front/load_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/world/world_screen.h"
#include "support/damage.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "ui/menu_stack.h"
#include "world/creature/file/party_record.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/game/remote_object_array.h"
#include "world/objects/container.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/timer_world.h"
#include "writers/item_writers.h"

namespace {

using M = CTavoshMessage;

Bytes Payload(const Bytes& message) { return {message.begin() + CNetwork::SPEC_MSG_HEADER_LENGTH, message.end()}; }

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Text(std::string_view text) { return ToBytes(text); }

Bytes ChatLineBytes(std::string_view label, std::string_view text) {
    return Concat({EncodeFields(static_cast<uint8_t>(label.size())), Text(label),
                   EncodeFields(static_cast<uint8_t>(text.size())), Text(text)});
}

class SharedState : public GameWithPeers {
protected:
    SharedState() {
        for (const char* item : {"sword.itm", "ring.itm"}) game.AddResource(item, WriteItem({}));
        game.AddResource("dialogmo.cre", WriteCreature(MakeCreaturePlan()));
        game.Start();
        area = &MakeTestArea("FIELD");
    }

    // The game hosts, and the peer joins as the second player.
    void GameHosts() {
        GameWithPeers::GameHosts();
        peerSlot = Network().FindPlayerLocationByID(PeerId(), false);
        DrainPeer();
    }

    // The peer hosts, and the game joins and is ready.
    void PeerHosts() {
        GameWithPeers::PeerHosts();
        CNetwork& network = Network();
        network.m_bIsHost = true;
        Game().GetMultiplayerSettings().SetPlayerReady(network.m_nLocalPlayerID, true, false);
        network.m_bIsHost = false;
        peerSlot = network.m_nHostPlayerSlot;
    }

    // What the game said on joining is not the test's business.
    void DrainPeer() {
        Settle();
        int from = 0;
        int to = 0;
        while (peer.network.FetchMessage(from, to)) {
        }
    }

    // Every line of chat that has come to the peer, as "label|text".
    std::vector<std::string> PeerChat() {
        Settle();
        std::vector<std::string> lines;
        int from = 0;
        int to = 0;
        while (std::optional<Bytes> message = peer.network.FetchMessage(from, to)) {
            if (message->empty() || (*message)[0] == CNetwork::SPEC_MSG_FLAG_ENABLED) continue;
            ByteReader reader(*message);
            const std::string label(reader.ReadText(reader.Read<uint8_t>()));
            lines.push_back(label + "|" + std::string(reader.ReadText(reader.Read<uint8_t>())));
        }
        return lines;
    }

    int32_t GameId() const { return Network().m_nLocalPlayerID; }

    // A member of the party, in that character slot, standing in the field.
    CGameSprite& Member(int slot, CPoint point = {200, 120}) {
        CGameSprite* creature = CGameSprite::Create(WriteCreature(MakeCreaturePlan()), {}, 0, true);
        EXPECT_TRUE(creature);
        creature->AddToArea(area, point, 0, creature->GetStartingList());
        Game().AddCharacterToParty(creature->GetId(), -1);
        Game().SetCharacterSlot(slot, creature->GetId());
        return *creature;
    }

    CGameArea* area = nullptr;
    int peerSlot = -1;
};

// ---- Settings

TEST_F(SharedState, AClientsRequestChangesTheHostsSettingsOnlyWithTheLeadersPermission) {
    GameHosts();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    settings.SetPermission(peerSlot, CGamePermission::LEADER, false, false);
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_IMPORTING, Bytes{1}));
    Settle();
    EXPECT_EQ(settings.m_nImportingOption, CMultiplayerSettings::IMPORT_ALL) << "not a leader";

    settings.SetPermission(peerSlot, CGamePermission::LEADER, true, false);
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_IMPORTING, Bytes{1}));
    const std::optional<Bytes> record = PeerReceives(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET);
    EXPECT_EQ(settings.m_nImportingOption, CMultiplayerSettings::IMPORT_STATISTICS);
    ASSERT_TRUE(record);
    EXPECT_EQ(Payload(*record), settings.Marshal()) << "everybody hears the new record";
}

TEST_F(SharedState, AnyClientLowersTheGoreForAllButNoneRaisesIt) {
    GameHosts();
    CGameOptions& options = Options();
    options.m_gore = 2;
    options.m_goreAllowed = 1;
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_GORE_LEVEL, EncodeFields(5u, 9u)));
    Settle();
    EXPECT_EQ(options.m_gore, 2u);
    EXPECT_EQ(options.m_goreAllowed, 1u);
    EXPECT_FALSE(peer.network.PeekSpecificMessage("Host", M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET));

    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_GORE_LEVEL, EncodeFields(0u, 9u)));
    EXPECT_TRUE(PeerReceives(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET));
    EXPECT_EQ(options.m_gore, 0u);
    EXPECT_EQ(options.m_goreAllowed, 1u);
}

TEST_F(SharedState, APlayerStillJoiningIsToldTheSettingsMeantForIt) {
    GameHosts();
    Network().m_players[static_cast<size_t>(peerSlot)].m_bPlayerVisible = false;
    CTavoshMessage& messages = HostMessages();
    ASSERT_TRUE(messages.SendSettingsNightmareMode("Peer"));
    ASSERT_TRUE(messages.SendFullSettingsToClients("Peer"));
    EXPECT_TRUE(PeerReceives(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE));
    EXPECT_TRUE(PeerReceives(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET));
}

TEST_F(SharedState, AClientTakesTheHostsNightmareSettingsAndAsksForThemAgain) {
    PeerHosts();
    CGameOptions& options = Options();
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE, Bytes{0x0F}));
    Settle();
    EXPECT_TRUE(options.m_bNightmareMode);
    EXPECT_TRUE(options.m_bStoryMode);
    EXPECT_TRUE(options.m_bNightmareBonusGold);
    EXPECT_TRUE(options.m_bNightmareBonusXP);
    EXPECT_EQ(Game().GetVariables().PeekValue("KV_NIGHTMARE_MODE"), 1);

    // The answer is on its way before the demand waits for it.
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE, Bytes{0x01}));
    peer.network.ThreadLoop();
    ASSERT_TRUE(HostMessages().DemandSettingsNightmareMode(true));
    EXPECT_TRUE(options.m_bNightmareMode);
    EXPECT_FALSE(options.m_bStoryMode);
    EXPECT_FALSE(options.m_bNightmareBonusXP);
    EXPECT_TRUE(PeerReceives(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_DEMAND_NIGHTMAREMODE));
}

TEST_F(SharedState, AClientTakesTheHostsReadyFlagWithoutAskingForItBack) {
    PeerHosts();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    settings.m_controllers[2] = PeerId();
    ASSERT_TRUE(
        PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_CHAR_READY, EncodeFields(int32_t{2}, uint8_t{1})));
    EXPECT_TRUE(Pump([&] { return settings.GetCharacterReady(2); }));
    Settle();
    EXPECT_FALSE(peer.network.PeekSpecificMessage(Network().m_sLocalPlayerName, M::MSG_TYPE_MPSETTINGS,
                                                  M::MSG_SUBTYPE_MPSETTINGS_CHAR_READY));
}

// ---- Character slots

TEST_F(SharedState, ACharacterDemandedFromTheHostFillsTheSlotWithItsNameAndVariables) {
    GameHosts();
    CGameSprite& original = Member(2);
    CVariable seen;
    seen.m_szName = "SEEN_BEAR";
    seen.m_nValue = 4;
    original.m_localVariables.AddKey(seen);
    original.m_baseStats.m_name = 123456;
    TalkTable().m_override.Add(123456, {"Wren", {}});

    ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, EncodeFields(int16_t{2})));
    const std::optional<Bytes> reply = PeerReceives(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY);
    ASSERT_TRUE(reply);
    ByteReader record = ByteReader(*reply).At(CNetwork::SPEC_MSG_HEADER_LENGTH + 3);
    CSavedGamePartyCreature saved;
    ASSERT_TRUE(record(saved));
    EXPECT_EQ(saved.fileOffset, 355u) << "counted from the payload's start";

    // An empty slot is answered as one.
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, EncodeFields(int16_t{4})));
    const std::optional<Bytes> empty = PeerReceives(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY);
    ASSERT_TRUE(empty);
    EXPECT_EQ(Payload(*empty), EncodeFields(int16_t{4}, uint8_t{0}));

    // What the host sent fills another slot as the client would fill it.
    CTavoshMessage& messages = HostMessages();
    Bytes moved = *reply;
    moved[CNetwork::SPEC_MSG_HEADER_LENGTH] = 5;
    ASSERT_TRUE(messages.OnDemandCharacterSlotReply(peerSlot, moved));
    const auto* copy = FindObject<CGameSprite>(Game().GetCharacterSlot(5));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetId(), original.GetId());
    EXPECT_EQ(copy->m_localVariables.PeekValue("SEEN_BEAR"), 4);
    EXPECT_EQ(copy->m_baseStats.m_name, EngineString(13 + 5));
    STR_RES name;
    ASSERT_TRUE(TalkTable().m_override.Fetch(EngineString(18), name));
    EXPECT_EQ(name.text, "Wren");
    EXPECT_FALSE(messages.m_applying.m_bApplyingObjectAdd);

    // A character that cannot be made leaves the slot as it was, and later objects are announced again.
    saved.fileSize = 4;
    const Bytes broken = Concat({EncodeFields(uint8_t{0xFF}, M::MSG_TYPE_PLAYERCHAR,
                                              M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, int16_t{3}, uint8_t{1}, saved),
                                 Text("CRE "), EncodeFields(uint16_t{0}, int32_t{0})});
    EXPECT_FALSE(messages.OnDemandCharacterSlotReply(peerSlot, broken));
    EXPECT_EQ(Game().GetCharacterSlot(3), NO_OBJECT);
    EXPECT_FALSE(messages.m_applying.m_bApplyingObjectAdd);
}

TEST_F(SharedState, AClientWaitsForTheCharacterItDemandsAndAnEmptyAnswerEmptiesTheSlot) {
    PeerHosts();
    // The host's answer, made as a host makes it: here, by this game as if it were one.
    CGameSprite& original = Member(1);
    Network().m_bIsHost = true;
    const int32_t originalId = original.GetId();
    ASSERT_TRUE(HostMessages().DemandCharacterSlotReply("Peer", 1, true));
    Network().m_bIsHost = false;
    const std::optional<Bytes> made = [&] {
        Pump([&] { return peer.network.PeekSpecificMessage("Game", M::MSG_TYPE_PLAYERCHAR, 'd'); });
        return peer.network.FetchSpecificMessage("Game", M::MSG_TYPE_PLAYERCHAR, 'd');
    }();
    ASSERT_TRUE(made);
    Game().ClearCharacterSlot(1);

    ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, Payload(*made)));
    peer.network.ThreadLoop();
    ASSERT_TRUE(HostMessages().DemandCharacterSlot(1, true, 0));
    const int32_t filled = Game().GetCharacterSlot(1);
    EXPECT_NE(filled, NO_OBJECT);
    EXPECT_NE(filled, originalId);
    const std::optional<Bytes> demand = PeerReceives(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT);
    ASSERT_TRUE(demand);
    EXPECT_EQ(Payload(*demand), EncodeFields(int16_t{1}));

    ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY,
                          EncodeFields(int16_t{1}, uint8_t{0})));
    Settle();
    EXPECT_EQ(Game().GetCharacterSlot(1), NO_OBJECT);
}

// One of the host's area creatures joins the party there. The client holds its copy of him already, which the host's
// order puts into the party before the character it then demands arrives: the two must be one, under the host's ids.
TEST_F(SharedState, ACharacterThatJoinedOnTheHostTakesTheClientsCopyOfHimUnderTheHostsIds) {
    PeerHosts();
    CGameSprite& copy = *CGameSprite::Create(WriteCreature(MakeCreaturePlan()), {}, 0, true);
    copy.AddToArea(area, {260, 180}, 0, copy.GetStartingList());
    copy.Select();
    copy.m_baseStats.m_name = 123457;
    TalkTable().m_override.Add(123457, {"Aldous", {}});
    const int32_t id = copy.GetId();
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 77}, copy);

    // The host's answer, made from the same creature as a host makes it.
    Game().SetCharacterSlot(0, id);
    Network().m_bIsHost = true;
    ASSERT_TRUE(HostMessages().DemandCharacterSlotReply("Peer", 0, true));
    Network().m_bIsHost = false;
    Game().SetCharacterSlot(0, NO_OBJECT);
    ASSERT_TRUE(Pump([&] { return peer.network.PeekSpecificMessage("Game", M::MSG_TYPE_PLAYERCHAR, 'd'); }));
    const Bytes reply = *peer.network.FetchSpecificMessage("Game", M::MSG_TYPE_PLAYERCHAR, 'd');

    const Bytes none = EncodeFields(int32_t{0}, int32_t{-1});
    const Bytes order = Concat({EncodeFields(PeerId(), int32_t{77}), none, none, none, none, none, Bytes{0}});
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_ANNOUNCE, order));
    Settle();
    ASSERT_EQ(Game().GetCharacterSlot(0), id) << "the order names him by the host's ids";
    const size_t objects = Game().GetObjectArray().GetCount();
    // He joined in the middle of his talk, which outlives the copy.
    CScreenWorld& world = WorldScreen();
    world.m_pDialog = &copy.m_talk.m_dialogHolder;

    ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, Payload(reply)));
    Settle();
    EXPECT_EQ(Game().GetCharacterSlot(0), id);
    EXPECT_EQ(Game().GetObjectArray().GetCount(), objects) << "no second one of him";
    auto* joined = FindObject<CGameSprite>(id);
    ASSERT_TRUE(joined);
    EXPECT_EQ(Game().GetPartyMembers(), std::vector<CGameSprite*>{joined});
    int32_t named = NO_OBJECT;
    ASSERT_TRUE(Game().GetRemoteObjectArray().Find(PeerId(), 77, named));
    EXPECT_EQ(named, id);
    EXPECT_EQ(joined->GetRemoteId(), (RemoteObjectId{PeerId(), 77}));
    EXPECT_FALSE(joined->IsControlledHere());
    EXPECT_EQ(joined->GetArea(), area);
    EXPECT_EQ(joined->GetPos(), CPoint(260, 180));
    EXPECT_TRUE(joined->m_presence.m_bSelected);
    EXPECT_EQ(joined->m_baseStats.m_name, EngineString(13)) << "what the reply carries is his";
    EXPECT_EQ(world.m_pDialog, &world.m_dialog);
    EXPECT_FALSE(HostMessages().m_applying.m_bApplyingObjectAdd);
}

TEST_F(SharedState, AnUpdateReplacesTheCharacterUnderItsOwnIdAndPlace) {
    GameHosts();
    CGameSprite& member = Member(0, {300, 240});
    const int32_t id = member.GetId();
    member.m_baseStats.m_hitPoints = 7;
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND,
                          EncodeFields(int16_t{0}, uint8_t{0})));
    const std::optional<Bytes> update = PeerReceives(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY);
    ASSERT_TRUE(update);

    // The state comes back as it was sent, into a character that has changed since: it was given a script, which the
    // sender's "None" takes away again.
    ASSERT_FALSE(member.m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS]);
    member.m_baseStats.m_hitPoints = 2;
    member.JumpToPoint({320, 252}, false);
    member.LoadScript(CGameAIBase::SCRIPT_LEVEL_CLASS, CResRef("WARY"));
    ASSERT_TRUE(HostMessages().OnUpdateCharacterSlotReply(peerSlot, *update));
    game.Step();
    auto* replaced = FindObject<CGameSprite>(id);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(Game().GetCharacterSlot(0), id);
    EXPECT_NE(replaced, &member);
    EXPECT_EQ(replaced->m_baseStats.m_hitPoints, 7);
    EXPECT_EQ(replaced->GetArea(), area);
    EXPECT_EQ(replaced->GetPos(), CPoint(320, 252)) << "where the old one stood";
    EXPECT_FALSE(replaced->m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS]);
    EXPECT_FALSE(HostMessages().m_applying.m_bApplyingObjectAdd);
}

TEST_F(SharedState, AnUpdateIsAskedOfTheControllerAloneAndItsAnswerTaken) {
    GameHosts();
    Member(0);
    Member(1);
    Game().GetMultiplayerSettings().m_controllers = {GameId(), PeerId(), GameId(), GameId(), GameId(), GameId()};
    CTavoshMessage& messages = HostMessages();
    EXPECT_FALSE(messages.UpdateDemandCharacters(false, 0, 0, false)) << "its own character";
    Settle();
    EXPECT_FALSE(peer.network.PeekSpecificMessage("Host", M::MSG_TYPE_PLAYERCHAR, 'U'));

    // The peer's answer is on its way before the host asks.
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY,
                          EncodeFields(int16_t{1}, uint8_t{0})));
    peer.network.ThreadLoop();
    EXPECT_TRUE(messages.UpdateDemandCharacters(true, 0, 0, false));
    const std::optional<Bytes> demand = PeerReceives(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND);
    ASSERT_TRUE(demand);
    EXPECT_EQ(Payload(*demand), EncodeFields(int16_t{1}, uint8_t{0}));
}

TEST_F(SharedState, TheHostPutsOutAControllerThatAnswersNoneOfFourDemands) {
    GameHosts();
    Member(1);
    Game().GetMultiplayerSettings().m_controllers = {GameId(), PeerId(), GameId(), GameId(), GameId(), GameId()};
    const SteppedClock clock;
    const uint32_t start = clock.Now();
    EXPECT_TRUE(HostMessages().UpdateDemandCharacters(false, 1, 0, false));
    EXPECT_EQ(Network().FindPlayerIDByName("Peer", true), 0);
    EXPECT_GE(clock.Now() - start, 32000u);
    EXPECT_LT(clock.Now() - start, 33000u);
    int demands = 0;
    while (PeerReceives(M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND)) ++demands;
    EXPECT_EQ(demands, 4) << "one every eight seconds, and none after the fourth";
}

// ---- Objects

TEST_F(SharedState, ControlPassesToAPlayerWhoseSlotItIsAndNoOther) {
    GameHosts();
    CGameSprite& peers = Member(1);
    CGameSprite& hosts = Member(0);
    Game().GetMultiplayerSettings().m_controllers = {GameId(), PeerId(), GameId(), GameId(), GameId(), GameId()};
    for (const CGameSprite* creature : {&hosts, &peers}) {
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL_REQUEST,
                              EncodeFields(creature->GetRemoteId(), PeerId(), int32_t{77})));
    }
    const std::optional<Bytes> changes = PeerReceives(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL);
    ASSERT_TRUE(changes);
    EXPECT_EQ(peers.m_nOwnerPlayerId, PeerId());
    EXPECT_EQ(hosts.m_nOwnerPlayerId, GameId()) << "another player's character";
    // One change, from the host's name of the character to the peer's.
    EXPECT_EQ(
        Payload(*changes),
        Concat({EncodeFields(int16_t{0}, int16_t{1}, GameId(), peers.GetId(), PeerId(), int32_t{77}, uint8_t{0})}));
}

TEST_F(SharedState, AnObjectIsDeletedOnlyAtItsOwnersRequestAndEverybodyHears) {
    GameHosts();
    CGameSprite& peers = *CGameSprite::Create(WriteCreature(MakeCreaturePlan()), {}, 0, true);
    peers.AddToArea(area, {100, 100}, 0, peers.GetStartingList());
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 40}, peers);
    CGameSprite& hosts = *CGameSprite::Create(WriteCreature(MakeCreaturePlan()), {}, 0, true);
    hosts.AddToArea(area, {140, 100}, 0, hosts.GetStartingList());
    const int32_t peersId = peers.GetId();
    const int32_t hostsId = hosts.GetId();

    ASSERT_TRUE(PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE_REQUEST, EncodeFields(GameId(), hostsId)));
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE_REQUEST, EncodeFields(PeerId(), 40)));
    const std::optional<Bytes> deletions = PeerReceives(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE);
    ASSERT_TRUE(deletions);
    EXPECT_EQ(Payload(*deletions), EncodeFields(int16_t{1}, PeerId(), int32_t{40}));
    EXPECT_FALSE(FindObject(peersId));
    EXPECT_TRUE(FindObject(hostsId));
}

TEST_F(SharedState, AClientRemovesWhatTheHostDeletedAndAddsWhatAPlayerMade) {
    PeerHosts();
    CGameSprite& copy = *CGameSprite::Create(WriteCreature(MakeCreaturePlan()), {}, 0, true);
    copy.AddToArea(area, {100, 100}, 0, copy.GetStartingList());
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 40}, copy);
    const int32_t copyId = copy.GetId();
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE, EncodeFields(int16_t{1}, PeerId(), 40)));
    Settle();
    EXPECT_FALSE(FindObject(copyId));

    // A creature of a name that this machine lacks, announced by its maker.
    const Bytes creature = Concat({EncodeFields(uint8_t{4}), Text("NONE"), EncodeFields(uint8_t{5}), Text("FIELD"),
                                   EncodeFields(int32_t{200}, int32_t{120}, uint8_t{2})});
    const Bytes add =
        Concat({EncodeFields(PeerId(), int32_t{41}, uint8_t{49}, static_cast<int32_t>(creature.size())), creature});
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD, add));
    Settle();
    int32_t made = NO_OBJECT;
    ASSERT_TRUE(Game().GetRemoteObjectArray().Find(PeerId(), 41, made));
    const auto* added = FindObject<CGameSprite>(made);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->m_resRef, CResRef("DIALOGMO"));
    EXPECT_EQ(added->GetArea(), area);
    EXPECT_TRUE(Game().IsAlly(made));
    EXPECT_FALSE(HostMessages().m_applying.m_bApplyingObjectAdd);

    // The allegiance says whom it stands with: a familiar's is global, any other side of the party's is an ally's.
    const std::tuple<uint8_t, bool, bool> sides[] = {{3, true, false}, {15, false, true}, {200, false, false}};
    int32_t next = 42;
    for (const auto& [side, familiar, ally] : sides) {
        const Bytes sided = Concat({EncodeFields(uint8_t{8}), Text("DIALOGMO"), EncodeFields(uint8_t{5}), Text("FIELD"),
                                    EncodeFields(int32_t{200}, int32_t{120}, side)});
        ASSERT_TRUE(
            PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD,
                      Concat({EncodeFields(PeerId(), next, uint8_t{49}, static_cast<int32_t>(sided.size())), sided})));
        Settle();
        ASSERT_TRUE(Game().GetRemoteObjectArray().Find(PeerId(), next++, made)) << int{side};
        EXPECT_EQ(Game().IsFamiliar(made), familiar) << int{side};
        EXPECT_EQ(FindObject<CGameSprite>(made)->m_presence.m_bGlobal, familiar) << int{side};
        EXPECT_EQ(Game().IsAlly(made), ally) << int{side};
        EXPECT_EQ(FindObject<CGameSprite>(made)->GetAIType().m_nEA, side) << int{side};
    }
}

TEST_F(SharedState, AContainerAnnouncedByItsMakerIsBuiltWithItsItems) {
    PeerHosts();
    // What the maker's container says of itself, as this machine's own would say it.
    CGameContainer& original = *CGameContainer::CreatePile(*area, {100, 100, 110, 110});
    original.SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>(CResRef("SWORD"), 2));
    const Bytes data = original.MarshalMessage();
    ASSERT_TRUE(PeerReceives(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD)) << "this machine's own";
    const Bytes add =
        Concat({EncodeFields(PeerId(), int32_t{60}, uint8_t{17}, static_cast<int32_t>(data.size())), data});
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD, add));
    Settle();
    int32_t made = NO_OBJECT;
    ASSERT_TRUE(Game().GetRemoteObjectArray().Find(PeerId(), 60, made));
    auto* container = FindObject<CGameContainer>(made);
    ASSERT_TRUE(container);
    EXPECT_NE(container, &original);
    EXPECT_EQ(container->GetArea(), area);
    ASSERT_TRUE(container->GetItem(0));
    EXPECT_EQ(container->GetItem(0)->GetResRef(), CResRef("SWORD"));
    EXPECT_FALSE(
        peer.network.PeekSpecificMessage(Network().m_sLocalPlayerName, M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD))
        << "the copy is not announced back";

    // Announced again, it is known already; in an area not loaded here, it is not made.
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD, add));
    Bytes elsewhere = add;
    elsewhere[4] = 61;
    std::copy_n("BARNS", 5, elsewhere.begin() + 14);  // in place of the area's name
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD, elsewhere));
    const size_t before = Game().GetObjectArray().GetCount();
    Settle();
    EXPECT_EQ(Game().GetObjectArray().GetCount(), before);
    EXPECT_FALSE(Game().GetRemoteObjectArray().Find(PeerId(), 61, made));
}

TEST_F(SharedState, APileMadeInPlayIsAnnouncedButOneOfAnAreasOwnIsNot) {
    GameHosts();
    Game().m_lifecycle.loadingArea = true;
    CGameContainer::CreatePile(*area, {100, 100, 110, 110});
    Game().m_lifecycle.loadingArea = false;
    const CGameContainer& pile = *CGameContainer::CreatePile(*area, {140, 100, 150, 110});
    const Bytes data = pile.MarshalMessage();
    const std::optional<Bytes> add = PeerReceives(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD);
    ASSERT_TRUE(add);
    EXPECT_EQ(Payload(*add),
              Concat({EncodeFields(GameId(), pile.GetId(), uint8_t{17}, static_cast<int32_t>(data.size())), data}));
    EXPECT_FALSE(PeerReceives(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD)) << "one announcement only";
}

TEST_F(SharedState, AnItemIsSwappedOnTheMachineThatOwnsTheContainer) {
    GameHosts();
    CGameContainer& pile = *CGameContainer::CreatePile(*area, {100, 100, 110, 110});
    pile.SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>(CResRef("SWORD"), 3));
    Bytes request = EncodeFields(M::SWAP_ITEM_GROUND, pile.GetRemoteId(), int16_t{0}, uint16_t{0xFFFF}, uint8_t{0});
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REQUEST, request));
    const std::optional<Bytes> reply = PeerReceives(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REPLY);
    ASSERT_TRUE(reply);
    EXPECT_EQ(Payload(*reply), Concat({EncodeFields(uint8_t{1}, uint8_t{1}, uint8_t{5}), Text("SWORD"),
                                       EncodeFields(uint16_t{3}, uint16_t{0}, uint16_t{0}, uint16_t{0}, uint32_t{1}),
                                       EncodeFields(int32_t{0})}))
        << "the sword, with its charges, from slot 0";
    EXPECT_TRUE(pile.GetSlots().empty() || !pile.GetSlots()[0]);

    // For a container that the owner does not know, a refusal comes back.
    request = EncodeFields(M::SWAP_ITEM_GROUND, GameId(), int32_t{999}, int16_t{0}, uint16_t{0}, uint8_t{0});
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REQUEST, request));
    const std::optional<Bytes> refusal = PeerReceives(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REPLY);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(Payload(*refusal), EncodeFields(uint8_t{0}, int32_t{-1}));
}

TEST_F(SharedState, ARequesterTakesWhatTheOwnerGaveAndHandsOverWhatItOffered) {
    PeerHosts();
    CGameContainer& pile = *CGameContainer::CreatePile(*area, {100, 100, 110, 110});
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 50}, pile);
    const Bytes reply = Concat({EncodeFields(uint8_t{1}, uint8_t{1}, uint8_t{4}), Text("RING"),
                                EncodeFields(uint16_t{1}, uint16_t{0}, uint16_t{0}, uint16_t{0}, uint32_t{0}),
                                EncodeFields(int32_t{2})});
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REPLY, reply));
    peer.network.ThreadLoop();

    std::unique_ptr<CItem> hand = std::make_unique<CItem>(CResRef("SWORD"));
    const CItem* offered = hand.get();
    int32_t index = 0;
    ASSERT_TRUE(HostMessages().SwapItemRequest(M::SWAP_ITEM_GROUND, pile.GetId(), 2, hand, index, 1));
    EXPECT_TRUE(Game().RemoveDisposableItem(offered)) << "the sword is the owner's now";
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->GetResRef(), CResRef("RING"));
    EXPECT_EQ(index, 2);
    const std::optional<Bytes> request = PeerReceives(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REQUEST);
    ASSERT_TRUE(request);
    EXPECT_EQ(Payload(*request),
              Concat({EncodeFields(M::SWAP_ITEM_GROUND, PeerId(), int32_t{50}, int16_t{2}, uint16_t{1}, uint8_t{1},
                                   uint8_t{5}),
                      Text("SWORD"), EncodeFields(uint16_t{0}, uint16_t{0}, uint16_t{0}, uint16_t{0}, uint32_t{1})}));
}

TEST_F(SharedState, WhatAPlayerWhoLeftControlledPassesToTheHost) {
    GameHosts();
    CGameSprite& left = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 40}, left);
    HostMessages().AddDroppedPlayer(PeerId());
    const std::optional<Bytes> changes = PeerReceives(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL);
    EXPECT_EQ(left.m_nOwnerPlayerId, GameId());
    EXPECT_FALSE(HostMessages().m_bDroppedPlayersPending);
    ASSERT_TRUE(changes);
    EXPECT_EQ(Payload(*changes),
              EncodeFields(int16_t{0}, int16_t{1}, PeerId(), int32_t{40}, GameId(), left.GetId(), uint8_t{0}));
}

// ---- The party, kicks and chat

TEST_F(SharedState, TheHostTakesAClientsPartyOrderAndAnnouncesIt) {
    GameHosts();
    const int32_t first = Member(0).GetId();
    const int32_t second = Member(1).GetId();
    const Bytes none = EncodeFields(int32_t{0}, int32_t{-1});
    Bytes order = Concat({EncodeFields(GameId(), second, GameId(), first), none, none, none, none});
    order.push_back(0);
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_REQUEST, order));
    const std::optional<Bytes> announced = PeerReceives(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_ANNOUNCE);
    EXPECT_EQ(Game().GetCharacterId(0), second);
    EXPECT_EQ(Game().GetCharacterId(1), first);
    ASSERT_TRUE(announced);
    EXPECT_EQ(Payload(*announced), order);
    EXPECT_TRUE(peer.network.PeekSpecificMessage("Host", M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET))
        << "the settings first";
}

TEST_F(SharedState, TheHostsOrderTellsAClientsPickPartyPanelHowManyMustLeave) {
    PeerHosts();
    g_pTavoshMivrel->SelectEngine(&WorldScreen());
    CScreenWorld& world = WorldScreen();
    CGameSprite& member = Member(0);
    CGameSprite& waiting = *CGameSprite::Create(WriteCreature(MakeCreaturePlan()), {}, 0, true);
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 5}, member);
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 6}, waiting);
    world.StartPickParty(false);
    world.m_panels.m_nPickPartyRemoveId = member.GetId();

    const Bytes none = EncodeFields(int32_t{0}, int32_t{-1});
    const Bytes order = Concat({EncodeFields(PeerId(), int32_t{5}), none, none, none, none, none, Bytes{1},
                                EncodeFields(PeerId(), int32_t{6})});
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_ANNOUNCE, order));
    Settle();
    EXPECT_EQ(Game().m_party.overflow, std::vector<int32_t>{waiting.GetId()});
    EXPECT_EQ(Game().m_party.overflowCount, 1) << "one member must leave";
    EXPECT_EQ(world.m_panels.m_nPickPartyRemoveId, NO_OBJECT);
    EXPECT_TRUE(world.m_panels.m_bPickPartyShown);
}

TEST_F(SharedState, TheHostsClosingOfThePickPartyPanelClosesItOnAClientAsItsOwnDoneWould) {
    PeerHosts();
    g_pTavoshMivrel->SelectEngine(&WorldScreen());
    CScreenWorld& world = WorldScreen();
    CZorGame& game = Game();
    for (const uint8_t keepPaused : {uint8_t{1}, uint8_t{0}}) {
        game.m_worldTime.StartTime();
        world.m_pause.m_bPaused = false;
        world.StartPickParty(false);
        ASSERT_TRUE(world.m_panels.m_bPickPartyShown);
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_REMOVE_PICK_PANEL, Bytes{keepPaused}));
        Settle();
        EXPECT_FALSE(world.m_panels.m_bPickPartyShown);
        EXPECT_EQ(game.m_gameSave.m_mode, CGameSave::MODE_NORMAL);
        EXPECT_FALSE(uiIsMenuOnStack("WORLD_PICKPARTY"));
        EXPECT_EQ(world.m_pause.m_bPaused, keepPaused != 0);
        EXPECT_EQ(game.m_worldTime.m_bActive, keepPaused == 0);
    }
    // Without the panel, nothing changes.
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_REMOVE_PICK_PANEL, Bytes{0}));
    Settle();
    EXPECT_FALSE(world.m_panels.m_bPickPartyShown);
}

TEST_F(SharedState, TheHostsLockTakesAClientOnTheWorldScreenToTheLobby) {
    PeerHosts();
    g_pTavoshMivrel->SelectEngine(g_pTavoshMivrel->GetEngineLoad());
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_LOCK_STATUS, Bytes{1}));
    Settle();
    EXPECT_TRUE(Game().GetMultiplayerSettings().m_bArbitrationLocked);
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Load)) << "a screen that leads there itself";

    g_pTavoshMivrel->SelectEngine(&WorldScreen());
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_LOCK_STATUS, Bytes{1}));
    Settle();
    // The lobby is there only in a program that has one.
    if (const CScreenMultiPlayer* lobby = g_pTavoshMivrel->GetEngineMultiPlayer()) {
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::MultiPlayer));
        EXPECT_EQ(lobby->m_nEngineState, CScreenMultiPlayer::STATE_ARBITRATION);
    }
}

TEST_F(SharedState, TheHostKicksAPlayerWhoHearsWhyButNotItself) {
    GameHosts();
    CTavoshMessage& messages = HostMessages();
    EXPECT_FALSE(messages.KickPlayerRequest("Host"));
    EXPECT_FALSE(messages.KickPlayerRequest("Nobody"));
    ASSERT_TRUE(messages.KickPlayerRequest("Peer"));
    EXPECT_EQ(Network().FindPlayerIDByName("Peer", true), 0);
    EXPECT_TRUE(Pump([&] { return !peer.network.m_bSessionOpen; })) << "the peer is out of the session";
}

TEST_F(SharedState, AClientThatIsKickedLeavesTheSession) {
    PeerHosts();
    ASSERT_TRUE(PeerSends(M::MSG_TYPE_KICK_PLAYER, M::MSG_SUBTYPE_KICK_PLAYER_HOOFED_OUT, {}));
    EXPECT_TRUE(Pump([] { return !InSession(); }));
}

TEST_F(SharedState, ChatGoesBothWaysAndALineToOnePlayerGoesToItAlone) {
    GameHosts();
    CTavoshMessage& messages = HostMessages();
    ASSERT_TRUE(messages.SendChatMessage("hello", false));
    ASSERT_TRUE(messages.SendChatMessage("Peer: psst", false));
    ASSERT_TRUE(messages.SendChatMessage("Nobody: hi", true));
    EXPECT_EQ(PeerChat(), (std::vector<std::string>{"Host|hello", "^0xFFFFFFFF[Host->Peer]^-| psst", "|Nobody: hi"}));

    // A length is one byte, and 255 would begin the packet with the typed message's mark.
    ASSERT_TRUE(messages.SendChatMessage(CString(std::string(300, 'a')), true));
    EXPECT_EQ(PeerChat(), std::vector<std::string>{"|" + std::string(254, 'a')});

    ASSERT_TRUE(peer.network.SendMessage("Host", 0, ChatLineBytes("Peer", "hi back")));
    ASSERT_TRUE(peer.network.SendMessage("Host", 0, ChatLineBytes("Host", "forged")));
    Settle();
    const CChatBuffer& buffer = messages.m_cChatBuffer;
    ASSERT_EQ(buffer.m_texts.size(), 6u);
    EXPECT_EQ(buffer.m_labels[4], "Peer");
    EXPECT_EQ(buffer.m_texts[4], "hi back");
    EXPECT_EQ(buffer.m_labels[5], "Peer") << "said as the host";
}

// ---- Damage

Bytes Packet(uint8_t type, uint8_t subtype, const Bytes& payload) {
    return Concat({EncodeFields(uint8_t{0xFF}, type, subtype), payload});
}

TEST_F(SharedState, DamagedRequestsDoTheHostNoHarm) {
    GameHosts();
    Member(0);
    Game().GetMultiplayerSettings().m_controllers = {PeerId(), GameId(), GameId(), GameId(), GameId(), GameId()};
    std::vector<Bytes> packets;
    for (const uint8_t subtype : {M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND}) {
        ASSERT_TRUE(PeerSends(M::MSG_TYPE_PLAYERCHAR, subtype, EncodeFields(int16_t{0}, uint8_t{0})));
        const uint8_t answer = subtype == M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT
                                   ? M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY
                                   : M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY;
        const std::optional<Bytes> reply = PeerReceives(M::MSG_TYPE_PLAYERCHAR, answer);
        ASSERT_TRUE(reply);
        packets.push_back(*reply);  // the peer controls slot 0, so it may say what is in it
    }
    const Bytes creature = Concat({EncodeFields(uint8_t{8}), Text("DIALOGMO"), EncodeFields(uint8_t{5}), Text("FIELD"),
                                   EncodeFields(int32_t{200}, int32_t{120}, uint8_t{3})});
    packets.push_back(Packet(
        M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD,
        Concat({EncodeFields(PeerId(), int32_t{70}, uint8_t{49}, static_cast<int32_t>(creature.size())), creature})));
    packets.push_back(
        Packet(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REQUEST,
               Concat({EncodeFields(M::SWAP_ITEM_PERSONAL, GameId(), Game().GetCharacterSlot(0), int16_t{9},
                                    uint16_t{1}, uint8_t{1}, uint8_t{5}),
                       Text("SWORD"), EncodeFields(uint16_t{1}, uint16_t{0}, uint16_t{0}, uint16_t{0}, uint32_t{0})})));
    packets.push_back(Packet(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_REQUEST,
                             Concat({EncodeFields(GameId(), Game().GetCharacterSlot(0)), Bytes(40), Bytes{1},
                                     EncodeFields(GameId(), Game().GetCharacterSlot(0))})));
    packets.push_back(ChatLineBytes("Peer", "a line"));

    // A refused packet is dropped without a word, so there is no log line to look for.
    const auto read = [&](ByteSpan packet) {
        if (!packet.empty() && packet[0] != CNetwork::SPEC_MSG_FLAG_ENABLED)
            return HostMessages().OnChatMessage(peerSlot, packet), true;
        return HostMessages().DispatchMessage(peerSlot, packet), true;
    };
    for (const Bytes& packet : packets)
        ExpectSurvivesDamage(packet, read, {.rounds = 40, .largestAllocation = 1 << 24});
}

TEST_F(SharedState, DamagedAnnouncementsDoAClientNoHarm) {
    PeerHosts();
    CGameSprite& member = Member(0);
    Game().GetRemoteObjectArray().InitiateControl({PeerId(), 5}, member);
    // A character's state as the host would send it: made here, by this game as if it were the host. (The demand's
    // reply, whose reader is the host's too, would have a client wait for every area its damage names.)
    Network().m_bIsHost = true;
    ASSERT_TRUE(HostMessages().UpdateCharacterSlotReply("Peer", 0, true));
    Network().m_bIsHost = false;
    std::vector<Bytes> packets;
    Pump([&] { return peer.network.PeekSpecificMessage("Game", M::MSG_TYPE_PLAYERCHAR, 'u'); });
    const std::optional<Bytes> state = peer.network.FetchSpecificMessage("Game", M::MSG_TYPE_PLAYERCHAR, 'u');
    ASSERT_TRUE(state);
    packets.push_back(*state);
    const Bytes name = EncodeFields(PeerId(), int32_t{5});
    packets.push_back(
        Packet(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL,
               Concat({EncodeFields(int16_t{1}, uint8_t{5}), Text("FIELD"), EncodeFields(7, int16_t{1}),
                       EncodeFields(int16_t{1}), name, EncodeFields(GameId(), member.GetId()), Bytes{0}})));
    packets.push_back(Packet(M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE,
                             Concat({EncodeFields(int16_t{2}), EncodeFields(PeerId(), int32_t{99}), name})));
    packets.push_back(Packet(M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_ANNOUNCE,
                             Concat({name, Bytes(40), Bytes{2}, name, name})));
    packets.push_back(Packet(M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE, {0x0F}));
    const auto read = [&](ByteSpan packet) { return HostMessages().DispatchMessage(peerSlot, packet), true; };
    for (const Bytes& packet : packets)
        ExpectSurvivesDamage(packet, read, {.rounds = 40, .largestAllocation = 1 << 24});

    // The swap's answer is read by the request that waits for it.
    const Bytes reply = Packet(M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REPLY,
                               Concat({EncodeFields(uint8_t{1}, uint8_t{1}, uint8_t{4}), Text("RING"),
                                       EncodeFields(uint16_t{1}, uint16_t{0}, uint16_t{0}, uint16_t{0}, uint32_t{0}),
                                       EncodeFields(int32_t{2})}));
    ExpectSurvivesDamage(reply, [](ByteSpan packet) {
        std::unique_ptr<CItem> item;
        int32_t index = 0;
        return HostMessages().OnSwapItemReply(packet, item, index), true;
    });
}

}  // namespace
