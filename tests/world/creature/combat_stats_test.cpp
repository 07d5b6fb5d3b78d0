#include "equipped_fixture.h"

using CombatStats = EquippedTest;
using Stats = CDerivedStats;

namespace {

ItemAbilityPlan Strike(int16_t toHit) {
    return {{.attackType = Item_ability_st::ATTACK_MELEE,
             .usage = Item_ability_st::USAGE_WEAPON,
             .thac0Bonus = toHit,
             .diceCount = 1,
             .diceSides = 6}};
}

}  // namespace

// A blade in the off hand is one more attack in the stored counting: whole attacks up to five, then the halves.
TEST_F(CombatStats, AnOffHandWeaponAddsAnAttackAsTheRoundCountsThem) {
    Define("LONG", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    Define("SHORT", {.type = ITEM_SHORT_SWORD}, {Melee(1, 6)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "LONG");
    Give(creature, SHIELD, "SHORT");
    creature.SelectWeaponAbility(WEAPON, 0, false, true);

    const struct { int32_t before, after; } cases[] = {{1, 2}, {4, 5}, {5, 5}, {6, 7}, {9, 10}, {10, 5}, {0, 0}};
    for (const auto& c : cases) {
        creature.m_derivedStats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, c.before);
        creature.CheckCombatStats();
        EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS), c.after) << c.before;
    }
}

TEST_F(CombatStats, AnAbilityThatAlwaysHitsShowsItsBonusAndAddsNothing) {
    Define("SURE", {.type = ITEM_LONG_SWORD}, {Strike(CItem::THAC0_BONUS_AUTOHIT)});
    Define("PLAIN", {.type = ITEM_LONG_SWORD}, {Strike(0)});
    Define("KEEN", {.type = ITEM_LONG_SWORD}, {Strike(2)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const auto toHitWith = [&](const char* weapon) {
        Give(creature, WEAPON, weapon);
        creature.SelectWeaponAbility(WEAPON, 0, false, true);
        creature.m_derivedStats.SetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT, 0);
        creature.CheckCombatStats();
        return creature.m_derivedStats.GetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT);
    };
    const int32_t plain = toHitWith("PLAIN");
    EXPECT_EQ(toHitWith("KEEN"), plain + 2);
    EXPECT_EQ(toHitWith("SURE"), plain);
    EXPECT_TRUE(creature.m_combatTexts.mainToHit.View().starts_with("+Weapon Bonus 32767"))
        << creature.m_combatTexts.mainToHit.c_str();
    EXPECT_NE(creature.m_combatTexts.mainToHit.Find("+Effects 0"), -1) << "the effects' own share is shown too";
    EXPECT_TRUE(creature.m_combatTexts.offHandToHit.IsEmpty()) << "nothing in the off hand, nothing to explain";
}

// Bare hands of a class that fights unarmed: levels per half attack, an odd count of halves stored negative.
TEST_F(CombatStats, WithoutAWeaponTheFistIsTakenAndComputed) {
    Define("FIST", {.type = ITEM_FIST}, {Melee(1, 2)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, FIST, "FIST");
    creature.m_equipment.m_selectedWeapon = WEAPON;  // empty
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, 1);
    creature.CheckCombatStats();
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, FIST);
    EXPECT_FALSE(creature.m_combatTexts.mainToHit.IsEmpty());
}
