#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "net/transport/network.h"
#include "support/environment.h"
#include "support/game/session.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "writers/item_writers.h"

namespace {

class StoreCache : public testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        Messages().AsynchronousUpdate();  // what the start has posted
        dimmServiceFromMemory("GEM", RES_ITM, WriteItem({.type = ITEM_GEM, .price = 10}));
        dimmServiceFromMemory("AXE", RES_ITM, WriteItem({.type = ITEM_AXE, .price = 100}));
        dimmServiceFromMemory(
            "WAND", RES_ITM,
            WriteItem({.type = ITEM_WAND}, {{{.attackType = Item_ability_st::ATTACK_MAGICAL, .maxCharges = 10}}}));
    }
    void TearDown() override { Network().m_bSessionOpen = false; }

    static void Serve(const CResRef& name, const StoreData& data = {}) {
        dimmServiceFromMemory(name, RES_STO, WriteStore(data));
    }
    static StoreData Bag(uint16_t capacity = 0) {
        return {.header = {.type = StoreHeader::TYPE_CONTAINER, .capacity = capacity}};
    }
    // As it is written now, which is what the next to open it gets.
    static int32_t Stored(const CResRef& store, const CResRef& item) {
        const CStore stored(store);
        const int32_t index = stored.GetItemIndex(item);
        return index == CStore::NO_ITEM ? 0 : static_cast<int32_t>(stored.GetItemNumInStock(index));
    }
    static int32_t Held(const CResRef& store, const CResRef& item) {
        const CStore* held = Game().GetServerStore(store);
        const int32_t index = held ? held->GetItemIndex(item) : CStore::NO_ITEM;
        return index == CStore::NO_ITEM ? 0 : static_cast<int32_t>(held->GetItemNumInStock(index));
    }
    static void FillTheCache() {
        for (int n = 0; n < CZorGame::MAX_SERVER_STORES; ++n) {
            const CResRef name(FormatString("SHOP%d", n).View());
            Serve(name);
            EXPECT_TRUE(Game().DemandServerStore(name, false)) << n;
        }
    }

    TestGame m_game;
};

TEST_F(StoreCache, HoldsTwelveStoresAndSaysSoWhenItIsFull) {
    FillTheCache();
    Serve("LAST");
    {
        const LogCapture log;
        EXPECT_FALSE(Game().DemandServerStore("LAST", false));
        EXPECT_TRUE(log.Contains("LAST"));
    }
    EXPECT_EQ(Game().GetServerStore("LAST"), nullptr);
    Game().ReleaseServerStore("SHOP3");
    EXPECT_EQ(Game().GetServerStore("SHOP3"), nullptr);
    EXPECT_TRUE(Game().DemandServerStore("LAST", false));
    EXPECT_NE(Game().GetServerStore("LAST"), nullptr);
}

TEST_F(StoreCache, TheHeldCopyIsWrittenBackOnAskingAndByTheLastRelease) {
    Serve("SHOP");
    Game().DemandServerStore("SHOP", false);
    Game().DemandServerStore("SHOP", false);
    Game().GetServerStore("SHOP")->AddItem(CItem("AXE"));
    Game().ReleaseServerStore("SHOP");
    EXPECT_EQ(Stored("SHOP", "AXE"), 0) << "one still has it open";

    Game().DemandServerStore("SHOP", true);
    EXPECT_EQ(Stored("SHOP", "AXE"), 1);
    Game().GetServerStore("SHOP")->AddItem(CItem("AXE"));
    Game().ReleaseServerStore("SHOP");
    Game().ReleaseServerStore("SHOP");
    EXPECT_EQ(Game().GetServerStore("SHOP"), nullptr);
    EXPECT_EQ(Stored("SHOP", "AXE"), 2);
}

