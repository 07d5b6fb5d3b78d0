// Two games, each in a process of its own, in one session over real sockets on the loopback device: what one machine
// does to the shared world reaches the other. The test runs in a network namespace of its own, so that the session's
// fixed port is its alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../transport/session_process.h"
#include "loopback_games.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/working_set.h"
#include "screens/ingame/store_screen.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/store_file.h"
#include "writers/image_writers.h"

namespace {

using M = CTavoshMessage;

constexpr CPoint START = {200, 120};
constexpr CPoint DESTINATION = {420, 300};
const char* const FIELD = "AREAV1.0 the field as the host has it";

// What the client found, as its exit status.
enum ClientResult : int {
    CLIENT_OK = 0,
    NOT_JOINED,
    NO_RESOURCE,
    WRONG_RESOURCE,
    NOT_MOVED,
    NO_STORE,
    STORE_KEPT,
    NO_BAG,
    BAG_NOT_KEPT
};

Bytes FigureFile() {
    const Image image(8, 8, RangeInk(CVidPalette::RANGE_SKIN, 4));
    return WriteBam({{{image, {0, 8}}}, std::vector(100, std::vector<uint16_t>{0}), InkPalette()});
}

// The same game on both machines: a field, and a creature on it.
struct Field {
    Field() {
        game.AddResource("chmb1g1.bam", FigureFile());
        game.AddResource("field.are", ToBytes(FIELD));
        game.Start();
        area = &MakeTestArea("FIELD");
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.animationId = 0x5000;
        creature = CGameSprite::Create(WriteCreature(plan), {.m_startPoint = START}, 0, true);
        if (creature) creature->AddToArea(area, START, 0, creature->GetStartingList());
    }

