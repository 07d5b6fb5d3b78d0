// Who may shop and where the store screen opens, alone and as a session's host; the group's move to an area; and
// a container's contents moved inside an area that is not loaded.
#include "world_fixture.h"

#include "net/messages/message_handler.h"
#include "net/transport/network.h"
#include "support/engine_mode.h"
#include "support/game/session.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/multiplayer_settings.h"
#include "world/script/action.h"
#include "world/script/group.h"
#include "world/script/object_type.h"

namespace {

class Stores : public OnTheWorldScreen {
protected:
    Stores() {
        Game().m_lifecycle.initialized = true;
        Settle();
    }
    ~Stores() override {
        Network().m_bSessionOpen = false;
        Settings() = {};
    }

    static CMultiplayerSettings& Settings() { return Game().GetMultiplayerSettings(); }
    CAIObjectType Customer(const char* name, int32_t player) {
        people[name]->m_nOwnerPlayerId = player;
        CAIObjectType customer;
        customer.m_nInstance = people[name]->GetId();
        return customer;
    }
    // The world stands still for the store.
    static bool Opened() { return world().m_pause.m_bPaused && !Game().m_worldTime.m_bActive; }
    void Shop(const CAIObjectType& customer, bool merchant, bool checkPermission = true) {
        world().StartStore(customer, customer, CResRef("BAG01"), true, merchant, checkPermission);
    }
    // As the store's Done leaves it: back to the world, which goes on.
    void Leave() {
        world().StopStore();
        if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine(); active && active != &world())
            active->SelectEngine(&world());
        world().m_pause.m_bPaused = false;
        Game().m_worldTime.StartTime();
    }
};

TEST_F(Stores, AloneTheStoreOpensForTheLocalPlayerWithTheClockStopped) {
    for (bool restrict : {false, true}) {
        Settings().m_bRestrictStore = restrict;
        Shop(Customer("FIGHTER", 0), true);
        EXPECT_TRUE(Opened()) << restrict;
        EXPECT_TRUE(world().m_panels.m_bStoreLocalCustomer) << restrict;
        Leave();
    }
}

TEST_F(Stores, TheHostOpensAnotherPlayersStoreOnlyWhileStoresAreRestricted) {
    PretendSession(0);
    Settings().SetPermission(1, CGamePermission::PURCHASING, true, false);
    Shop(Customer("MAGE", 22), true);
    EXPECT_FALSE(Opened()) << "the client shops on its own machine";
    EXPECT_FALSE(Settings().m_bStoreInUse);

    Settings().m_bRestrictStore = true;
    Shop(Customer("MAGE", 22), true);
    EXPECT_TRUE(Opened());
    EXPECT_FALSE(world().m_panels.m_bStoreLocalCustomer);
    EXPECT_TRUE(Settings().m_bStoreInUse);
    EXPECT_EQ(Settings().m_nStorePlayerId, 22);
    Leave();
    EXPECT_FALSE(Settings().m_bStoreInUse);
}

TEST_F(Stores, ASecondCustomerIsTurnedAwayAndTheFirstKeepsTheRecord) {
    PretendSession(0);
    Settings().m_bRestrictStore = true;
    Settings().m_bStoreInUse = true;
    Settings().m_nStorePlayerId = 22;
    Shop(Customer("FIGHTER", 11), true);
    EXPECT_FALSE(Opened());
    EXPECT_TRUE(Settings().m_bStoreInUse);
    EXPECT_EQ(Settings().m_nStorePlayerId, 22);
}

TEST_F(Stores, ACustomerWithoutLeaveToBuyOrUnknownNeverReachesTheStore) {
    PretendSession(0);
    Settings().m_bRestrictStore = true;
    Settings().SetPermission(1, CGamePermission::PURCHASING, false, false);
    Settings().m_bStoreInUse = true;
    Shop(Customer("MAGE", 22), true);
    EXPECT_FALSE(Opened());
    EXPECT_FALSE(Settings().m_bStoreInUse) << "the refusal clears the host's record";

    // Unless the caller says the permission does not count.
    Shop(Customer("MAGE", 22), true, false);
    EXPECT_TRUE(Opened());
    Leave();

    CAIObjectType nobody;
    nobody.m_nInstance = 0x7FFF0000;
    Settings().m_bStoreInUse = true;
    Shop(nobody, true);
    EXPECT_FALSE(Opened());
    EXPECT_FALSE(Settings().m_bStoreInUse);
}

