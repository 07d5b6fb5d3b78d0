#include "world/objects/actor.h"
#include "world/objects/item_fixture.h"

namespace {

using ItemPlacement = ItemFixture;

std::unique_ptr<CItem> Sword() { return std::make_unique<CItem>(CResRef("SWORD"), 1); }

TEST_F(ItemPlacement, ACountOfNIsNItemsWhereverTheyGo) {
    struct Case {
        const char* holder;
        bool packFull;
        bool drop;
        uint32_t count;
        bool stored;
        int inPack;
        int onGround;
        bool kept;  // the caller still holds the item itself
    };
    const Case cases[] = {
        {"member", false, false, 3, true, 3, 0, false},
        {"member", false, true, 6, false, 4, 2, false},    // the last two find no room
        {"member", true, false, 1, false, 0, 0, true},     // nothing may fall: the caller keeps it
        {"member", true, true, 1, false, 0, 1, false},     // into the member's pile
        {"stranger", false, false, 2, true, 2, 0, false},  // also when a creature outside the party gets them
        {"stranger", true, true, 5, false, 0, 5, false},
        {"member", false, false, 0, true, 1, 0, false},  // no count still places the item
    };
    for (const Case& row : cases) {
        CGameSprite& holder = std::string(row.holder) == "member" ? Member() : Stranger();
        if (row.packFull) FillPack(holder);
        auto item = Sword();
        EXPECT_EQ(holder.PlaceItem(item, false, row.drop, row.count, false), row.stored) << row.count;
        m_game.Step();  // piles fill by message
        EXPECT_EQ(Carried(holder, "SWORD"), row.inPack) << row.holder << " " << row.count;
        EXPECT_EQ(OnGround(holder, "SWORD"), row.onGround) << row.holder << " " << row.count;
        EXPECT_EQ(item != nullptr, row.kept) << row.holder << " " << row.count;
    }
}

TEST_F(ItemPlacement, EveryPlacedItemIsMarkedUnstealable) {
    CGameSprite& member = Member();
    auto item = Sword();
    member.PlaceItem(item, false, false, 3, false);
    for (int16_t slot = PACK; slot < PACK + 3; ++slot) {
        ASSERT_NE(member.m_equipment.GetItem(slot), nullptr);
        EXPECT_EQ(member.m_equipment.GetItem(slot)->m_dwFlags & CItem::FLAG_UNSTEALABLE, CItem::FLAG_UNSTEALABLE);
    }
}

TEST_F(ItemPlacement, WhatAFamiliarIsGivenGoesToTheProtagonist) {
    CGameSprite& protagonist = Member();
    CGameSprite& familiar = Stranger();
    Game().AddCharacterToFamiliars(familiar.GetId());
    auto item = Sword();
    EXPECT_TRUE(familiar.PlaceItem(item, false, false, 2, false));
    m_game.Step();
    EXPECT_EQ(Carried(protagonist, "SWORD"), 2);
    EXPECT_EQ(Carried(familiar, "SWORD"), 0);
}

TEST_F(ItemPlacement, AContainerTakesEveryItemAndAnObjectWithoutItemsNone) {
    CGameContainer& chest = Chest();
    auto item = Sword();
    EXPECT_TRUE(chest.PlaceItem(item, false, false, 3, false));
    m_game.Step();
    EXPECT_EQ(Inside(chest, "SWORD"), 3);

    Actor& holder = Place<Actor>({400, 300});
    auto kept = Sword();
    EXPECT_FALSE(holder.PlaceItem(kept, false, false, 1, false));
    EXPECT_NE(kept, nullptr);
    EXPECT_FALSE(holder.PlaceItem(kept, false, true, 1, false));
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(OnGround(holder, "SWORD"), 0);
}

TEST_F(ItemPlacement, WhatIsTakenFallsOrLeavesPlayButNeverStaysWithTheCaller) {
    CGameSprite& full = Stranger();
    FillPack(full);
    EXPECT_FALSE(CGameAIBase::PlaceTakenItem(full, Sword(), 2, true));
    m_game.Step();
    EXPECT_EQ(OnGround(full, "SWORD"), 2);

    CGameContainer& chest = Chest();
    EXPECT_TRUE(CGameAIBase::PlaceTakenItem(chest, Sword(), 7, false));
    m_game.Step();
    EXPECT_EQ(Inside(chest, "SWORD"), 7);

    // An area script takes quest items out of play.
    Actor& script = Place<Actor>({400, 300});
    EXPECT_FALSE(CGameAIBase::PlaceTakenItem(script, Sword(), 1, false));
    EXPECT_EQ(OnGround(script, "SWORD"), 0);
    EXPECT_TRUE(CGameAIBase::PlaceTakenItem(script, nullptr, 1, false));
}

}  // namespace
