#include "world/creature/equipment.h"
#include "equipped_fixture.h"

using EquipmentSlots = EquippedTest;

namespace {

ItemAbilityPlan Use(uint8_t attackType) { return {{.attackType = attackType, .usage = Item_ability_st::USAGE_WEAPON}}; }

TEST_F(EquipmentSlots, TheOffHandIsTakenByWhatTheWeaponInHandNeeds) {
    Define("SWORD", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    Define("GREAT", {.flags = 0x02, .type = ITEM_LONG_SWORD}, {Melee(2, 6)});
    Define("DARTS", {.type = ITEM_DART}, {Use(Item_ability_st::ATTACK_RANGED)});
    Define("EMPTY", {.type = ITEM_LONG_SWORD});
    const struct {
        const char* weapon;
        uint16_t offHand;
        bool disabled;
    } cases[] = {
        {nullptr, ITEM_LONG_SWORD, false}, {"SWORD", ITEM_LONG_SWORD, false}, {"SWORD", ITEM_SHIELD, false},
        {"GREAT", ITEM_SHIELD, true},      {"DARTS", ITEM_SHIELD, false},     {"DARTS", ITEM_DAGGER, true},
        {"EMPTY", ITEM_DAGGER, false},
    };
    for (const auto& row : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        if (row.weapon) Give(creature, WEAPON, row.weapon);
        creature.m_equipment.m_selectedWeapon = WEAPON;
        EXPECT_EQ(creature.DisableOffhand(row.offHand), row.disabled)
            << (row.weapon ? row.weapon : "nothing") << " " << row.offHand;
    }
}

TEST_F(EquipmentSlots, BagsAreWrittenOnlyWhenAskedForAndAmmunitionInHandByItsDistanceFromTheWeapons) {
    Define("BAG", {.type = ITEM_BAG});
    Define("ARROW", {.type = ITEM_ARROW, .maxStack = 40});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, PACK + 1, "BAG");
    Give(creature, QUIVER + 1, "ARROW", 12);
    creature.m_equipment.m_selectedWeapon = QUIVER + 1;
    const int32_t bagEntry = Rules().GetInventorySlotSaveIndexFromIndex(PACK + 1);

    const CGameSpriteEquipment::Written without = creature.m_equipment.Marshal(false, nullptr);
    EXPECT_EQ(without.items.size(), 1u);
    EXPECT_EQ(without.table.slots.at(bagEntry), CCreatureFileEquipment::EMPTY);
    EXPECT_EQ(without.table.selectedWeapon, (QUIVER + 1) - WEAPON);
    EXPECT_EQ(without.table.selectedAbility, 0);

    const CGameSpriteEquipment::Written with = creature.m_equipment.Marshal(true, nullptr);
    ASSERT_EQ(with.items.size(), 2u);
    ASSERT_NE(with.table.slots.at(bagEntry), CCreatureFileEquipment::EMPTY);
    EXPECT_EQ(with.items.at(with.table.slots[bagEntry]).m_itemId, CResRef("BAG"));
}

}  // namespace
