// The store screen over a running game: the chooser for each kind of store, trade that neither makes nor loses an
// item, and the services that take the party's gold.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "net/messages/store_messages.h"
#include "screens/ingame/store_screen.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "writers/item_writers.h"

namespace {

using H = StoreHeader;
constexpr int16_t PACK = 1;  // and the three after it
constexpr int PACK_SLOTS = 4;

class StoreScreen : public ObjectsTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                     ARMOR  1    0      1     0      0
                                                     PACK   12   1      4     1      1)");
        AddRuleTable(m_game, CRuleTables::REPUTATION_STORE_MOD, "1\nA 100", "100");
        AddRuleTable(m_game, CRuleTables::REPUTATION_MOD, R"(A B C D E F G H DONATION
                                                             1 0 0 0 1 0 0 0 0 100
                                                             2 0 0 0 1 0 0 0 0 100)");
        ObjectsTest::SetUp();
        Define("AXE", {.type = ITEM_AXE, .price = 100});
        Define("ARROW", {.type = ITEM_ARROW, .price = 2, .maxStack = 40});
        Define("LEDGER", {.flags = ItemHeader::FLAG_CRITICAL, .type = ITEM_BOOK, .price = 10});
        Define("BAG", {.type = ITEM_BAG, .price = 5});
        m_member = &PlaceMember(0);
        m_keeper = &PlaceCreature(CAIObjectType::EA_NEUTRAL, {150, 100});
        Game().m_party.gold = 500;
        Game().m_party.reputation = 10 * CZorGame::REPUTATION_MULTIPLIER;
        LuaRun("store = {} popups = {} function popupInfo(strref) popups[#popups + 1] = strref end");
    }
    void TearDown() override { WorldScreen().SelectEngine(&WorldScreen()); }

    static void Define(const CResRef& name, const ItemHeader& header) {
        dimmServiceFromMemory(name, RES_ITM, WriteItem(header, {}));
    }
    static CStoreFileItem Stock(const CResRef& item, uint32_t packs, uint16_t packSize = 1) {
        return {{item, 0, {packSize}, CItem::FLAG_IDENTIFIED}, packs};
    }
    static StoreData Shop(uint32_t flags = H::FLAG_BUYING | H::FLAG_SELLING) {
        return {.header = {.flags = flags, .sellMarkup = 100, .buyMarkup = 50, .identifyPrice = 30},
                .items = {Stock("AXE", 2), Stock("ARROW", 5)},
                .boughtTypes = {ITEM_AXE, ITEM_ARROW, ITEM_BOOK}};
    }
    static void Serve(const StoreData& data, const CResRef& name = "SHOP") {
        dimmServiceFromMemory(name, RES_STO, WriteStore(data));
    }
    CScreenStore& Open(const CResRef& name = "SHOP") {
        WorldScreen().StartStore(m_keeper->GetAIType(), m_member->GetAIType(), name, true, true, false);
        CScreenStore& screen = *g_pTavoshMivrel->GetEngineStore();
        screen.UpdateBuySellPanel();
        return screen;
    }
    void Give(int16_t slot, const CResRef& item, uint16_t count = 0, uint32_t flags = CItem::FLAG_IDENTIFIED) {
        m_member->m_equipment.m_items[static_cast<size_t>(slot)] =
            std::make_unique<CItem>(CCreatureFileItem{item, 0, {count}, flags});
    }
    // Each item counted where it is: the pack, the store, and the bag.
    std::map<std::string, int> Totals(const CStore& store) const {
        std::map<std::string, int> totals;
        for (const auto& item : m_member->m_equipment.m_items)
            if (item) totals[std::string(item->GetResRef().View())] += item->IsStackable() ? item->GetUsageCount(0) : 1;
        for (const CStore* each : {&store}) {
            for (int32_t entry = 0; entry < each->GetNumEntries(); ++entry) {
                const CStoreFileItem& stocked = *each->GetPointerToItem(entry);
                const int pack = CItem(stocked.m_itemId).IsStackable() ? static_cast<int>(stocked.GetPackSize()) : 1;
                totals[std::string(stocked.m_itemId.View())] += static_cast<int>(stocked.m_stock) * pack;
            }
        }
        return totals;
    }
    static int Popups() { return LuaRun("popupCount = #popups") ? LuaGetGlobal<int>("popupCount") : -1; }

    CGameSprite* m_member = nullptr;
    CGameSprite* m_keeper = nullptr;
};