TEST_F(StoreCache, WithoutASessionABagChangesAsItIsStoredAndNothingIsSent) {
    Serve("BAG", Bag());
    CZorGame& game = Game();
    for (int n = 0; n < 3; ++n) EXPECT_EQ(game.AddItemToStore("BAG", CItem("GEM")), 1);
    EXPECT_EQ(game.AddItemToStore("BAG", CItem("WAND", 5)), 1);
    EXPECT_EQ(game.AddItemToStore("BAG", CItem()), 0);
    EXPECT_EQ(game.FindItemInStore("BAG", "GEM", 0), 3);

    EXPECT_EQ(game.TakeItemFromStore("BAG", "GEM", 2), 2);
    EXPECT_EQ(game.FindItemInStore("BAG", "GEM", 0), 1);
    EXPECT_EQ(game.TakeItemFromStore("BAG", "GEM", 5), 1);
    EXPECT_EQ(game.FindItemInStore("BAG", "GEM", 0), 0);
    EXPECT_EQ(game.TakeItemFromStore("BAG", "GEM", 5), 0);

    EXPECT_TRUE(game.DrainItemInStore("BAG", "WAND", 2, 0));
    EXPECT_FALSE(game.DrainItemInStore("BAG", "WAND", 2, 3)) << "no such ability";
    EXPECT_FALSE(game.DrainItemInStore("BAG", "AXE", 2, 0));
    const std::unique_ptr<CItem> wand = game.GetItemFromStore("BAG", "WAND");
    ASSERT_TRUE(wand);
    EXPECT_EQ(wand->GetUsageCount(0), 3);
    EXPECT_FALSE(game.GetItemFromStore("BAG", "WAND"));

    game.AddItemToStore("BAG", CItem("AXE"));
    EXPECT_EQ(game.ReplaceItemInStore("BAG", "AXE", "GEM"), 1);
    EXPECT_EQ(game.ReplaceItemInStore("BAG", "AXE", "GEM"), 0);
    EXPECT_EQ(Stored("BAG", "GEM"), 1);
    EXPECT_EQ(Stored("BAG", "AXE"), 0);
    EXPECT_EQ(Messages().GetCount(), 0u);
}

TEST_F(StoreCache, AScriptSetsAnItemWithItsChargesOrWithoutEnd) {
    Serve("BAG", Bag());
    Serve("SHOP");
    CZorGame& game = Game();
    game.SetItemToStore("BAG", "WAND", 4, CItem::FLAG_IDENTIFIED);
    const std::unique_ptr<CItem> wand = game.GetItemFromStore("BAG", "WAND");
    ASSERT_TRUE(wand);
    EXPECT_EQ(wand->GetUsageCount(0), 4);
    EXPECT_TRUE(wand->IsIdentified());

    game.SetItemToStore("SHOP", "GEM", 0, 0);
    EXPECT_EQ(game.TakeItemFromStore("SHOP", "GEM", 7), 7);
    EXPECT_EQ(game.TakeItemFromStore("SHOP", "GEM", 7), 7) << "there is no end to it";
    game.SetItemToStore("SHOP", "NOFILE", 1, 0);
    EXPECT_EQ(CStore("SHOP").GetItemIndex("NOFILE"), CStore::NO_ITEM);
    EXPECT_EQ(Messages().GetCount(), 0u);
}

TEST_F(StoreCache, AFullBagTakesNoMore) {
    Serve("POUCH", Bag(2));
    EXPECT_EQ(Game().AddItemToStore("POUCH", CItem("GEM")), 1);
    EXPECT_EQ(Game().AddItemToStore("POUCH", CItem("AXE")), 1);
    EXPECT_EQ(Game().AddItemToStore("POUCH", CItem("GEM")), 0);
    EXPECT_EQ(Game().FindItemInStore("POUCH", "GEM", 0), 1);
}

TEST_F(StoreCache, TheHostChangesItsHeldCopyOrWithNoRoomTheStoredOne) {
    PretendSession(0);
    Serve("BAG", Bag());
    Game().DemandServerStore("BAG", false);  // another player has it open
    EXPECT_EQ(Game().AddItemToStore("BAG", CItem("GEM")), 1);
    EXPECT_EQ(Held("BAG", "GEM"), 1);
    EXPECT_EQ(Stored("BAG", "GEM"), 0);
    Game().ReleaseServerStore("BAG");
    EXPECT_EQ(Stored("BAG", "GEM"), 1);

    FillTheCache();
    Serve("SPARE", Bag());
    EXPECT_EQ(Game().AddItemToStore("SPARE", CItem("GEM")), 1);
    EXPECT_EQ(Stored("SPARE", "GEM"), 1);
    EXPECT_EQ(Game().GetServerStore("SPARE"), nullptr);
}

TEST_F(StoreCache, AClientChangesItsOwnCopyAndForgetsIt) {
    PretendSession(1);
    Serve("BAG", Bag());
    EXPECT_EQ(Game().AddItemToStore("BAG", CItem("GEM")), 1);
    EXPECT_FALSE(CStore("BAG").IsLocalCopy()) << "the next to open it asks the host";
}

}  // namespace
