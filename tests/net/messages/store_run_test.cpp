#include "message_fixture.h"
#include "net/messages/store_messages.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "writers/item_writers.h"

namespace {

class StoreRuns : public MessageTest {
protected:
    static constexpr uint32_t UNLIMITED = CStoreFileItem::UNLIMITED;

    static void Serve(const CResRef& name = "SHOP") {
        dimmServiceFromMemory("GEM", RES_ITM, WriteItem({.type = ITEM_GEM, .price = 10}));
        StoreData shop{.header = {.sellMarkup = 150, .buyMarkup = 50}};
        shop.items.push_back({{"AXE", 0, {1}}, 3});
        shop.items.push_back({{"POTION", 0, {1}}, 0, UNLIMITED});
        dimmServiceFromMemory(name, RES_STO, WriteStore(shop));
    }

    static std::string Stock(const CStore& store) {
        std::string stock;
        for (int32_t index = 0; index < store.GetNumEntries(); ++index) {
            const CStoreFileItem& entry = *store.GetPointerToItem(index);
            stock += FormatString("%s %u%s;", entry.m_itemId.GetResRefStr().c_str(), entry.m_stock,
                                  entry.IsUnlimited() ? "+" : "")
                         .View();
        }
        return stock;
    }
    static std::string Stored(const CResRef& name = "SHOP") { return Stock(CStore(name)); }
    static std::string Held(const CResRef& name = "SHOP") { return Stock(*Game().GetServerStore(name)); }
};

TEST_F(StoreRuns, WithoutASessionAMarkupChangeIsWrittenToTheStoreAtTheNextUpdate) {
    Serve();
    PostMessage(CMessageChangeStoreMarkup("SHOP", 170, 30, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(CStore("SHOP").GetHeader().sellMarkup, 150u);
    game.Step();
    EXPECT_EQ(CStore("SHOP").GetHeader().sellMarkup, 170u);
    EXPECT_EQ(CStore("SHOP").GetHeader().buyMarkup, 30u);

    PostAndRun(CMessageChangeStoreMarkup("SHOP", -5, 40, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(CStore("SHOP").GetHeader().sellMarkup, 0u) << "never below nothing";
}

TEST_F(StoreRuns, TheHostChangesTheCopyItHoldsAndElseTheStoredOne) {
    Serve();
    OpenSessionAs(HOST);
    PostAndRun(CMessageStoreDemand("SHOP", NO_OBJECT, NO_OBJECT));
    ASSERT_TRUE(Game().GetServerStore("SHOP"));

    // Those that are only for the others run here as they arrive.
    CMessageStoreRemoveItem("SHOP", "AXE", 0, NO_OBJECT, NO_OBJECT).Run();
    CMessageStoreRemoveItem("SHOP", "POTION", 0, NO_OBJECT, NO_OBJECT).Run();
    CMessageStoreAddItem("SHOP", {"GEM", 0, {1}}, 0, NO_OBJECT, NO_OBJECT).Run();
    CMessageStoreRemoveItem("SHOP", "NOTHING", 1, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_EQ(Held(), "AXE 2;POTION 0+;GEM 1;");
    CMessageStoreRemoveItem("SHOP", "POTION", 1, NO_OBJECT, NO_OBJECT).Run();
    CMessageStoreReplaceItem("SHOP", "GEM", "RUBY", NO_OBJECT, NO_OBJECT).Run();
    EXPECT_EQ(Held(), "AXE 2;RUBY 1;") << "emptied for good, and gone";
    EXPECT_EQ(Stored(), "AXE 3;POTION 0+;");

    PostAndRun(CMessageStoreRelease("SHOP", NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(Game().GetServerStore("SHOP"), nullptr);
    EXPECT_EQ(Stored(), "AXE 2;RUBY 1;");

    // Nobody holds it now, and the change is not lost.
    CMessageStoreRemoveItem("SHOP", "AXE", 1, NO_OBJECT, NO_OBJECT).Run();
    PostAndRun(CMessageChangeStoreMarkup("SHOP", 120, 60, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(Stored(), "RUBY 1;");
    EXPECT_EQ(CStore("SHOP").GetHeader().sellMarkup, 120u);
}

TEST_F(StoreRuns, AClientForgetsItsCopyAndLeavesTheCountingToTheHost) {
    Serve();
    OpenSessionAs(GUEST);
    PostAndRun(CMessageStoreDemand("SHOP", NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(Game().GetServerStore("SHOP"), nullptr);
    CMessageStoreAddItem("SHOP", {"GEM", 0, {1}}, 0, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_FALSE(CStore("SHOP").IsLocalCopy());
}

}  // namespace