TEST_F(StoreScreen, TheChooserOffersTheButtonsOfEachKindOfStoreAndKeepsAFifth) {
    const auto rooms = [](uint32_t type, uint32_t flags) {
        return StoreData{.header = {.type = type, .flags = flags, .roomFlags = 0x2}};
    };
    const struct {
        StoreData data;
        std::vector<int32_t> panels;
        int32_t first;
    } stores[] = {
        {rooms(H::TYPE_TEMPLE, 0), {5, 9, 7, -1}, 9},
        {rooms(H::TYPE_TEMPLE, H::FLAG_NO_DONATIONS), {5, 7, -1, -1}, 5},
        // Donations, trade, identifying and rooms: five buttons, and the fifth is answered as well.
        {rooms(H::TYPE_TEMPLE, H::FLAG_BUYING | H::FLAG_IDENTIFYING), {5, 9, 2, 4, 7}, 9},
        {rooms(H::TYPE_INN, H::FLAG_SELLING | H::FLAG_DRINKS), {7, 2, 8, -1}, 7},
        {rooms(H::TYPE_TAVERN, 0), {8, 7, -1, -1}, 8},
        {{.header = {.type = H::TYPE_STORE, .flags = H::FLAG_IDENTIFYING | H::FLAG_STEALING | H::FLAG_CURES}},
         {2, 4, 5, -1},
         2},
        {{.header = {.type = H::TYPE_CONTAINER, .flags = H::FLAG_CURES}}, {2, 5, -1, -1}, 2},
    };
    for (const auto& row : stores) {
        Serve(row.data);
        CScreenStore& screen = Open();
        std::vector<int32_t> panels;
        for (int button = 0; button < static_cast<int>(row.panels.size()); ++button)
            panels.push_back(screen.GetPanelButtonPanelId(button));
        EXPECT_EQ(panels, row.panels) << row.data.header.type;
        EXPECT_EQ(screen.GetDefaultMainPanel(), row.first) << row.data.header.type;
        EXPECT_EQ(screen.GetPanelButtonPanelId(-1), -1);
        EXPECT_EQ(screen.GetPanelButtonPanelId(9), -1);
        WorldScreen().StopStore();
    }
    // A closed store offers no panel at all.
    EXPECT_EQ(g_pTavoshMivrel->GetEngineStore()->GetPanelButtonId(CScreenStore::PANEL_BUYSELL), -1);
    EXPECT_EQ(CScreenStore::GetMenuName(3), nullptr);
    EXPECT_STREQ(CScreenStore::GetMenuName(9), "STORE_DONATE");
}

TEST_F(StoreScreen, BuyingAndSellingMoveItemsAndGoldAndNothingElse) {
    Serve(Shop());
    Give(PACK, "ARROW", 10);
    Give(PACK + 1, "LEDGER");
    CScreenStore& screen = Open();
    const auto before = Totals(*screen.GetCurrentStore());

    // The store's rows: the axe, then the arrows by the piece.
    screen.SelectStoreItem(0, 1);
    screen.SetStoreItemCount(0, 9);
    CScreenStoreItem row;
    screen.GetStoreItem(0, row);
    EXPECT_EQ(row.m_nCount, 2) << "no more than the stock";
    EXPECT_EQ(screen.GetStoreCost(), 200);
    screen.SelectStoreItem(0, 0);
    screen.GetStoreItem(0, row);
    EXPECT_EQ(row.m_nCount, 1);
    EXPECT_EQ(row.m_nValue, 100);

    screen.SelectStoreItem(0, 1);
    screen.OnBuyItemButtonClick();
    EXPECT_EQ(Game().m_party.gold, 400u);

    // Three arrows of the ten; the ledger the party must keep is listed, but not sold even when chosen.
    screen.GetGroupItem(1, row);
    EXPECT_EQ(row.m_bEnabled, 0) << "the ledger";
    screen.SelectGroupItem(1, 1);
    EXPECT_FALSE(screen.IsSellItemButtonClickable()) << "with only the ledger chosen";
    screen.SelectGroupItem(0, 1);
    screen.SetGroupItemCount(0, 3);
    screen.OnSellItemButtonClick();
    EXPECT_EQ(m_member->m_equipment.GetItem(PACK)->GetUsageCount(0), 7);
    ASSERT_NE(m_member->m_equipment.GetItem(PACK + 1), nullptr);
    EXPECT_EQ(m_member->m_equipment.GetItem(PACK + 1)->GetResRef(), CResRef("LEDGER"));
    EXPECT_EQ(Game().m_party.gold, 403u);

    auto after = Totals(*screen.GetCurrentStore());
    EXPECT_EQ(after, before);
}

