#include "equipped_fixture.h"
#include "world/effects/opcodes.h"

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

// Each term of the texts is its label and the number as printf writes it, a sign only below zero.
TEST_F(CombatStats, TheTextsNameEachTermWithItsSignedNumber) {
    Define("KEEN", {.type = ITEM_LONG_SWORD}, {Strike(2)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "KEEN");
    creature.SelectWeaponAbility(WEAPON, 0, false, true);
    const std::pair<int32_t, const char*> cases[] = {{-3, "+Effects -3"}, {0, "+Effects 0"}, {12, "+Effects 12"}};
    for (const auto& [share, term] : cases) {
        creature.m_derivedStats.SetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT, share);
        creature.m_derivedStats.SetAtOffset(Stats::OFFSET_DAMAGEBONUSRIGHT, share);
        creature.CheckCombatStats();
        const CString& toHit = creature.m_combatTexts.mainToHit;
        EXPECT_TRUE(toHit.View().starts_with("+Weapon Bonus 2+")) << toHit.c_str();
        EXPECT_TRUE(toHit.View().ends_with(term)) << toHit.c_str();
        EXPECT_TRUE(creature.m_combatTexts.mainDamage.View().ends_with(term))
            << creature.m_combatTexts.mainDamage.c_str();
    }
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

// The style's row adds to the hands, the armour and the speed, explains the damage in the hand's text and puts a
// critical bonus on the list; the same weapon in a fist slot, or without points in the style, gets nothing.
TEST_F(CombatStats, AFightingStyleAddsItsRowExceptToAFist) {
    SetRuleTable(CRuleTables::WEAPON_STYLE_BONUS,
                 R"(DAMAGE_RIGHT DAMAGE_LEFT THAC0_RIGHT THAC0_LEFT AC_BASE AC_MISSILE SPEED CRITICALROLL
                    TWOHANDED-2  3            0           -1          0          -2      0          1     1)");
    Define("GREAT", {.flags = ItemHeader::FLAG_TWO_HANDED, .type = ITEM_LONG_SWORD}, {Melee(2, 6)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const CDerivedStats rebuilt = creature.m_derivedStats;
    struct Outcome {
        int32_t damage, toHit, armour, speed;
        size_t criticals;
    };
    const auto computed = [&](int16_t slot, int32_t points) {
        for (int16_t held : {WEAPON, FIST}) creature.m_equipment.m_items.at(held).reset();
        Give(creature, slot, "GREAT");
        creature.m_equipment.m_selectedWeapon = static_cast<uint8_t>(slot);
        creature.m_equipment.m_selectedAbility = 0;
        creature.m_derivedStats = rebuilt;
        creature.m_derivedStats.SetAtOffset(Stats::OFFSET_PROFICIENCY2HANDED, points);
        creature.CheckCombatStats();
        const CDerivedStats& stats = creature.m_derivedStats;
        return Outcome{stats.GetAtOffset(Stats::OFFSET_DAMAGEBONUSRIGHT),
                       stats.GetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT), stats.GetAtOffset(Stats::OFFSET_ARMORCLASS),
                       stats.GetAtOffset(Stats::OFFSET_PHYSICALSPEED), stats.m_criticals.size()};
    };

    const Outcome none = computed(WEAPON, 0);
    const Outcome styled = computed(WEAPON, 2);
    EXPECT_EQ(styled.damage, none.damage + 3);
    EXPECT_EQ(styled.toHit, none.toHit + 1) << "a to-hit cell below 0 helps";
    EXPECT_EQ(styled.armour, none.armour - 2);
    EXPECT_EQ(styled.speed, none.speed - 1);
    EXPECT_EQ(styled.criticals, none.criticals + 1);
    EXPECT_TRUE(creature.m_combatTexts.mainDamage.View().ends_with(": +3"))
        << creature.m_combatTexts.mainDamage.c_str();

    const Outcome fist = computed(FIST, 2);
    EXPECT_EQ(fist.armour, none.armour);
    EXPECT_EQ(fist.speed, none.speed);
    EXPECT_EQ(fist.criticals, none.criticals);
}

// A party member below no points in the weapon it names: the penalty is kept as the rules have it, a gain.
TEST_F(CombatStats, ANegativeProficiencyRaisesTheToHitSum) {
    Define("BLADE", {.type = ITEM_LONG_SWORD, .proficiency = Stats::OFFSET_PROFICIENCYLONGSWORD}, {Melee(1, 8)});
    CGameSprite& member = PlaceMember(0);
    member.m_baseStats.m_weaponGroupProficiencies[CGameSprite::PROFICIENCIES_LARGE_SWORD] = -2;
    Give(member, WEAPON, "BLADE");
    member.SelectWeaponAbility(WEAPON, 0, false, true);
    member.m_derivedStats.SetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT, 0);
    member.m_derivedStats.SetAtOffset(Stats::OFFSET_DAMAGEBONUSRIGHT, 0);
    member.CheckCombatStats();
    EXPECT_EQ(member.m_derivedStats.GetAtOffset(Stats::OFFSET_THAC0BONUSRIGHT), 2);
    EXPECT_EQ(member.m_derivedStats.GetAtOffset(Stats::OFFSET_DAMAGEBONUSRIGHT), 0);
    EXPECT_NE(member.m_combatTexts.mainToHit.Find("+Proficiency 2"), -1) << member.m_combatTexts.mainToHit.c_str();
}

// An attacks-per-round effect that fixes the count wins over both hands and over haste.
TEST_F(CombatStats, AFixedAttackCountHoldsForBothHandsAndHaste) {
    Define("LONG", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "LONG");
    Give(creature, SHIELD, "LONG");
    creature.SelectWeaponAbility(WEAPON, 0, false, true);
    creature.m_equipedEffectList.AddTail(
        CGameEffect::DecodeEffect({.opcode = OPCODE_ATTACK_NO, .param1 = 3, .param2 = 3}));
    creature.m_derivedStats.m_generalState |= STATE_HASTED;
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, 1);
    creature.CheckCombatStats();
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS), 3);
}
