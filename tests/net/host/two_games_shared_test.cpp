// Two games, each in a process of its own, in one session over real sockets on the loopback device, taking turns: a
// setting the client asks for, chat both ways, the party's order, control of a creature and its deletion, an item
// swapped out of the host's pile, a character slot filled from the host, and at last a kick. Each side waits for the
// other's step to show before it takes its own.
#include <gtest/gtest.h>

#include <functional>

#include "../transport/session_process.h"
#include "loopback_games.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/game/remote_object_array.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/multiplayer_settings.h"
#include "writers/item_writers.h"

namespace {

using M = CTavoshMessage;

// Where the client stopped, as its exit status.
enum ClientResult : int {
    CLIENT_OK = 0,
    NOT_JOINED,
    NOT_LEADER,
    NO_SETTING,
    NO_CHAT,
    NO_CONTROL,
    NO_SWAP,
    NO_CHARACTER,
    NOT_KICKED,
};

CMultiplayerSettings& Settings() { return Game().GetMultiplayerSettings(); }

// The same world on both machines, made before the session, in the same order, so that each object has the same id
// on both: two members of the party, a neighbour, and a pile with a sword.
struct Village {
    Village() {
        game.AddResource("sword.itm", WriteItem({}));
        game.Start();
        area = &MakeTestArea("FIELD");
        for (CGameSprite*& member : members) {
            member = Make({200, 120});
            Game().AddCharacterToParty(member->GetId(), -1);
        }
        neighbour = Make({300, 200});
        pile = CGameContainer::CreatePile(*area, {100, 100, 110, 110});
    }
    CGameSprite* Make(CPoint point) const {
        CGameSprite* creature = CGameSprite::Create(WriteCreature(MakeCreaturePlan()), {}, 0, true);
        if (creature) creature->AddToArea(area, point, 0, creature->GetStartingList());
        return creature;
    }
    // Made before the session, they go by the host's names on both machines.
    void NameAfterHost(int32_t hostId) const {
        CGameRemoteObjectArray& remote = Game().GetRemoteObjectArray();
        for (CGameObject* object : {static_cast<CGameObject*>(members[0]), static_cast<CGameObject*>(members[1]),
                                    static_cast<CGameObject*>(neighbour), static_cast<CGameObject*>(pile)})
            remote.InitiateControl({hostId, object->GetId()}, *object);
    }
    bool Made() const { return members[0] && members[1] && neighbour && pile; }