TEST_F(StoreScreen, UnitsOfAStackBoughtTogetherMakeOneStack) {
    Serve(Shop());
    CScreenStore& screen = Open();
    screen.SelectStoreItem(1, 1);
    screen.SetStoreItemCount(1, 5);
    ASSERT_TRUE(screen.IsBuyItemButtonClickable());
    screen.OnBuyItemButtonClick();
    ASSERT_TRUE(m_member->m_equipment.GetItem(PACK));
    EXPECT_EQ(m_member->m_equipment.GetItem(PACK)->GetUsageCount(0), 5);
    EXPECT_FALSE(m_member->m_equipment.GetItem(PACK + 1));
    EXPECT_EQ(Game().m_party.gold, 490u);
}

// The host keeps its own copy of the store for the other players, and each piece that changes hands is a message to
// them and a change to that copy: three arrows sold off a stack are three single arrows there, and 999 shots bought in
// one click are 999 pieces gone from it.
TEST_F(StoreScreen, TheHostsCopyOfTheStoreFollowsEveryPieceThatChangesHands) {
    Define("SHOT", {.type = ITEM_BULLET, .price = 1, .maxStack = 999});
    StoreData shop = Shop();
    shop.items.push_back(Stock("SHOT", 1000));
    Serve(shop);
    Give(PACK, "ARROW", 10);
    Game().m_party.gold = 5000;
    OpenSession(true);
    m_member->m_nOwnerPlayerId = LocalPlayerId();
    CScreenStore& screen = Open();
    ASSERT_TRUE(screen.IsStoreStarted());
    const CStore* held = Game().GetServerStore("SHOP");
    ASSERT_NE(held, nullptr);

    screen.SelectGroupItem(0, 1);
    screen.SetGroupItemCount(0, 3);
    screen.OnSellItemButtonClick();
    EXPECT_EQ(m_member->m_equipment.GetItem(PACK)->GetUsageCount(0), 7);
    EXPECT_EQ(held->GetItemNumInStock(held->GetItemIndex("ARROW")), 8u);
    EXPECT_EQ(Totals(*held), Totals(*screen.GetCurrentStore()));

    int32_t shots = -1;
    CScreenStoreItem row;
    for (int32_t index = 0; screen.GetStoreItem(index, row), row.m_pItem; ++index)
        if (row.m_pItem->GetResRef() == CResRef("SHOT")) shots = index;
    ASSERT_GE(shots, 0);
    screen.SelectStoreItem(shots, 1);
    screen.SetStoreItemCount(shots, 999);
    ASSERT_TRUE(screen.IsBuyItemButtonClickable());
    screen.OnBuyItemButtonClick();
    const CItem* bought = m_member->m_equipment.GetItem(PACK + 1);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->GetUsageCount(0), 999);
    EXPECT_EQ(held->GetItemNumInStock(held->GetItemIndex("SHOT")), 1u);
    EXPECT_EQ(Totals(*held), Totals(*screen.GetCurrentStore()));
}

