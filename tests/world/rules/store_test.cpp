#include "world/rules/store.h"

#include "items_fixture.h"
#include "support/damage.h"
#include "support/environment.h"

namespace {

CStoreFileItem Entry(const CResRef& item, uint32_t stock, uint16_t count = 1) { return {{item, 0, {count}}, stock}; }

StoreData Shop(std::vector<CStoreFileItem> items = {}) {
    return {.header = {.sellMarkup = 150, .buyMarkup = 50, .depreciation = 12, .lore = 10},
            .items = std::move(items),
            .boughtTypes = {ITEM_AXE, ITEM_BAG},
            .drinks = {{.name = 4, .price = 5, .rumorChance = 6}},
            .cures = {{"HEAL", 7}}};
}

StoreData Bag() { return {.header = {.type = StoreHeader::TYPE_CONTAINER}, .boughtTypes = {ITEM_AXE, ITEM_BAG}}; }

class StoreTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        Define("AXE", {.type = ITEM_AXE, .price = 100});
        Define("POTION", {.type = ITEM_POTION, .price = 10, .maxStack = 5});
        Define("ARROW", {.type = ITEM_ARROW, .maxStack = 20});
        Define("WAND", {.type = ITEM_WAND, .price = 1000, .lore = 10},
               {Charged(10), Charged(10, Item_ability_st::FLAG_RECHARGES)});
    }

    static CStore Open(const StoreData& data, const CResRef& name = "SHOP") {
        dimmServiceFromMemory(name, RES_STO, WriteStore(data));
        return CStore(name);
    }
};

}  // namespace

TEST_F(StoreTest, SellingOneItemAgainAndAgainLowersItsPriceToTheFloor) {
    Define("GEM", {.type = ITEM_GEM, .price = 100});
    CStore store = Open(Shop());
    for (const uint32_t price : {50, 38, 26, 20, 20}) {
        EXPECT_EQ(store.GetItemSellValue(CItem("AXE")), price);
        EXPECT_EQ(store.GetItemSellValue(CItem("GEM")), 50u);
        EXPECT_EQ(store.AddItem(CItem("AXE")), 0);
        EXPECT_EQ(store.AddItem(CItem("GEM")), 1);
    }
    EXPECT_EQ(store.GetNumItems(), 10);

    store.AddItemExt(CItem("POTION"), CStore::ADD_SET_STOCK | CStore::ADD_UNLIMITED);
    EXPECT_EQ(store.GetItemSellValue(CItem("POTION")), 2u);
    EXPECT_EQ(store.GetNumItems(), INT32_MAX);
}

TEST_F(StoreTest, PricesFollowChargesStacksCharismaAndReputation) {
    SetRuleTable(R::REPUTATION_STORE_MOD, "1 2\nA 200 160", "100");
    SetRuleTable(R::CHARISMA_STORE_MOD, "1 2\nA 0 -10");
    StoreData shop = Shop();
    const CStore store = Open(shop);

    CItem wand("WAND", 5, 0);
    EXPECT_EQ(store.GetItemSellValue(wand), 1u);
    EXPECT_TRUE(store.IsValidSellType(CItem("AXE")));
    EXPECT_FALSE(store.IsValidSellType(wand));
    EXPECT_FALSE(store.IsValidIdentifyType(wand));
    shop.header.flags = StoreHeader::FLAG_IDENTIFIES_ANY_TYPE | StoreHeader::FLAG_IGNORES_REPUTATION;
    EXPECT_TRUE(Open(shop).IsValidIdentifyType(wand));

    wand.m_dwFlags = CItem::FLAG_IDENTIFIED;
    EXPECT_EQ(store.GetItemSellValue(wand), 375u);
    EXPECT_EQ(store.GetItemBuyValue(wand, 0, 0), 375u);
    EXPECT_EQ(store.GetItemBuyValue(CItem("POTION", 4), 2, 2), 90u);
    EXPECT_EQ(Open(shop).GetItemBuyValue(CItem("POTION", 4), 2, 2), 54u);
    EXPECT_EQ(store.GetItemBuyValue(CItem("ARROW", 20), 0, 0), 1u);
    EXPECT_EQ(Open(Bag()).GetItemBuyValue(CItem("ARROW", 20), 0, 0), 0u);
}

TEST_F(StoreTest, StacksAreKeptInPacksAndNoPieceIsLost) {
    CStore store = Open(Shop({Entry("POTION", 2, 5)}));
    CItem item;
    EXPECT_EQ(store.AddItem(CItem("POTION", 3)), 0);
    EXPECT_EQ(store.GetItemNumInStock(0), 13u);
    ASSERT_TRUE(store.GetItem(0, item));
    EXPECT_EQ(item.GetUsageCount(0), 1);

    EXPECT_EQ(store.AddItem(CItem("ARROW", 25)), 1);
    EXPECT_EQ(store.GetItemNumInStock(1), 2u);
    ASSERT_TRUE(store.GetItem(1, item));
    EXPECT_EQ(item.GetUsageCount(0), 20);

    ASSERT_TRUE(store.GetItem(store.AddItem(CItem("WAND", 3, 0)), item));
    EXPECT_EQ(item.GetUsageCount(1), 10) << "a merchant recharges";
}

