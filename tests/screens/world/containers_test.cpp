// The container panel and the quick-loot list on the world screen.
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/world/world_fixture.h"
#include "support/engine_mode.h"
#include "support/screen.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "world/area/object_query.h"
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

// Whoever loots the open container leaves it as he takes up anything else; once it is shut, the game still knows who
// looted it last, and his next action must not close it again: that would start the world, unpause it and push the
// action bar over whatever screen is up, as a store's cure for him did.
TEST_F(ContainerPanel, TheLooterLeavesOnlyThePanelThatIsOpen) {
    CGameSprite& looter = *people["FIGHTER"];
    CGameSprite& other = *people["THIEF"];
    const auto actionBars = [] {
        int count = 0;
        for (int index = 0; index < getMenuStackCount(); ++index)
            count += std::string_view(getStackMenu(index)->name) == "WORLD_ACTIONBAR";
        return count;
    };
    world().StartContainer();
    other.SetCurrAction(CAIAction(CAIAction::WAIT));
    EXPECT_TRUE(world().m_panels.m_bContainerShown) << "another's action closed the panel";
    looter.SetCurrAction(CAIAction(CAIAction::WAIT));
    EXPECT_FALSE(world().m_panels.m_bContainerShown) << "the looter's action left the panel open";
    ASSERT_EQ(Game().m_pointer.containerUserId, looter.GetId());

    ASSERT_TRUE(world().TogglePauseGame(true, true, 0, false, false));
    ASSERT_TRUE(world().m_pause.m_bPaused);
    ASSERT_TRUE(uiPush("POPUP_INFO"));
    looter.SetCurrAction(CAIAction(CAIAction::WAIT));
    EXPECT_TRUE(world().m_pause.m_bPaused);
    EXPECT_FALSE(ClockRuns());
    EXPECT_EQ(CString(uiGetTopMenu()->name), "POPUP_INFO");
    EXPECT_EQ(actionBars(), 1);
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
    // The village's own piles in the fighter's sight (the finds at his feet, the fowler's sack of grain) are emptied,
    // so that only the test's pile is in sight.
    const ObjectQuery inSight{.range = leader.GetVisualRange(), .includeNonCreatures = true};
    for (const int32_t id : area->GetAllInRangeBack(leader.GetPos(), inSight)) {
        auto* pile = FindObject<CGameContainer>(id);
        if (!pile || !pile->IsPile()) continue;
        for (int16_t slot = 0; slot < static_cast<int16_t>(pile->GetSlots().size()); ++slot) pile->TakeItem(slot);
    }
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

// ---- Taking and giving

struct Held {
    const char* name = "";
    uint16_t count = 0;
    uint32_t flags = 0;
};

// The panel open on a chest of the looter's, whose pack is empty unless a test fills it.
class ContainerClicks : public ContainerPanel {
protected:
    static constexpr uint32_t FIRST_PACK_BUTTON = 10;

    ContainerClicks() { world().StartContainer(); }

    static int PackSlots() { return Rules().GetInventorySlotTotalCountFromType(SLOT_INVENTORY); }
    std::unique_ptr<CItem>& Pack(int index) const {
        const int offset = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, index);
        return looter().m_equipment.m_items[offset];
    }
    CGameSprite& looter() const { return *FindObject<CGameSprite>(Game().m_pointer.containerUserId); }

    // With exactly the flags given, though an item without lore would know itself.
    static std::unique_ptr<CItem> Make(const Held& held) {
        if (!held.name[0]) return nullptr;
        auto item = std::make_unique<CItem>(held.name, held.count);
        item->m_dwFlags = held.flags;
        return item;
    }
    // Only these, in the slots from the first on.
    void Fill(std::initializer_list<Held> pile, std::initializer_list<Held> pack) {
        for (int16_t slot = 0; slot < static_cast<int16_t>(this->pile->GetSlots().size()); ++slot)
            this->pile->SetItem(slot, nullptr);
        this->pile->CompressContainer();
        for (int index = 0; index < PackSlots(); ++index) Pack(index).reset();
        int16_t slot = 0;
        for (const Held& held : pile) this->pile->SetItem(slot++, Make(held));
        int index = 0;
        for (const Held& held : pack) Pack(index++) = Make(held);
    }

    static std::string Describe(const CItem* item) {
        if (!item) return "";
        return std::string(item->GetResRef().View()) + " " + std::to_string(item->GetUsageCount(0));
    }
    std::vector<std::string> PackNow(int count) const {
        std::vector<std::string> held;
        for (int index = 0; index < count; ++index) held.push_back(Describe(Pack(index).get()));
        return held;
    }
    std::vector<std::string> PileNow() const {
        std::vector<std::string> held;
        for (const auto& item : pile->GetSlots()) held.push_back(Describe(item.get()));
        while (!held.empty() && held.back().empty()) held.pop_back();
        return held;
    }
    bool Busy() const { return pile->m_bTransferPending; }
};