// The rows that the panel shows follow what another player's trade takes from the stock or adds to it.
TEST_F(StoreScreen, ThePanelShowsTheStockThatAnotherPlayersTradeLeaves) {
    Serve(Shop());
    OpenSession(true);
    m_member->m_nOwnerPlayerId = LocalPlayerId();
    CScreenStore& screen = Open();
    ASSERT_TRUE(screen.IsStoreStarted());
    const auto shownAxes = [] {
        LuaRun("shown = -1 for _, row in ipairs(store.storeItems) do "
               "if row.item and row.item.res:upper() == 'AXE' then shown = row.count end end");
        return LuaGetGlobal<int>("shown");
    };
    ASSERT_EQ(shownAxes(), 2);
    CMessageStoreRemoveItem("SHOP", "AXE", 0, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_EQ(shownAxes(), 1);
    CMessageStoreAddItem("SHOP", {"AXE", 0, {1}, CItem::FLAG_IDENTIFIED}, 0, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_EQ(shownAxes(), 2);
}

// In a session a member of another player's may be healed at the counter, but this player may not buy, sell, have
// things told or steal for it.
TEST_F(StoreScreen, AnotherPlayersMemberIsHealedButNotTradedFor) {
    StoreData shop = Shop(H::FLAG_BUYING | H::FLAG_SELLING | H::FLAG_IDENTIFYING | H::FLAG_STEALING | H::FLAG_CURES);
    shop.cures = {{"SPPR103", 25}};
    Serve(shop);
    Define("RING", {.type = ITEM_RING, .price = 100, .lore = 10});
    Give(PACK, "ARROW", 10);
    Give(PACK + 1, "RING", 0, 0);
    m_member->SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, 4, 0, 1, 0, m_member->GetId()));
    m_member->m_liveTypeAI = m_member->GetAIType();
    CScreenStore& screen = Open();
    OpenSession(true);
    m_member->m_nOwnerPlayerId = 2;
    screen.UpdateBuySellPanel();
    const auto before = Totals(*screen.GetCurrentStore());

    screen.SelectStoreItem(0, 1);
    screen.OnBuyItemButtonClick();
    screen.OnStealItemButtonClick();
    screen.SelectStoreItem(0, 0);
    screen.SelectGroupItem(0, 1);
    screen.OnSellItemButtonClick();
    screen.UpdateIdentifyPanel();
    screen.SelectIdentifyItem(1, 1);
    screen.OnIdentifyItemButtonClick();
    EXPECT_EQ(Totals(*screen.GetCurrentStore()), before);
    EXPECT_FALSE(m_member->m_equipment.GetItem(PACK + 1)->IsIdentified());
    EXPECT_TRUE(screen.IsStoreStarted()) << "no theft was tried";
    EXPECT_EQ(Game().m_party.gold, 500u);

    screen.UpdateBuySpellPanel();
    screen.SelectSpellItem(0, 1);
    ASSERT_TRUE(screen.IsBuySpellButtonClickable());
    screen.OnBuySpellButtonClick();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.gold, 475u);
}

TEST_F(StoreScreen, OpeningAnotherStoreKeepsTheTradesOfTheFirst) {
    Serve(Shop());
    Serve(Shop(), "OTHER");
    CScreenStore& screen = Open();
    screen.SelectStoreItem(0, 1);
    screen.OnBuyItemButtonClick();
    Open("OTHER");
    EXPECT_EQ(CStore("SHOP").GetItemNumInStock(0), 1u);
    EXPECT_TRUE(m_member->m_equipment.GetItem(PACK));
}

TEST_F(StoreScreen, ABagInTheStoreSellsWhatItHoldsAndItsRowsGoWithIt) {
    Serve(Shop());
    Serve({.header = {.type = H::TYPE_CONTAINER, .flags = H::FLAG_BUYING | H::FLAG_SELLING},
           .items = {Stock("ARROW", 4)},
           .boughtTypes = {ITEM_ARROW}},
          "BAG");
    Give(PACK, "BAG");
    CScreenStore& screen = Open();
    screen.OpenBag("BAG");
    ASSERT_EQ(screen.GetGroupItem(0, *std::make_unique<CScreenStoreItem>()), 4);
    screen.SelectGroupItem(0, 1);
    screen.SetGroupItemCount(0, 4);
    ASSERT_TRUE(screen.IsSellItemButtonClickable());
    screen.OnSellItemButtonClick();
    screen.OnCloseBagButtonClick();
    EXPECT_EQ(CStore("BAG").GetNumItems(), 0);
    EXPECT_EQ(Game().m_party.gold, 504u);
    WorldScreen().StopStore();
    EXPECT_EQ(CStore("SHOP").GetItemNumInStock(1), 9u);
}

TEST_F(StoreScreen, AFailedTheftShutsTheStoreForGood) {
    Serve({.header = {.flags = H::FLAG_BUYING | H::FLAG_STEALING, .sellMarkup = 100, .stealDifficulty = 100},
           .items = {Stock("AXE", 2)},
           .boughtTypes = {ITEM_AXE}});
    m_member->SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, 4, 0, 1, 0, m_member->GetId()));
    m_member->m_liveTypeAI = m_member->GetAIType();
    CScreenStore& screen = Open();
    ASSERT_TRUE(screen.IsThiefSelected());
    screen.SelectStoreItem(0, 1);
    ASSERT_TRUE(screen.IsStealItemButtonClickable());
    screen.OnStealItemButtonClick();
    EXPECT_FALSE(screen.IsStoreStarted());
    EXPECT_EQ(CStore("SHOP").GetHeader().flags, 0u);
    EXPECT_EQ(CStore("SHOP").GetItemNumInStock(0), 2u);
    EXPECT_FALSE(m_member->m_equipment.GetItem(PACK));
}

