// The container panel and the quick-loot list on the world screen.
#include "foundation/lua.h"
#include "screens/world/world_fixture.h"
#include "support/screen.h"
#include "ui/input.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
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
    // A compacted pile keeps no empty slots.
    const CItem* PileItem(size_t slot) const {
        return slot < pile->GetSlots().size() ? pile->GetSlots()[slot].get() : nullptr;
    }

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

// The sample's panel, worked as a player would: the container's gold and its sword, the sword back from the pack, and
// Close.
TEST_F(ContainerPanel, TheSamplesPanelTakesGoldAndAnItemAndGivesTheItemBack) {
    pile->SetItem(0, std::make_unique<CItem>("SWORD", 1));
    pile->SetItem(1, std::make_unique<CItem>(CITEM_RANDOM_GOLD_RESREF, 35));
    const uint32_t gold = Game().m_party.gold;
    world().StartContainer();
    game.Step(2);
    ASSERT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "WORLD_CONTAINER");
    EXPECT_EQ(Lua("itemIcon(containerItem(0))"), "ISWORD");
    EXPECT_EQ(Lua("itemCount(containerItem(1))"), "35");
    EXPECT_EQ(Lua("itemIcon(containerItem(2))"), "nil");
    KeepPicture("container_panel", game.App().GetVideoMode()->ReadScreen());

    ClickMenuItem("containerSlot1");
    game.Step(3);
    EXPECT_EQ(Game().m_party.gold, gold + 35);
    EXPECT_EQ(PileItem(1), nullptr);

    ClickMenuItem("containerSlot0");
    game.Step(3);
    EXPECT_EQ(PileItem(0), nullptr);
    const CString shown =
        Lua("(function() for i = 0, 3 do if (packItem(i) or {}).res == 'SWORD' then return i end end end)()");
    ASSERT_NE(shown, "nil") << "the sword is not in the pack's rows shown";
    const CGameSprite& fighter = *people["FIGHTER"];
    const auto packSlot = static_cast<int16_t>(Rules().GetInventorySlotEquipmentOffsetFromType(
        SLOT_INVENTORY, world().GetTopGroupItem() + std::stoi(shown.str())));
    ASSERT_NE(fighter.m_equipment.GetItem(packSlot), nullptr);
    EXPECT_EQ(fighter.m_equipment.GetItem(packSlot)->GetResRef(), CResRef("SWORD"));

    ClickMenuItem("packSlot" + shown.str());
    game.Step(3);
    EXPECT_EQ(fighter.m_equipment.GetItem(packSlot), nullptr);
    ASSERT_NE(PileItem(0), nullptr);
    EXPECT_EQ(PileItem(0)->GetResRef(), CResRef("SWORD"));

    ClickMenuItem("containerClose");
    game.Step(2);
    EXPECT_FALSE(world().m_panels.m_bContainerShown);
    EXPECT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "WORLD_ACTIONBAR");
}

// The sample's quick-loot panel lists what lies near the leader, and a click takes it into the leader's pack.
TEST_F(ContainerPanel, TheSamplesQuickLootTakesAnItemFromTheGround) {
    CGameSprite& leader = *people["FIGHTER"];
    Game().SelectCharacter(leader.GetId(), false);
    const CPoint near = leader.GetPos() + CPoint{30, 0};
    CGameContainer& ground = *CGameContainer::CreatePile(*area, {near.x - 8, near.y - 6, near.x + 8, near.y + 6});
    ground.SetItem(0, std::make_unique<CItem>("DAGGER", 1));
    ClickMenuItem("actionBarGroundItems");
    game.Step(3);
    ASSERT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "WORLD_QUICKLOOT");
    EXPECT_EQ(Lua("itemIcon(groundItem(0))"), "IDAGGER");
    EXPECT_EQ(Lua("groundItem(1)"), "nil");
    KeepPicture("quick_loot_panel", game.App().GetVideoMode()->ReadScreen());

    ClickMenuItem("groundSlot0");
    game.Step(3);
    EXPECT_TRUE(ground.GetSlots().empty() || ground.GetSlots()[0] == nullptr);
    int daggers = 0;
    for (int index = 0; index < Rules().GetInventorySlotTotalCountFromType(SLOT_INVENTORY); ++index) {
        const CItem* item =
            leader.m_equipment.GetItem(Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, index));
        if (item && item->GetResRef() == CResRef("DAGGER")) ++daggers;
    }
    EXPECT_EQ(daggers, 1);
    EXPECT_EQ(Lua("groundItem(0)"), "nil");

    ClickMenuItem("actionBarGroundItems");
    game.Step(2);
    EXPECT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "WORLD_ACTIONBAR");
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
