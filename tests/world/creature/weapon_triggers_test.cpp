#include "equipped_fixture.h"

namespace {

using WeaponTriggers = EquippedTest;

bool Ask(CGameSprite& asker, int16_t id, const CAIObjectType& about = CAIObjectType::ANYONE) {
    return asker.EvaluateStatusTrigger(CAITrigger(id, about, 0));
}

ItemAbilityPlan Ability(uint8_t attackType, uint16_t range, uint16_t charges = 0, uint16_t depletion = 0) {
    return {{.attackType = attackType,
             .usage = Item_ability_st::USAGE_WEAPON,
             .range = range,
             .maxCharges = charges,
             .depletion = depletion}};
}

// A weapon in hand counts unless it only launches, or its charges are spent and it needs them.
TEST_F(WeaponTriggers, TheWeaponInHandIsUsableRangedAndReachesAsItsAbilitySays) {
    Define("SWORD", {.type = ITEM_LONG_SWORD}, {Ability(Item_ability_st::ATTACK_MELEE, 1)});
    Define("DARTS", {.type = ITEM_DART}, {Ability(Item_ability_st::ATTACK_RANGED, 30)});
    Define("BOW", {.type = ITEM_BOW}, {Ability(Item_ability_st::ATTACK_LAUNCHER, 40)});
    Define("WAND", {.type = ITEM_WAND}, {Ability(Item_ability_st::ATTACK_MAGICAL, 10, 5, 3)});
    CGameSprite& fighter = PlaceCreature(CAIObjectType::EA_ENEMY, {100, 100});
    CGameSprite& near = PlaceCreature(CAIObjectType::EA_PC, {116, 100});
    CGameSprite& far = PlaceCreature(CAIObjectType::EA_PC, {100 + 16 * 20, 100});
    fighter.m_equipment.m_selectedWeapon = WEAPON;
    EXPECT_FALSE(Ask(fighter, CAITrigger::HAVEUSABLEWEAPONEQUIPED)) << "nothing in hand";

    Give(fighter, WEAPON, "SWORD");
    EXPECT_TRUE(Ask(fighter, CAITrigger::HAVEUSABLEWEAPONEQUIPED));
    EXPECT_TRUE(Ask(fighter, CAITrigger::INWEAPONRANGE, near.GetAIType()));
    EXPECT_FALSE(Ask(fighter, CAITrigger::INWEAPONRANGE, far.GetAIType()));
    EXPECT_FALSE(Ask(fighter, CAITrigger::INWEAPONRANGE, CAIObjectType::WithInstance(0x7FFF0001)));
    EXPECT_FALSE(Ask(near, CAITrigger::ISWEAPONRANGED, fighter.GetAIType()));

    Give(fighter, WEAPON, "DARTS");
    EXPECT_TRUE(Ask(fighter, CAITrigger::INWEAPONRANGE, far.GetAIType()));
    EXPECT_TRUE(Ask(near, CAITrigger::ISWEAPONRANGED, fighter.GetAIType()));

    Give(fighter, WEAPON, "BOW");
    EXPECT_FALSE(Ask(fighter, CAITrigger::HAVEUSABLEWEAPONEQUIPED)) << "a launcher alone shoots nothing";
    EXPECT_TRUE(Ask(near, CAITrigger::ISWEAPONRANGED, fighter.GetAIType()));

    Give(fighter, WEAPON, "WAND", 0);
    EXPECT_FALSE(Ask(fighter, CAITrigger::HAVEUSABLEWEAPONEQUIPED)) << "spent";
    Give(fighter, WEAPON, "WAND", 2);
    EXPECT_TRUE(Ask(fighter, CAITrigger::HAVEUSABLEWEAPONEQUIPED));
}

}  // namespace