TEST_F(ContainerClicks, ATakenItemGoesOntoAStackWithRoomElseIntoTheFirstFreeSlot) {
    using Pack2 = std::vector<std::string>;
    const struct {
        const char* what;
        std::initializer_list<Held> pack;
        Pack2 after;
    } cases[] = {
        {"a stack with room", {{"ARROW", 10}}, {"ARROW 30", ""}},
        {"a stack without room for all", {{"ARROW", 30}}, {"ARROW 30", "ARROW 20"}},
        {"a free slot before the stack", {{}, {"ARROW", 10}}, {"ARROW 20", "ARROW 10"}},
        {"an identified stack", {{"ARROW", 10, CItem::FLAG_IDENTIFIED}}, {"ARROW 10", "ARROW 20"}},
        {"another item", {{"POTION", 3}}, {"POTION 3", "ARROW 20"}},
    };
    for (const auto& [what, pack, after] : cases) {
        Fill({{"ARROW", 20}, {"HELMET", 0}}, pack);
        world().OnContainerButtonClick(0);
        EXPECT_EQ(PackNow(2), after) << what;
        EXPECT_TRUE(Busy()) << what;
        // The chest closes up the gap once the move has run where the chest is kept.
        game.Step();
        EXPECT_FALSE(Busy()) << what;
        EXPECT_EQ(PileNow(), std::vector<std::string>{"HELMET 0"}) << what;
        // Nothing is taken while the chest waits for the last move.
        Fill({{"ARROW", 20}}, {});
        pile->m_bTransferPending = true;
        world().OnContainerButtonClick(0);
        EXPECT_EQ(PackNow(1), std::vector<std::string>{""}) << what;
        pile->m_bTransferPending = false;
    }
}

TEST_F(ContainerClicks, GoldGoesToThePartyAndAnEmptySlotGivesNothing) {
    Fill({{CITEM_RANDOM_GOLD_RESREF.GetResRefStr().str().c_str(), 120}}, {});
    Game().m_party.gold = 5;
    world().OnContainerButtonClick(1);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(PileNow().size(), 1u);

    world().OnContainerButtonClick(0);
    game.Step();
    EXPECT_EQ(Game().m_party.gold, 125);
    EXPECT_TRUE(PileNow().empty());
    EXPECT_EQ(PackNow(1), std::vector<std::string>{""});
}

TEST_F(ContainerClicks, AFullPackKeepsTheItemInItsSlotAndSaysSo) {
    Fill({{"POTION", 2}, {"ARROW", 20}}, {});
    for (int index = 0; index < PackSlots(); ++index) Pack(index) = std::make_unique<CItem>("HELMET");
    LuaRun("worldMessageBoxText = ''");
    Game().m_lifecycle.initialized = true;
    TalkTable().m_override.Add(EngineString(59), {"No room in the pack"});
    world().OnContainerButtonClick(1);
    EXPECT_EQ(PileNow(), (std::vector<std::string>{"POTION 2", "ARROW 20"}));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Describe(Pack(PackSlots() - 1).get()), "HELMET 0");
    EXPECT_NE(LuaGetGlobal<CString>("worldMessageBoxText").View().find("No room in the pack"), std::string_view::npos);
    TalkTable().m_override.Remove(EngineString(59));
}

