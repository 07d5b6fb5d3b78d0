// Items moving between the hand, a member's pack and the ground.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "net/messages/message_handler.h"
#include "support/game/test_items.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "writers/item_writers.h"

namespace {

constexpr int16_t WEAPON = 2;  // and the one after it
constexpr int16_t PACK = 4;    // and the two after it
constexpr int16_t QUIVER = 7;
constexpr int16_t RING = 8;

class Swaps : public ItemObjectsTest {
protected:
    void SetUp() override {
        SetUpSlots(R"(TYPE OFFSET COUNT BUTTON SAVE
                                                     ARMOR  1    0      1     0      0
                                                     FIST   9    1      1     -1     -1
                                                     WEAPON 14   2      2     1      1
                                                     PACK   12   4      3     3      3
                                                     QUIVER 10   7      1     4      4
                                                     RING   7    8      1     5      5)",
                   R"(SLOTS
                                                          MAGE 2)");
        constexpr uint32_t DROPPABLE = ItemHeader::FLAG_MOVABLE;
        Define("ARROW", {.flags = DROPPABLE, .type = ITEM_ARROW, .maxStack = 20});
        Define("SWORD", {.flags = DROPPABLE, .type = ITEM_LONG_SWORD});
        Define(CITEM_RANDOM_GOLD_RESREF, {.flags = DROPPABLE, .maxStack = 50000});
        Define("DOOM", {.flags = DROPPABLE | ItemHeader::FLAG_CURSED, .type = ITEM_RING, .lore = 10});
        Define("BAG", {.flags = DROPPABLE, .type = ITEM_BAG});
        dimmServiceFromMemory("BAG", RES_STO, WriteStore({.header = {.type = StoreHeader::TYPE_CONTAINER}}));
    }

    // Every unit of each item, wherever it is, and the gold in the purse and in coins.
    std::map<std::string, int> Totals(const CGameSprite& member, int32_t pile, const CItem* hand) const {
        std::map<std::string, int> totals;
        const auto add = [&](const CItem* item) {
            if (!item) return;
            const int units = item->IsStackable() ? item->GetUsageCount(0) : 1;
            totals[item->GetResRef() == CITEM_RANDOM_GOLD_RESREF ? "gold" : std::string(item->GetResRef().View())] +=
                units;
        };
        for (const auto& item : FindObject<CGameContainer>(pile)->GetSlots()) add(item.get());
        for (const auto& item : member.m_equipment.m_items) add(item.get());
        add(hand);
        // And what the bag holds, wherever the bag is.
        const CStore bag("BAG");
        for (int32_t entry = 0; entry < bag.GetNumEntries(); ++entry) {
            const CStoreFileItem& stocked = *bag.GetPointerToItem(entry);
            const int pack = CItem(stocked.m_itemId).IsStackable() ? static_cast<int>(stocked.GetPackSize()) : 1;
            totals[std::string(stocked.m_itemId.View())] += static_cast<int>(stocked.m_stock) * pack;
        }
        totals["gold"] += static_cast<int>(Game().m_party.gold);
        return totals;
    }
};