TEST_F(StoreScreen, DonationsTakeOnlyWhatThePartyHasAndRoomsOnlyThoseOnOffer) {
    Serve({.header = {.type = H::TYPE_TEMPLE, .roomFlags = 0x1, .roomPrices = {5}}});
    CScreenStore& screen = Open();
    for (const char* amount : {"-50", "0", "501", "abc"}) {
        LuaSetGlobal("storeDonateAmountEdit", amount);
        EXPECT_FALSE(screen.IsDonateButtonClickable()) << amount;
        screen.OnDonateButtonClick();
        EXPECT_EQ(Game().m_party.gold, 500u) << amount;
    }
    LuaSetGlobal("storeDonateAmountEdit", "100");
    screen.OnDonateButtonClick();
    EXPECT_EQ(Game().m_party.gold, 400u);
    EXPECT_EQ(LuaGetGlobal<int>("store.hasDonated"), 1);

    screen.SetRoomType(CScreenStore::ROOMTYPE_ROYAL);
    EXPECT_EQ(screen.GetRoomType(), CScreenStore::ROOMTYPE_NONE);
    screen.SetRoomType(7);
    EXPECT_EQ(screen.GetRoomType(), CScreenStore::ROOMTYPE_NONE);
    screen.SetRoomType(CScreenStore::ROOMTYPE_PEASANT);
    EXPECT_EQ(screen.GetRoomCost(), 5);
}

TEST_F(StoreScreen, IdentifyingWantsGoldForEverySelectedItem) {
    Serve(Shop(H::FLAG_IDENTIFYING));
    Define("RING", {.type = ITEM_RING, .price = 100, .lore = 10});
    for (int16_t slot = PACK; slot < PACK + 3; ++slot) Give(slot, "RING", 0, 0);
    CScreenStore& screen = Open();
    Game().m_party.gold = 80;
    screen.UpdateIdentifyPanel();
    for (int row = 0; row < 3; ++row) screen.SelectIdentifyItem(row, 1);
    screen.OnIdentifyItemButtonClick();
    EXPECT_EQ(Popups(), 1);
    EXPECT_FALSE(m_member->m_equipment.GetItem(PACK)->IsIdentified());

    screen.SelectIdentifyItem(2, 0);
    screen.OnIdentifyItemButtonClick();
    EXPECT_TRUE(m_member->m_equipment.GetItem(PACK)->IsIdentified());
    EXPECT_FALSE(m_member->m_equipment.GetItem(PACK + 2)->IsIdentified());
    EXPECT_EQ(Game().m_party.gold, 20u);
}

// A key's first binding decides: one that means nothing here keeps a later portrait binding of the same key from
// acting.
TEST_F(StoreScreen, OnlyAKeysFirstBindingActsAndAPortraitOneSelectsTheMember) {
    constexpr int BINDING_INVENTORY = 0;
    constexpr int BINDING_SECOND_PORTRAIT = 176;
    PlaceMember(1);
    Serve(Shop());
    CScreenStore& store = Open();
    KeyMap& keys = Game().m_keyMap;
    keys.keys[BINDING_INVENTORY] = SDLK_F9;
    keys.keys[BINDING_SECOND_PORTRAIT] = SDLK_F9;
    const auto press = [&](int32_t code) {
        store.GetVirtualKeysFlags()[0] = code;
        store.OnKeyDown(1);
        return store.GetSelectedCharacter();
    };
    EXPECT_EQ(press(SDLK_F9), 0);
    keys.keys[BINDING_INVENTORY] = SDLK_F8;
    EXPECT_EQ(press(SDLK_F9), 1);
}

TEST_F(StoreScreen, TheMenusReachTheScreenThroughStoreScreen) {
    Serve(Shop());
    Open();
    ASSERT_TRUE(LuaRun(R"(
        storeScreen:SelectStoreItem(0, true)
        results = {storeScreen:GetStoreCost(), storeScreen:GetPanelButtonEnabled(0),
                   storeScreen:GetMenuName(3) == nil, storeScreen:GetMenuName(2), storeScreen:IsContainer()})"));
    EXPECT_TRUE(LuaRun("assert(results[1] == 100)"));
    EXPECT_TRUE(LuaRun("assert(type(results[2]) == 'number' and results[2] == 1)"));
    EXPECT_TRUE(LuaRun("assert(results[3] and results[4] == 'STORE_BUYSELL' and results[5] == false)"));
}

}  // namespace