    TestGame game;
    CGameArea* area = nullptr;
    CGameSprite* creature = nullptr;
};

// The settings' full record would tell a client that it is ready; that record's handler comes later.
void MarkReady(int32_t playerId) {
    CNetwork& network = Network();
    const bool wasHost = std::exchange(network.m_bIsHost, true);
    Game().GetMultiplayerSettings().SetPlayerReady(playerId, true, false);
    network.m_bIsHost = wasHost;
}

// Whether the store is among what a save of this game would carry.
bool Saved(const CResRef& store) {
    const auto archive = ReadSaveArchive(dimmCompressResources());
    return archive && std::ranges::any_of(*archive, [&](const SavedResource& resource) {
               return resource.type == RES_STO && resource.name == store;
           });
}

// Joins the host on loopback and waits for its first word, which says that it lists this player: what comes before
// that is dropped.
bool JoinAndAwaitGreeting(Field& client) {
    CNetwork& network = Network();
    return JoinOnLoopback(client.game) && StepUntil(client.game, [&] {
               return network.PeekSpecificMessage(network.GetHostPlayerName(), M::MSG_TYPE_TIME_SYNCH,
                                                  M::MSG_SUBTYPE_TIME_SYNCH_BROADCAST);
           });
}

int RunClient() {
    Field client;
    CNetwork& network = Network();
    if (!JoinAndAwaitGreeting(client) || !client.creature) return NOT_JOINED;

    // The host's creature is this one's original.
    const int32_t hostId = network.GetRawPlayerID(network.m_nHostPlayerSlot);
    Game().GetRemoteObjectArray().InitiateControl({hostId, client.creature->GetId()}, *client.creature);
    MarkReady(network.m_nLocalPlayerID);

    // A script offered as if it were the host's own; then the area, as a client that loads it asks.
    const CString host = network.GetHostPlayerName();
    network.SendSpecificMessage(host, 0, M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_SENDSERVER,
                                EncodeFields(uint8_t{4}, 'E', 'V', 'I', 'L', int32_t{RES_LUA}, int32_t{2}, 'o', 's'));
    dimmServiceFromMemory("FIELD", RES_ARE, "AREAV1.0 the client's old copy", false);
    if (!HostMessages().DemandResourceFromServer("FIELD", RES_ARE)) return NO_RESOURCE;
    CRes* field = dimmGetResObject("FIELD", RES_ARE);
    if (!dimmDemand(field) || AsText(field->GetBytes().Span()) != FIELD) return WRONG_RESOURCE;

    const bool moved = StepUntil(client.game, [&] { return client.creature->GetPos() == DESTINATION; });
    network.CloseSession(true);
    return moved ? CLIENT_OK : NOT_MOVED;
}

TEST(TwoGames, ACreatureMovedOnTheHostMovesOnTheClientAndAClientGetsOnlyWhatTheHostShares) {
    const pid_t child = ForkClient(RunClient);
    ASSERT_GE(child, 0);

    {
        Field host;
        ASSERT_TRUE(host.creature);
        ASSERT_TRUE(HostOnLoopback());
        CNetwork& network = Network();
        Game().GetRemoteObjectArray().InitiateControl({network.m_nLocalPlayerID, host.creature->GetId()},
                                                      *host.creature);
        MarkReady(network.m_nLocalPlayerID);
        ASSERT_TRUE(StepUntil(host.game, [&] { return network.FindPlayerIDByName("Client", false) != 0; }));
        ASSERT_TRUE(HostMessages().TimeSynchBroadcast(GameTime(), false));

        host.creature->JumpToPoint(DESTINATION);
        ASSERT_EQ(host.creature->GetPos(), DESTINATION);
        // Until the client has seen it and leaves, the creature tells where it stands now and then.
        int frames = 0;
        EXPECT_TRUE(StepUntil(host.game, [&] {
            if (++frames % 20 == 0) {
                host.creature->m_lastUpdate.Initialize(true);
                host.creature->JumpToPoint(DESTINATION);
            }
            return network.FindPlayerIDByName("Client", false) == 0;
        }));
        EXPECT_FALSE(dimmResourceExists("EVIL", RES_LUA)) << "a client's script is never taken";
        CRes* field = dimmGetResObject("FIELD", RES_ARE);
        ASSERT_TRUE(dimmDemand(field));
        EXPECT_EQ(AsText(field->GetBytes().Span()), FIELD);
        network.CloseSession(true);
    }

    EXPECT_EQ(ClientExitStatus(child), CLIENT_OK);
}

// A client that has no copy of a store has it from the host, and keeps it out of its own saved game; a bag opened in
// the store is had the same way and kept with the game.
int RunStoreClient() {
    Field client;
    CNetwork& network = Network();
    if (!JoinAndAwaitGreeting(client) || !client.creature) return NOT_JOINED;

    CScreenStore& screen = *g_pTavoshMivrel->GetEngineStore();
    screen.StartStore(client.creature->GetAIType(), client.creature->GetAIType(), "SHOP");
    int result = CLIENT_OK;
    if (!screen.IsStoreStarted()) {
        result = NO_STORE;
    } else if (Saved("SHOP")) {
        result = STORE_KEPT;
    } else {
        screen.OpenBag("SATCHEL");
        if (!screen.IsCloseBagButtonClickable()) {
            result = NO_BAG;
        } else if (!Saved("SATCHEL")) {
            result = BAG_NOT_KEPT;
        }
    }
    network.CloseSession(true);
    return result;
}

TEST(TwoGames, AClientKeepsABagThatTheHostSendsWithItsGameButNotAStore) {
    const pid_t child = ForkClient(RunStoreClient);
    ASSERT_GE(child, 0);

    {
        Field host;
        ASSERT_TRUE(host.creature);
        dimmServiceFromMemory("SHOP", RES_STO, WriteStore({}));
        dimmServiceFromMemory("SATCHEL", RES_STO, WriteStore({.header = {.type = StoreHeader::TYPE_CONTAINER}}));
        ASSERT_TRUE(HostOnLoopback());
        CNetwork& network = Network();
        MarkReady(network.m_nLocalPlayerID);
        ASSERT_TRUE(StepUntil(host.game, [&] { return network.FindPlayerIDByName("Client", false) != 0; }));
        ASSERT_TRUE(HostMessages().TimeSynchBroadcast(GameTime(), false));
        EXPECT_TRUE(StepUntil(host.game, [&] { return network.FindPlayerIDByName("Client", false) == 0; }));
        network.CloseSession(true);
    }

    EXPECT_EQ(ClientExitStatus(child), CLIENT_OK);
}

}  // namespace
