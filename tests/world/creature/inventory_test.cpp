#include "equipped_fixture.h"
#include "net/messages/message_handler.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/rules/store_file.h"
#include "world/script/group.h"

using Inventory = EquippedTest;

TEST_F(Inventory, SearchesCountTheCopiesAndSkipWhatTheyAreToldTo) {
    Define("RING", {.type = ITEM_RING});
    Define("ARROW", {.type = ITEM_ARROW, .maxStack = 40});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, PACK, "RING");
    Give(creature, MAGIC, "RING");
    Give(creature, WEAPON + 1, "RING");
    Give(creature, QUIVER, "ARROW", 20);

    EXPECT_EQ(creature.FindItemPersonal("ring"), PACK);
    EXPECT_EQ(creature.FindItemPersonal("RING", 1), MAGIC);
    EXPECT_EQ(creature.FindItemPersonal("RING", 3), -1);
    EXPECT_EQ(creature.FindItemPersonal("RING", 0, true, true), -1) << "not worn, and not in the hand";
    creature.m_equipment.m_selectedWeapon = WEAPON + 1;
    EXPECT_EQ(creature.FindItemPersonal("RING", 0, true, true), WEAPON + 1);
    EXPECT_EQ(creature.CountItemPersonal("RING"), 3);
    EXPECT_EQ(creature.CountItemPersonal("ARROW"), 20);
}

TEST_F(Inventory, GivingToSomethingThatIsNoCreatureKeepsTheItem) {
    Define("RING", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_RING});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, PACK, "RING");
    CGameContainer* pile = CGameContainer::CreatePile(*m_area, {90, 90, 110, 110});
    ASSERT_NE(pile, nullptr);
    creature.m_curAction = CAIAction(CAIAction::GIVEITEM);
    creature.m_curAction.m_target.m_nInstance = pile->GetId();
    creature.m_curAction.m_sString1 = "RING";

    EXPECT_EQ(creature.GiveItem(), CGameAIBase::ACTION_ERROR);
    EXPECT_NE(creature.m_equipment.GetItem(PACK), nullptr);
}

TEST_F(Inventory, AnItemThatMayNotLeaveStaysWhereItIs) {
    Define("CURSED", {.type = ITEM_RING});
    Define("RING", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_RING});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, PACK, "CURSED");
    Give(creature, PACK + 1, "RING").m_dwFlags |= 0x08;
    EXPECT_EQ(creature.DropItem(PACK, {200, 200}), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.DropItem(PACK + 1, {200, 200}), CGameAIBase::ACTION_DONE);
    EXPECT_NE(creature.m_equipment.GetItem(PACK), nullptr);
    EXPECT_NE(creature.m_equipment.GetItem(PACK + 1), nullptr);
    EXPECT_EQ(creature.DropItem(-1, {200, 200}), CGameAIBase::ACTION_ERROR);
}

TEST_F(Inventory, ADropAtAPointWithoutAPileMakesOneThere) {
    Define("RING", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_RING});
    CGameSprite& creature = PlaceMember(0);
    Game().GetGroup().Add(&creature);  // piles are pointed at for the party's leader
    Give(creature, PACK, "RING");
    EXPECT_EQ(creature.DropItem(PACK, {300, 240}), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_equipment.GetItem(PACK), nullptr);
    m_area->SortLists();
    auto* pile = FindObject<CGameContainer>(m_area->GetGroundPile({300, 240}));
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->GetOutline().bounds, (CRect{290, 230, 310, 250}));
    Messages().AsynchronousUpdate();
    EXPECT_EQ(pile->FindItemSlot("RING"), 0);
}

TEST_F(Inventory, GoldAloneIsDroppedInStacksAndNothingOfItIsLost) {
    Define(CITEM_RANDOM_GOLD_RESREF, {.type = ITEM_COIN, .maxStack = 50000});
    Game().GetGroup().Add(&PlaceMember(0, {500, 500}));  // piles are pointed at for the party's leader
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {200, 120});
    creature.m_baseStats.m_gold = 120000;
    EXPECT_EQ(creature.DropInventory(false, false), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_baseStats.m_gold, 0u);

    Messages().AsynchronousUpdate();
    m_area->SortLists();
    auto* pile = FindObject<CGameContainer>(Game().GetGroundPile(creature.GetId()));
    ASSERT_NE(pile, nullptr);
    std::vector<uint16_t> stacks;
    for (const auto& item : pile->GetSlots())
        if (item) stacks.push_back(item->GetUsageCount(0));
    EXPECT_EQ(stacks, (std::vector<uint16_t>{50000, 50000, 20000}));
}

TEST_F(Inventory, DestroyingTheAmmunitionInHandPutsItsLauncherAway) {
    const Item_effect_st steady{
        .opcode = OPCODE_AC, .targetType = 1, .param1 = 4, .timing = CGameEffect::EFFECTTYPE_EQUIPED};
    dimmServiceFromMemory(
        "BOW", RES_ITM,
        WriteItem({.type = ITEM_BOW},
                  {{{.attackType = Item_ability_st::ATTACK_LAUNCHER, .usage = Item_ability_st::USAGE_WEAPON}}},
                  {steady}));
    Define("ARROW", {.type = ITEM_ARROW, .maxStack = 40},
           {{{.attackType = Item_ability_st::ATTACK_RANGED,
              .usage = Item_ability_st::USAGE_WEAPON,
              .launcher = Item_ability_st::LAUNCHER_BOW}}});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const auto armorClass = [&] {
        creature.ProcessEffectList(true);
        return creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ARMORCLASS);
    };
    const int32_t bare = armorClass();
    Give(creature, WEAPON, "BOW");
    Give(creature, QUIVER, "ARROW", 20);
    ASSERT_TRUE(creature.SelectWeaponAbility(WEAPON, 0, true, true));
    ASSERT_EQ(creature.m_equipment.m_selectedWeapon, QUIVER);
    ASSERT_EQ(armorClass(), bare - 4) << "the bow in hand gives its bonus";

    creature.DestroyItemInSlot(QUIVER, false);
    EXPECT_EQ(creature.m_equipment.GetItem(QUIVER), nullptr);
    EXPECT_NE(creature.m_equipment.GetItem(WEAPON), nullptr);
    EXPECT_EQ(armorClass(), bare);
}

TEST_F(Inventory, AnItemFromABagThatMayNotLeaveGoesBackIntoIt) {
    Define("BAG", {.type = ITEM_BAG});
    dimmServiceFromMemory("BAG", RES_STO, WriteStore({.header = {.type = StoreHeader::TYPE_CONTAINER}}));
    Define("CURSED", {.type = ITEM_RING});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, PACK, "BAG");
    ASSERT_EQ(Game().AddItemToStore("BAG", CItem("CURSED", 1)), 1);
    creature.m_curAction = CAIAction(CAIAction::DROPITEM);
    creature.m_curAction.m_sString1 = "CURSED";
    creature.m_curAction.m_ptDest = {200, 200};

    EXPECT_EQ(creature.DropItem(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.CountItemBags("CURSED"), 1);
}