TEST_F(StoreTest, ABagGivesBackWhatWasPutIn) {
    CStore bag = Open(Bag());
    EXPECT_EQ(bag.AddItem(CItem("WAND", 3, 1)), 0);
    EXPECT_EQ(bag.AddItem(CItem("WAND", 4, 0)), 1);
    EXPECT_EQ(bag.AddItem(CItem("WAND", 3, 1, 0, 0, CItem::FLAG_IDENTIFIED)), 2);
    EXPECT_EQ(bag.AddItem(CItem("WAND", 3, 1)), 0);
    EXPECT_EQ(bag.GetItemIndex("WAND", true), 2);

    CItem item;
    ASSERT_TRUE(bag.GetItem(1, item));
    EXPECT_EQ(std::pair(+item.GetUsageCount(0), +item.GetUsageCount(1)), std::pair(4, 0));

    ASSERT_TRUE(bag.GetItem(bag.AddItem(CItem("WAND", 4, 1)), item));
    EXPECT_EQ(item.GetUsageCount(1), 1) << "a last charge is not lost among spent wands";
    EXPECT_EQ(bag.AddItem(CItem("WAND", 4, 0)), 1);

    Define("SACK", {.type = ITEM_BAG});
    EXPECT_FALSE(bag.IsValidSellType(CItem("SACK")));
}

TEST_F(StoreTest, PerishedGoodsAreReplacedOrThrownAway) {
    Define("TORCH", {.usedUpItem = "AXE"});
    StoreData shop = Shop({Entry("TORCH", 1), Entry("POTION", 1)});
    for (CStoreFileItem& entry : shop.items) entry.m_wear = 255 + 3;
    CStore store = Open(shop);

    CItem item;
    Game().m_worldTime.m_gameTime = 3 * HOUR - 1;
    EXPECT_TRUE(store.GetItem(1, item));
    ++Game().m_worldTime.m_gameTime;
    EXPECT_FALSE(store.GetItem(1, item));
    EXPECT_EQ(store.GetItemIndex("POTION"), CStore::NO_ITEM);
    EXPECT_TRUE(store.GetItem(0, item));
    EXPECT_EQ(item.GetResRef(), "AXE");
    EXPECT_EQ(item.m_nWear, 0);
}

TEST_F(StoreTest, RestocksAndSurvivesWritingAndReading) {
    StoreData shop = Shop({Entry("AXE", 1), Entry("POTION", 1)});
    shop.header.carriedTail[35] = 9;
    shop.items[1].m_restockLevel = 5;
    shop.items[1].m_restockHours = 24;
    shop.items[1].m_restockAmount = 2;
    CStore store = Open(shop);

    Game().m_worldTime.m_gameTime = HOUR;
    store.ReplenishItems();
    EXPECT_TRUE(store.RemoveItem(0, false));
    EXPECT_FALSE(store.RemoveItem(0, false));
    EXPECT_TRUE(store.RemoveItem(1, true));
    store.CompressItems();
    store.Marshal();
    EXPECT_EQ(CStoreFile("SHOP").GetDataSize(), 156u + 88 + 2 * 4 + 20 + 12);
    EXPECT_EQ(CStoreFile("SHOP").GetData()[0x9B], 9);

    for (const auto& [hour, stock] : {std::pair{24u, 0u}, {51, 4}, {72, 4}, {73, 5}}) {
        Game().m_worldTime.m_gameTime = hour * HOUR;
        CStore again("SHOP");
        again.ReplenishItems();
        EXPECT_EQ(again.GetItemId(0), "POTION");
        EXPECT_EQ(again.GetItemNumInStock(0), stock) << hour;
        EXPECT_EQ(again.GetDrink(0)->rumorChance, 6u);
        EXPECT_EQ(again.GetSpell(0)->price, 7u);
        again.Marshal();
    }
}

TEST_F(StoreTest, AStoreThatFailedToLoadIsNotWrittenBack) {
    Open(Shop({Entry("AXE", 1)}));
    CStore::InvalidateStore("SHOP");
    const CStore stale("SHOP");
    EXPECT_EQ(stale.GetNumEntries(), 0);
    stale.Marshal();
    EXPECT_TRUE(AsText(CStoreFile("SHOP").GetData()).starts_with("STOOV1.1"));

    CStore missing("NOWHERE");
    missing.Marshal();
    EXPECT_FALSE(dimmResourceExists("NOWHERE", RES_STO));
    missing.AddItem(CItem("AXE"));
    missing.Marshal();
    EXPECT_EQ(CStore("NOWHERE").GetNumItems(), 1);
}

TEST_F(StoreTest, TheFirstVersionHasShortItems) {
    ByteWriter file;
    file.WriteText("STORV1.0");
    file(Padding{0x34 - 8}, uint32_t{156}, uint32_t{2}, Padding{156 - 0x3C});
    for (const char* name : {"AXE", "WAND"}) file(CCreatureFileItem{name}, uint32_t{3}, uint32_t{0});
    dimmServiceFromMemory("OLD", RES_STO, file.Data());

    CStore store("OLD");
    CItem item;
    uint32_t trigger = 0;
    ASSERT_TRUE(store.GetItem(1, item, &trigger));
    EXPECT_EQ(item.GetResRef(), "WAND");
    EXPECT_EQ(trigger, CStoreFileItem::NO_TRIGGER);
    EXPECT_EQ(store.GetNumItems(), 6);
}

TEST_F(StoreTest, DamagedStoresAreRefusedOrHarmless) {
    Game().m_worldTime.m_gameTime = 100 * HOUR;
    ExpectResourceSurvivesDamage<CResStore>(WriteStore(Shop({Entry("AXE", 2), Entry("POTION", 1)})),
                                            [](CResStore& file) {
                                                CStore store(file.GetResRef());
                                                store.ReplenishItems();
                                                CItem item;
                                                for (int32_t i = 0; i < store.GetNumEntries(); ++i)
                                                    store.GetItem(i, item);
                                                store.GetItemSellValue(item);
                                                store.GetItemBuyValue(item, 9, 9);
                                                store.AddItem(item);
                                                store.CompressItems();
                                            });
}