class MoveToArea : public OnTheWorldScreen {
protected:
    // The actions queued for the creature, by kind, in the order of their kinds.
    std::vector<int16_t> QueueOf(const char* name) {
        Messages().AsynchronousUpdate();
        std::vector<int16_t> kinds;
        for (const CAIAction& action : people[name]->m_queuedActions) kinds.push_back(action.m_nActionID);
        std::ranges::sort(kinds);
        return kinds;
    }
    const CAIAction* Queued(const char* name, int16_t kind) {
        for (const CAIAction& action : people[name]->m_queuedActions)
            if (action.OfType(kind)) return &action;
        return nullptr;
    }
};

TEST_F(MoveToArea, TheGroupLeavesAndWaitsOnArrivalExceptInTheCampaign) {
    Game().SelectCharacter(people["FIGHTER"]->GetId(), false);
    world().MoveToArea("CELLAR");
    ASSERT_EQ(QueueOf("FIGHTER"), (std::vector<int16_t>{CAIAction::SMALLWAIT, CAIAction::LEAVEAREALUA}));
    EXPECT_EQ(Queued("FIGHTER", CAIAction::LEAVEAREALUA)->m_sString1, "CELLAR");
    EXPECT_EQ(Queued("FIGHTER", CAIAction::SMALLWAIT)->m_nParam1, 10);
    EXPECT_TRUE(QueueOf("MAGE").empty()) << "only the selected go";

    ScopedEngineMode campaign(3);
    world().MoveToArea("CELLAR");
    EXPECT_EQ(QueueOf("FIGHTER"), std::vector<int16_t>{CAIAction::LEAVEAREALUA}) << "cleared, and no wait";
}

TEST_F(MoveToArea, APanicMoveGathersThePartyWhereTheProtagonistStands) {
    Settle();
    ASSERT_NE(Game().LoadArea("CELLAR"), nullptr);
    const char* party[] = {"FIGHTER", "MAGE", "THIEF"};
    for (int slot = 0; slot < 3; ++slot) {
        Game().m_party.characterSlots[slot] = people[party[slot]]->GetId();
        people[party[slot]]->m_queuedActions = {CAIAction(CAIAction::SMALLWAIT)};
    }
    const auto untouched = [&] {
        return std::ranges::all_of(party, [&](const char* name) { return people[name]->m_queuedActions.size() == 1; });
    };
    // The protagonist is in the village, so the village it is, where everybody already is.
    world().LeaveAreaLuaPanic({10, 10}, 0, "CELLAR", "");
    EXPECT_TRUE(untouched());
    world().LeaveAreaLuaPanic({10, 10}, 0, "HAMLET", "");
    EXPECT_TRUE(untouched());

    // Without a protagonist to follow, everybody elsewhere is sent.
    ScopedEngineMode chosenProtagonist(2);
    world().LeaveAreaLuaPanic({10, 10}, 0, "CELLAR", "");
    for (const char* name : party) {
        EXPECT_TRUE(people[name]->m_queuedActions.empty()) << name;
        EXPECT_TRUE(people[name]->m_bInterruptRequested) << name;
    }
}

// The cellar is loaded for the move alone and goes again however the move ends; what was moved stays so.
TEST_F(MoveToArea, ContainerContentsMoveInAnAreaThatIsLoadedOnlyForTheMove) {
    Settle();
    ASSERT_EQ(Game().GetArea("CELLAR"), nullptr);
    CGameArea* const master = Game().m_pMasterArea;
    CGameSprite& actor = *people["FIGHTER"];
    const auto move = [&](const char* from, const char* to) {
        CAIAction action(CAIAction::MOVECONTAINERCONTENTS);
        action.m_sString1 = from;
        action.m_sString2 = to;
        actor.SetCurrAction(action);
        return actor.ExecuteAction();
    };
    EXPECT_EQ(move("CELLAR*NOSUCH", "CELLAR*CHEST"), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Game().GetArea("CELLAR"), nullptr);
    EXPECT_EQ(Game().m_pMasterArea, master);

    // Into itself, so that only the order changes.
    EXPECT_EQ(move("CELLAR*CHEST", "CELLAR*CHEST"), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Game().GetArea("CELLAR"), nullptr);
    EXPECT_EQ(Game().m_pMasterArea, master);

    CGameArea* cellar = Game().LoadArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    cellar->SortLists();
    const CGameContainer* chest = cellar->GetContainer("CHEST");
    ASSERT_NE(chest, nullptr);
    std::vector<std::string> names;
    for (const auto& item : chest->GetSlots()) names.emplace_back(item ? item->GetResRef().View() : "");
    EXPECT_EQ(names, (std::vector<std::string>{"LEDGER", "MISC07"}));
}

}  // namespace
