#include "world/creature/equipment.h"
#include "equipped_fixture.h"
#include "foundation/bytes.h"
#include "world/effects/opcodes.h"

class EquipmentSlots : public EquippedTest {
protected:
    // A bow and a sword in the weapon slots, and arrows in the first quiver slot.
    CGameSprite& Archer() {
        Define("BOW", {.type = ITEM_BOW},
               {{{.attackType = Item_ability_st::ATTACK_RANGED, .usage = Item_ability_st::USAGE_WEAPON}}});
        Define("SWORD", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
        Define("ARROW", {.type = ITEM_ARROW, .maxStack = 40},
               {{{.attackType = Item_ability_st::ATTACK_RANGED,
                  .usage = Item_ability_st::USAGE_WEAPON,
                  .launcher = Item_ability_st::LAUNCHER_BOW}}});
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        Give(creature, WEAPON, "BOW");
        Give(creature, WEAPON + 1, "SWORD");
        Give(creature, QUIVER, "ARROW", 12);
        return creature;
    }
};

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

TEST_F(EquipmentSlots, ALauncherIsEquippedWhileTheAmmunitionThatItShootsIsInHand) {
    CGameSprite& creature = Archer();
    const struct {
        int16_t selected;
        bool bow;
        bool sword;
    } cases[] = {{QUIVER, true, false}, {WEAPON + 1, false, true}, {WEAPON, true, false}};
    for (const auto& row : cases) {
        creature.m_equipment.m_selectedWeapon = static_cast<uint8_t>(row.selected);
        EXPECT_EQ(creature.HasItemTypeEquiped(ITEM_BOW, true), row.bow) << row.selected;
        EXPECT_EQ(creature.HasItemTypeEquiped(ITEM_LONG_SWORD, true), row.sword) << row.selected;
        EXPECT_TRUE(creature.HasItemTypeEquiped(ITEM_LONG_SWORD, false)) << "carried, whatever is in hand";
    }
}

TEST_F(EquipmentSlots, WhatHangsOnTheWeaponInHandIsAskedAgainOnceAnotherIsTaken) {
    CGameEffectBase steady;
    steady.m_opcode = OPCODE_DEX;
    steady.m_param1 = 2;
    dimmServiceFromMemory("STEADY", RES_EFF, EncodeFields(FixedString<8>("EFF V2.0"), steady), false);
    CGameSprite& creature = Archer();
    creature.SelectWeaponAbility(WEAPON, 0, false, true);
    creature.ProcessEffectList(true);
    const int32_t own = creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_DEX);
    creature.AddEffect(
        CGameEffect::DecodeEffect(
            {.opcode = OPCODE_APPLY_EFFECT_EQUIP_ITEM_TYPE, .param2 = ITEM_BOW, .duration = 60, .resource = "STEADY"}),
        CGameAIBase::EFFECT_LIST_TIMED, true, true);
    const auto dexterityWith = [&](int16_t slot) {
        creature.SelectWeaponAbility(static_cast<uint8_t>(slot), 0, false, true);
        creature.ProcessEffectList(true);
        return creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_DEX);
    };
    EXPECT_EQ(dexterityWith(WEAPON), own + 2) << "the bow in hand";
    EXPECT_EQ(dexterityWith(WEAPON + 1), own) << "the sword in hand";
    EXPECT_EQ(dexterityWith(WEAPON), own + 2) << "the bow again";
}

}  // namespace