TEST_F(Swaps, ItemsAndGoldAreConservedThroughSwapsStacksAndAFullPack) {
    CZorGame& game = Game();
    CGameSprite& member = PlaceMember(0);
    const int32_t pile = game.GetGroundPile(member.GetId());
    ASSERT_NE(FindObject<CGameContainer>(pile), nullptr);
    auto* ground = FindObject<CGameContainer>(pile);
    ground->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>("ARROW", 15));
    ground->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>("SWORD"));
    ground->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>(CITEM_RANDOM_GOLD_RESREF, 30));
    ground->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>("SWORD"));
    member.m_equipment.m_items[PACK] = std::make_unique<CItem>("ARROW", 10);
    game.m_party.gold = 5;

    std::unique_ptr<CItem> hand;
    uint32_t reason = 0;
    const auto inHand = [&] {
        if (!hand) return std::string();
        return std::string(hand->GetResRef().View()) + " " +
               std::to_string(hand->IsStackable() ? hand->GetUsageCount(0) : 1);
    };
    // Coins that are picked up go into the purse.
    const auto takeGold = [&] {
        if (!game.SwapItemGround(pile, 2, hand, reason) || hand->GetResRef() != CITEM_RANDOM_GOLD_RESREF) return false;
        game.AddPartyGold(hand->GetUsageCount(0));
        game.AddDisposableItem(std::move(hand));
        Messages().AsynchronousUpdate();
        return true;
    };
    struct Step {
        const char* what;
        std::function<bool()> swap;
        bool moved;
        std::string handAfter;
    };
    const Step steps[] = {
        {"part of a stack from the ground", [&] { return game.SwapItemGround(pile, 0, hand, reason, 4); }, true,
         "ARROW 4"},
        {"onto the pack's stack", [&] { return game.SwapItemPersonalInventory(0, hand, PACK, reason); }, true, ""},
        {"the rest of the stack", [&] { return game.SwapItemGround(pile, 0, hand, reason); }, true, "ARROW 11"},
        {"onto a stack with room for part", [&] { return game.SwapItemPersonalInventory(0, hand, PACK, reason); }, true,
         "ARROW 5"},
        {"into a free pack slot",
         [&] { return game.SwapItemPersonalInventory(0, hand, CGameContainer::NEW_SLOT, reason); }, true, ""},
        {"the sword from the ground", [&] { return game.SwapItemGround(pile, 1, hand, reason); }, true, "SWORD 1"},
        {"exchanged for the full stack", [&] { return game.SwapItemPersonalInventory(0, hand, PACK, reason); }, true,
         "ARROW 20"},
        {"into the last free slot",
         [&] { return game.SwapItemPersonalInventory(0, hand, CGameContainer::NEW_SLOT, reason); }, true, ""},
        {"out of the pack again", [&] { return game.SwapItemPersonalInventory(0, hand, PACK + 2, reason); }, true,
         "ARROW 20"},
        {"back into it", [&] { return game.SwapItemPersonalInventory(0, hand, PACK + 2, reason); }, true, ""},
        {"an empty slot gives nothing", [&] { return game.SwapItemGround(pile, 0, hand, reason); }, false, ""},
        {"the gold", takeGold, true, ""},
        {"the second sword", [&] { return game.SwapItemGround(pile, 3, hand, reason); }, true, "SWORD 1"},
        {"into a full pack", [&] { return game.SwapItemPersonalInventory(0, hand, CGameContainer::NEW_SLOT, reason); },
         false, "SWORD 1"},
    };
    for (const Step& step : steps) {
        const auto before = Totals(member, pile, hand.get());
        EXPECT_EQ(step.swap(), step.moved) << step.what;
        EXPECT_EQ(inHand(), step.handAfter) << step.what;
        EXPECT_EQ(Totals(member, pile, hand.get()), before) << step.what;
    }
    // The sword that found no room goes to the ground at the member's feet.
    EXPECT_EQ(reason, 0xF00000u + 59) << "the full pack says so";
    const auto before = Totals(member, pile, hand.get());
    game.PanicRescueItem(std::move(hand), member.GetId());
    EXPECT_EQ(Totals(member, pile, nullptr), before);
    EXPECT_EQ(game.m_party.gold, 35u);
}

TEST_F(Swaps, GoldTakenFromTheGroundEndsInThePurse) {
    CZorGame& game = Game();
    CGameSprite& member = PlaceMember(0);
    const int32_t pile = game.GetGroundPile(member.GetId());
    FindObject<CGameContainer>(pile)->SetItem(CGameContainer::NEW_SLOT,
                                              std::make_unique<CItem>(CITEM_RANDOM_GOLD_RESREF, 30));
    game.m_party.gold = 5;
    std::unique_ptr<CItem> hand;
    uint32_t reason = 0;
    ASSERT_TRUE(game.SwapItemGround(pile, 0, hand, reason));
    game.AddPartyGold(hand->GetUsageCount(0));
    game.AddDisposableItem(std::move(hand));
    Messages().AsynchronousUpdate();
    EXPECT_EQ(game.m_party.gold, 35u);
    EXPECT_EQ(Totals(member, pile, nullptr).at("gold"), 35);
}