TEST_F(ContainerClicks, AGivenItemFollowsTheLastOneAndTheViewFollowsIt) {
    // Seven items fill the first two rows of three, so the eighth lands on the third row.
    Fill({{"ARROW", 1}, {"ARROW", 2}, {"ARROW", 3}, {"ARROW", 4}, {"ARROW", 5}, {"ARROW", 6}, {"ARROW", 7}},
         {{}, {"POTION", 4}});
    world().OnContainerButtonClick(FIRST_PACK_BUTTON + 1);
    EXPECT_EQ(PileNow().at(7), "POTION 4");
    EXPECT_EQ(world().m_panels.m_nTopContainerItem, 2);
    EXPECT_EQ(PackNow(2), (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(Busy());

    // An empty pack slot gives nothing.
    world().OnContainerButtonClick(FIRST_PACK_BUTTON);
    EXPECT_EQ(PileNow().size(), 8u);
}

TEST_F(ContainerClicks, ThePackViewFollowsTheSlotThatTheItemWentTo) {
    // Slots 0 to 12 are full, so the item goes to slot 13, on row 6 of two slots.
    Fill({{"POTION", 1}}, {});
    for (int index = 0; index < 13; ++index) Pack(index) = std::make_unique<CItem>("HELMET");
    world().OnContainerButtonClick(0);
    EXPECT_EQ(Describe(Pack(13).get()), "POTION 1");
    EXPECT_EQ(world().m_panels.m_nTopGroupItem, 6);
}

TEST_F(ContainerClicks, InTheCampaignARowHoldsFiveItems) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Fill({}, {});
    for (int16_t slot = 0; slot < 12; ++slot) pile->SetItem(slot, std::make_unique<CItem>("HELMET"));
    pile->SetItem(12, std::make_unique<CItem>("POTION", 7));
    world().m_panels.m_nTopContainerItem = 1;
    EXPECT_EQ(world().GetTopContainerItem(), 5);
    world().OnContainerButtonClick(7);
    EXPECT_EQ(PackNow(1), std::vector<std::string>{"POTION 7"});
}

// ---- Quick loot

class GroundClicks : public ContainerClicks {
protected:
    GroundClicks() {
        world().StopContainer();
        Game().SelectCharacter(looter().GetId(), false);
    }
    void Click(int32_t slot, const char* shownName) { world().OnGroundButtonClick(slot, pile->GetId(), shownName); }
};

// The menus' list may be older than the pile: what is taken is what lies in the slot now.
TEST_F(GroundClicks, TheItemInTheSlotDecidesWhetherItIsGold) {
    const char* gold = "MISC07";
    ASSERT_EQ(CITEM_RANDOM_GOLD_RESREF, CResRef(gold));
    Game().m_party.gold = 0;
    Fill({{"POTION", 3}, {gold, 40}}, {});
    Click(0, gold);
    game.Step();
    EXPECT_EQ(PackNow(1), std::vector<std::string>{"POTION 3"});
    EXPECT_EQ(Game().m_party.gold, 0);

    // The potion's slot is closed up, so the coins are in the first slot now.
    ASSERT_EQ(PileNow(), std::vector<std::string>{"MISC07 40"});
    Click(0, "POTION");
    game.Step();
    EXPECT_EQ(Game().m_party.gold, 40);
    EXPECT_TRUE(PileNow().empty());
    EXPECT_EQ(PackNow(2), (std::vector<std::string>{"POTION 3", ""}));
}

TEST_F(GroundClicks, AFullPackLeavesTheItemOnTheGround) {
    Fill({{"ARROW", 20}}, {});
    for (int index = 0; index < PackSlots(); ++index) Pack(index) = std::make_unique<CItem>("HELMET");
    Click(0, "ARROW");
    game.Step();
    EXPECT_EQ(PileNow(), std::vector<std::string>{"ARROW 20"});

    // Nor does anybody but a member of the party pick things up.
    Pack(0).reset();
    Game().m_party.members.erase(Game().m_party.members.begin());
    Click(0, "ARROW");
    EXPECT_EQ(PileNow(), std::vector<std::string>{"ARROW 20"});
}

}  // namespace