TEST_F(StoreScreen, EachHealingSpellIsOfferedToWhomItCanHelpInEachMode) {
    struct Case {
        const char* spell;
        int32_t mode;
        int32_t missing;  // of 30 hit points; all of them for the dead
        uint32_t state;
        bool usable;
    };
    constexpr int32_t CAMPAIGN = ENGINE_MODE_CAMPAIGN;
    const Case cases[] = {
        {"SPPR102", CAMPAIGN, 1, 0, true},    {"SPPR102", CAMPAIGN, 0, 0, false},
        {"SPPR102", 0, 0, 0, true},           {"SPPR103", 0, 0, 0, false},
        {"SPPR103", 0, 1, 0, true},           {"SPPR103", CAMPAIGN, 0, 0, true},
        {"SPPR202", CAMPAIGN, 8, 0, false},   {"SPPR202", CAMPAIGN, 9, 0, true},
        {"SPPR401", CAMPAIGN, 11, 0, false},  {"SPPR401", CAMPAIGN, 12, 0, true},
        {"SPPR401", 0, 8, 0, false},          {"SPPR401", 0, 9, 0, true},
        {"SPPR501", CAMPAIGN, 17, 0, false},  {"SPPR501", CAMPAIGN, 18, 0, true},
        {"SPPR501", 0, 0, 0, true},           {"SPPR502", CAMPAIGN, 30, STATE_DEAD, true},
        {"SPPR502", CAMPAIGN, 29, 0, false},  {"SPPR502", 0, 17, 0, false},
        {"SPPR502", 0, 18, 0, true},          {"SPPR607", 0, 27, 0, false},
        {"SPPR607", 0, 28, 0, true},          {"SPPR607", 0, 0, 0x4000, true},
        {"SPPR607", CAMPAIGN, 0, 0, true},    {"SPPR212", 0, 0, 0x4000, true},
        {"SPPR212", 0, 0, 0x4800, false},     {"SPPR212", 0, 0, 0, false},
        {"SPPR212", CAMPAIGN, 0, 0, true},    {"SPPR504", 0, 0, 0, false},
        {"SPPR504", 0, 30, STATE_DEAD, true}, {"SPPR712", 0, 30, STATE_DEAD, true},
        {"SPPR504", CAMPAIGN, 0, 0, true},    {"SPPR713", 0, 0, 0, false},
        {"SPPR713", 0, 1, 0, true},           {"SPPR713", 0, 0, 0x2, true},
        {"SPPR999", 0, 0, 0, true},           {"SPPR999", CAMPAIGN, 30, STATE_DEAD, false},
    };
    Serve(Shop(H::FLAG_CURES));
    CScreenStore& screen = Open();
    m_member->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 30);
    for (const Case& c : cases) {
        const ScopedEngineMode mode(c.mode);
        m_member->m_baseStats.m_hitPoints = static_cast<int16_t>(30 - c.missing);
        m_member->m_derivedStats.m_generalState = c.state;
        EXPECT_EQ(screen.CheckSpellUsable(0, c.spell), c.usable) << c.spell << " mode " << c.mode << " " << c.missing;
    }
    EXPECT_FALSE(screen.CheckSpellUsable(0, ""));
}

TEST_F(StoreScreen, AThiefWhoCannotMissTakesOneUnitOfARowMarkedStolen) {
    Serve({.header = {.flags = H::FLAG_BUYING | H::FLAG_STEALING, .sellMarkup = 100},
           .items = {Stock("AXE", 3)},
           .boughtTypes = {ITEM_AXE}});
    m_member->SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, 4, 0, 1, 0, m_member->GetId()));
    m_member->m_liveTypeAI = m_member->GetAIType();
    CScreenStore& screen = Open();
    m_member->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PICKPOCKET, 100);
    screen.SelectStoreItem(0, 1);
    screen.SetStoreItemCount(0, 2);
    ASSERT_TRUE(screen.IsStealItemButtonClickable());
    screen.OnStealItemButtonClick();
    ASSERT_TRUE(screen.IsStoreStarted()) << "a skill of 100 against no difficulty never fails";
    EXPECT_EQ(screen.GetCurrentStore()->GetItemNumInStock(0), 2u) << "one unit, whatever the row's count";
    const CItem* stolen = m_member->m_equipment.GetItem(PACK);
    ASSERT_TRUE(stolen);
    EXPECT_EQ(stolen->GetResRef(), CResRef("AXE"));
    EXPECT_NE(stolen->m_dwFlags & CScreenStore::ITEM_FLAG_STOLEN, 0u);
    EXPECT_FALSE(m_member->m_equipment.GetItem(PACK + 1));
    EXPECT_EQ(Game().m_party.gold, 500u);
}