    TestGame game;
    CGameArea* area = nullptr;
    std::array<CGameSprite*, 2> members = {};
    CGameSprite* neighbour = nullptr;
    CGameContainer* pile = nullptr;
};

bool HasLine(const CChatBuffer& buffer, std::string_view label, std::string_view text) {
    for (size_t line = 0; line < buffer.m_texts.size(); ++line) {
        if (buffer.m_labels[line] == label && buffer.m_texts[line] == text) return true;
    }
    return false;
}

int RunClient() {
    Village client;
    CNetwork& network = Network();
    const bool joined = client.Made() && JoinOnLoopback(client.game);
    const auto hostId = [&] { return network.GetRawPlayerID(network.m_nHostPlayerSlot); };
    if (!joined || !StepUntil(client.game, [&] { return hostId() != 0; })) return NOT_JOINED;
    client.NameAfterHost(hostId());

    // The host's record makes this player ready and a leader; then a leader's change of the rules.
    const int32_t own = network.m_nLocalPlayerID;
    if (!StepUntil(client.game, [&] {
            return Settings().GetPlayerReady(own) &&
                   Settings().GetPermission(network.m_nLocalPlayerSlot, CGamePermission::LEADER);
        }))
        return NOT_LEADER;
    Settings().SetRestrictStoreOption(true);
    if (!StepUntil(client.game, [] { return Settings().m_bRestrictStore; })) return NO_SETTING;

    HostMessages().SendChatMessage("hello host", false);
    if (!StepUntil(client.game,
                   [] { return HasLine(HostMessages().m_cChatBuffer, "^0xFFFFFFFF[Host->Client]^-", " psst"); }))
        return NO_CHAT;

    // The party the other way round, as a client asks for it.
    client.game.Step();
    Game().SwapCharacters(0, 1);
    HostMessages().CharacterPartyOrderRequest();

    // The neighbour is taken over, and then removed.
    CGameSprite& neighbour = *client.neighbour;
    HostMessages().ObjectControlRequest(neighbour.GetId());
    if (!StepUntil(client.game, [&] { return neighbour.m_nOwnerPlayerId == own; })) return NO_CONTROL;
    Game().GetObjectArray().Delete(neighbour.GetId());

    // The sword, out of the host's pile.
    std::unique_ptr<CItem> hand;
    uint32_t reason = 0;
    if (!Game().SwapItemGround(client.pile->GetId(), 0, hand, reason) || !hand || hand->GetResRef() != "SWORD")
        return NO_SWAP;

    // The character of the host's fourth slot.
    if (!HostMessages().DemandCharacterSlot(3, true, 0) || !FindObject<CGameSprite>(Game().GetCharacterSlot(3)))
        return NO_CHARACTER;
    HostMessages().SendChatMessage("done", false);

    return StepUntil(client.game, [] { return !InSession(); }) ? CLIENT_OK : NOT_KICKED;
}

TEST(TwoGames, WhatTheClientAsksForTheHostDecidesAndBothSeeIt) {
    const pid_t child = ForkClient(RunClient);
    ASSERT_GE(child, 0);

    {
        Village host;
        ASSERT_TRUE(host.Made());
        host.pile->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>(CResRef("SWORD")));
        CGameSprite* fourth = host.Make({240, 160});
        ASSERT_TRUE(fourth);
        Game().SetCharacterSlot(3, fourth->GetId());

        ASSERT_TRUE(HostOnLoopback());
        CNetwork& network = Network();
        ASSERT_TRUE(StepUntil(host.game, [&] { return network.FindPlayerIDByName("Client", false) != 0; }));
        host.NameAfterHost(network.m_nLocalPlayerID);
        const int32_t clientId = network.FindPlayerIDByName("Client", false);
        const int clientSlot = network.FindPlayerLocationByID(clientId, false);

        Settings().SetPlayerReady(network.m_nLocalPlayerID, true, false);
        Settings().SetPlayerReady(clientId, true, false);
        Settings().SetPermission(clientSlot, CGamePermission::LEADER, true, true);
        EXPECT_TRUE(StepUntil(host.game, [] { return Settings().m_bRestrictStore; })) << "the client's setting";

        EXPECT_TRUE(StepUntil(host.game, [] { return HasLine(HostMessages().m_cChatBuffer, "Client", "hello host"); }));
        HostMessages().SendChatMessage("Client: psst", false);

        const int32_t first = host.members[0]->GetId();
        const int32_t second = host.members[1]->GetId();
        EXPECT_TRUE(StepUntil(host.game, [&] { return Game().GetCharacterId(0) == second; })) << "the client's order";
        EXPECT_EQ(Game().GetCharacterId(1), first);

        const int32_t neighbour = host.neighbour->GetId();
        EXPECT_TRUE(StepUntil(host.game, [&] { return !FindObject(neighbour); })) << "taken over, then removed";

        EXPECT_TRUE(StepUntil(host.game, [&] { return !host.pile->GetItem(0); })) << "the sword, taken";
        EXPECT_TRUE(StepUntil(host.game, [] { return HasLine(HostMessages().m_cChatBuffer, "Client", "done"); }))
            << "the client has the character of the fourth slot";

        EXPECT_TRUE(HostMessages().KickPlayerRequest("Client"));
        EXPECT_TRUE(StepUntil(host.game, [&] { return network.FindPlayerIDByName("Client", true) == 0; }));
        network.CloseSession(true);
    }

    EXPECT_EQ(ClientExitStatus(child), CLIENT_OK);
}

}  // namespace
