// The container panel and the quick-loot list on the world screen.
#include "foundation/lua.h"
#include "screens/world/world_fixture.h"
#include "ui/input.h"
#include "world/objects/container.h"
#include "world/rules/rule_tables.h"
#include "world/rules/slot_layout.h"
#include "world/script/group.h"

namespace {

class ContainerPanel : public OnTheWorldScreen {
protected:
    ContainerPanel() {
        Settle();
        pile = CGameContainer::CreatePile(*area, {200, 200, 216, 212});
        Game().m_pointer.containerId = pile->GetId();
        Game().m_pointer.containerUserId = people["FIGHTER"]->GetId();
    }

    static bool ClockRuns() { return Game().m_worldTime.m_bActive; }

    CGameContainer* pile = nullptr;
};

TEST_F(ContainerPanel, OpensWithTheWorldStoppedAndClosesWithItRunning) {
    ASSERT_TRUE(ClockRuns());
    world().StartContainer();
    EXPECT_TRUE(world().m_panels.m_bContainerShown);
    EXPECT_TRUE(world().m_pause.m_bPaused);
    EXPECT_FALSE(ClockRuns());
    EXPECT_FALSE(uiIsMenuOnStack("WORLD_ACTIONBAR"));

    world().StopContainer();
    EXPECT_FALSE(world().m_panels.m_bContainerShown);
    EXPECT_FALSE(world().m_pause.m_bPaused);
    EXPECT_TRUE(ClockRuns());
    EXPECT_TRUE(uiIsMenuOnStack("WORLD_ACTIONBAR"));
}

// Without a looter or a container there is no panel, and nothing may be left stopped for it.
TEST_F(ContainerPanel, ALooterOrContainerThatIsGoneChangesNothing) {
    for (int32_t* id : {&Game().m_pointer.containerUserId, &Game().m_pointer.containerId}) {
        const int32_t kept = std::exchange(*id, 123456);
        uiSetHidden(true);
        world().StartContainer();
        EXPECT_FALSE(world().m_panels.m_bContainerShown);
        EXPECT_FALSE(world().m_pause.m_bPaused);
        EXPECT_TRUE(ClockRuns());
        EXPECT_EQ(world().m_panels.m_nUnhideCount, 0);
        uiSetHidden(false);
        *id = kept;
    }
}

// As often as the panel opens, the menus that the player hid show for it and hide again after it.
TEST_F(ContainerPanel, HiddenMenusShowForThePanelAndHideAgainAfterIt) {
    g_pTavoshMivrel->m_bInterfaceHideAllowed = true;
    uiSetHidden(true);
    for (int round = 0; round < 2; ++round) {
        world().StartContainer();
        EXPECT_FALSE(uiIsHidden());
        world().StopContainer();
        EXPECT_TRUE(uiIsHidden());
        EXPECT_EQ(world().m_panels.m_nUnhideCount, 0);
    }
    // Once the player shows them again, a pause leaves them shown.
    uiSetHidden(false);
    world().TogglePauseGame(true, true, 0, false, false);
    world().TogglePauseGame(true, true, 0, false, false);
    EXPECT_FALSE(uiIsHidden());
}

TEST_F(ContainerPanel, ThePackScrollsWithinItsRows) {
    const int slots = Rules().GetInventorySlotTotalCountFromType(SLOT_INVENTORY);
    const int rows = (slots + CScreenWorld::COLS_GROUP - 1) / CScreenWorld::COLS_GROUP;
    ASSERT_GT(rows, 1);
    EXPECT_FALSE(world().GroupScrollEnabled(1)) << "no panel";
    world().StartContainer();
    EXPECT_EQ(world().GetNumGroupRows(), rows);
    EXPECT_FALSE(world().GroupScrollEnabled(-1));
    EXPECT_TRUE(world().GroupScrollEnabled(rows - 1));
    EXPECT_FALSE(world().GroupScrollEnabled(rows));
    EXPECT_EQ(world().OnGroupScroll(rows), rows);
    EXPECT_EQ(world().GetTopGroupItem(), 0);
    world().OnGroupScroll(1);
    EXPECT_EQ(world().GetTopGroupItem(), CScreenWorld::COLS_GROUP);
    world().StopContainer();
}

TEST_F(ContainerPanel, TheQuickLootListPagesByTenAsLongAsItHasItems) {
    EXPECT_FALSE(world().GroundScrollEnabled(0)) << "no leader";
    EXPECT_EQ(world().GetTopGroundItem(), 0);
    CGameSprite& leader = *people["FIGHTER"];
    Game().SelectCharacter(leader.GetId(), false);
    ASSERT_EQ(Game().GetGroup().GetGroupLeader(), leader.GetId());
    leader.m_groundItems.items.resize(11);
    leader.m_groundItems.page = 0;
    EXPECT_TRUE(world().GroundScrollEnabled(1));
    EXPECT_FALSE(world().GroundScrollEnabled(2));
    EXPECT_FALSE(world().GroundScrollEnabled(-1));
    world().OnGroundScroll(2);
    EXPECT_EQ(world().GetTopGroundItem(), 0);
    world().OnGroundScroll(1);
    EXPECT_EQ(world().GetTopGroundItem(), 10);

    world().StartGroundItems();
    EXPECT_EQ(LuaGetGlobal<double>("quickLootToggle", 0), 1);
    world().StopGroundItems();
    EXPECT_EQ(LuaGetGlobal<double>("quickLootToggle", 1), 0);
}

}  // namespace