TEST_F(Swaps, ItemsAreConservedThroughEquipmentAndBags) {
    CZorGame& game = Game();
    CGameSprite& member = PlaceMember(0);
    const int32_t pile = game.GetGroundPile(member.GetId());
    auto* ground = FindObject<CGameContainer>(pile);
    ground->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>("SWORD"));
    ground->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>("DOOM"));
    ground->SetItem(CGameContainer::NEW_SLOT, std::make_unique<CItem>("BAG"));
    member.m_equipment.m_items[PACK] = std::make_unique<CItem>("ARROW", 10);

    std::unique_ptr<CItem> hand;
    uint32_t reason = CZorGame::STRREF_NO_REASON;
    const auto inHand = [&] {
        if (!hand) return std::string();
        return std::string(hand->GetResRef().View()) + " " +
               std::to_string(hand->IsStackable() ? hand->GetUsageCount(0) : 1);
    };
    const auto personal = [&](int16_t slot, uint16_t count = CZorGame::WHOLE_STACK) {
        return [&, slot, count] { return game.SwapItemPersonal(0, slot, hand, reason, count); };
    };
    // A bag in the pack holds what is put in it, and gives it back.
    const auto bagSlot = [&] { return member.FindItemPersonal("BAG"); };
    const auto intoBag = [&] {
        if (!member.AddItemBags(*hand, bagSlot())) return false;
        game.AddDisposableItem(std::move(hand));
        return true;
    };
    const auto outOfBag = [&] {
        const uint16_t taken = member.TakeItemBags("ARROW", 6, bagSlot());
        if (taken != 0) hand = std::make_unique<CItem>("ARROW", taken);
        return taken != 0;
    };
    struct Step {
        const char* what;
        std::function<bool()> swap;
        bool moved;
        std::string handAfter;
    };
    const Step steps[] = {
        {"part of the pack's stack", [&] { return game.SwapItemPersonalInventory(0, hand, PACK, reason, 6); }, true,
         "ARROW 6"},
        {"into the quiver", personal(QUIVER), true, ""},
        {"part of the quiver's stack", personal(QUIVER, 2), true, "ARROW 2"},
        {"onto it again", personal(QUIVER), true, ""},
        {"nothing from a slot without a count", personal(QUIVER, 0), false, ""},
        {"the sword from the ground", [&] { return game.SwapItemGround(pile, 0, hand, reason); }, true, "SWORD 1"},
        {"the quiver takes no sword", personal(QUIVER), false, "SWORD 1"},
        {"into the weapon slot", personal(WEAPON), true, ""},
        {"out of it again", personal(WEAPON), true, "SWORD 1"},
        {"into the second one", personal(WEAPON + 1), true, ""},
        {"the cursed ring", [&] { return game.SwapItemGround(pile, 1, hand, reason); }, true, "DOOM 1"},
        {"onto a finger", personal(RING), true, ""},
        {"where it stays", personal(RING), false, ""},
        {"the bag", [&] { return game.SwapItemGround(pile, 2, hand, reason); }, true, "BAG 1"},
        {"into the pack", [&] { return game.SwapItemPersonalInventory(0, hand, CGameContainer::NEW_SLOT, reason); },
         true, ""},
        {"the quiver's arrows", personal(QUIVER), true, "ARROW 6"},
        {"into the bag", intoBag, true, ""},
        {"out of the bag", outOfBag, true, "ARROW 6"},
        {"onto the pack's arrows", [&] { return game.SwapItemPersonalInventory(0, hand, PACK, reason); }, true, ""},
        {"an empty bag gives nothing", outOfBag, false, ""},
    };
    for (const Step& step : steps) {
        const auto before = Totals(member, pile, hand.get());
        EXPECT_EQ(step.swap(), step.moved) << step.what;
        EXPECT_EQ(inHand(), step.handAfter) << step.what;
        EXPECT_EQ(Totals(member, pile, hand.get()), before) << step.what;
    }
    EXPECT_EQ(reason, 0xF0003Du) << "the cursed ring says why";
    EXPECT_TRUE(member.m_equipment.GetItem(RING)->IsIdentified()) << "and is known for what it is";
    EXPECT_EQ(member.m_equipment.GetItem(PACK)->GetUsageCount(0), 10);
}

TEST_F(Swaps, UnknownHoldersAndSlotsMoveNothing) {
    CZorGame& game = Game();
    CGameSprite& member = PlaceMember(0);
    const int32_t pile = game.GetGroundPile(member.GetId());
    auto hand = std::make_unique<CItem>("SWORD");
    uint32_t reason = 0;
    EXPECT_FALSE(game.SwapItemGround(123456, 0, hand, reason));
    EXPECT_FALSE(game.SwapItemGround(pile, 5, hand, reason)) << "beyond the end of the pile";
    EXPECT_FALSE(game.SwapItemPersonalInventory(3, hand, PACK, reason)) << "an empty portrait";
    EXPECT_FALSE(game.SwapItemPersonalInventory(0, hand, 1, reason)) << "no pack slot";
    EXPECT_FALSE(game.SwapItemPersonalInventory(0, hand, -7, reason));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(game.GetNumGroundSlots(123456), 0);
    EXPECT_EQ(game.GetNumGroundSlots(pile), 0);
}

}  // namespace
