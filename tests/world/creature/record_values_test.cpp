#include "equipped_fixture.h"
#include "foundation/lua.h"

using RecordValues = EquippedTest;

TEST_F(RecordValues, AnAbilityWithoutDiceTakesItsLastDamageEffects) {
    ItemAbilityPlan strike = Melee(0, 0);
    strike.record.damageBonus = 1;
    strike.effects = {{.opcode = OPCODE_DAMAGE, .param1 = 1, .diceCount = 1, .diceSize = 4},
                      {.opcode = OPCODE_DAMAGE, .param1 = 3, .diceCount = 2, .diceSize = 6}};
    Define("ROD", {.type = ITEM_MACE}, {strike});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "ROD");
    creature.m_equipment.m_selectedWeapon = WEAPON;
    EXPECT_EQ(creature.GetMinDamage(false), 6);
    EXPECT_EQ(creature.GetMaxDamage(false), 16);
    EXPECT_EQ(creature.GetMinDamage(true), 6) << "without an off-hand weapon, the main hand's";

    creature.m_equipment.m_selectedWeapon = QUICK;
    EXPECT_EQ(creature.GetMaxDamage(false), 0);
}

TEST_F(RecordValues, TablesOfLevelsAndResistances) {
    const std::array<int32_t, 3> levels[] = {{1, 1, 1}, {6, 1, 12}, {9, 1, 18}, {6, 2, 11}, {7, 2, 14}, {3, 0, 1}};
    for (auto [spellLevel, kind, expected] : levels)
        EXPECT_EQ(CGameSprite::GetMinCasterLevel(spellLevel, kind), expected) << spellLevel << " " << kind;
    EXPECT_EQ(CGameSprite::GetResistanceString(CDerivedStats::OFFSET_RESISTFIRE), 0xF00489);
    EXPECT_EQ(CGameSprite::GetResistanceString(CDerivedStats::OFFSET_RESISTPOISON), 0xF0048E);
    EXPECT_EQ(CGameSprite::GetResistanceString(CDerivedStats::OFFSET_THAC0), -1);
}

TEST_F(RecordValues, TextsShowTheChangeAndTheStars) {
    EXPECT_TRUE(CGameSprite::GetSavingThrow(0, 10, 8).View().ends_with(": 8 (-2)"));
    EXPECT_TRUE(CGameSprite::GetSavingThrow(0, 10, 10).View().ends_with(": 10"));
    EXPECT_TRUE(CGameSprite::GetAbilityBonus(3, 0).View().ends_with(": +3"));
    EXPECT_TRUE(CGameSprite::GetAbilityBonus(0, 0).View().ends_with(": 0"));

    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const LuaStackGuard guard;
    LuaTable record = LuaTable::NewGlobal("record");
    EXPECT_TRUE(creature.GetWeaponProficiency(0, 7, 0, true).IsEmpty());
    EXPECT_TRUE(creature.GetWeaponProficiency(20, 7, 0, true).IsEmpty());
    EXPECT_EQ(LuaGetGlobal<int>("record.strRef", -1), -1) << "nothing written";
    EXPECT_TRUE(creature.GetWeaponProficiency(2, 7, 0, true).View().ends_with(" ++"));
    EXPECT_EQ(LuaGetGlobal<int>("record.helpStrRef"), 0xF003C0);
    creature.GetWeaponProficiency(6, 7, 0, true);
    EXPECT_EQ(LuaGetGlobal<int>("record.helpStrRef", -1), 0);
    EXPECT_EQ(LuaGetGlobal<CString>("record.current"), "++++++");
}

TEST_F(RecordValues, RowsOfTheRecordCarryTheirReferences) {
    const LuaStackGuard guard;
    LuaTable record = LuaTable::NewGlobal("record");
    setStatValue("str", 10, 18, 17, 50, 0);
    setStatValue("dex", 11, 15, 14, 9, 9);
    setStatText("race", 12, "Human");
    pushStatEntry(1, 13, "Bows", 14);
    EXPECT_EQ(LuaGetGlobal<int>("record.str.extra"), 50);
    EXPECT_EQ(LuaGetGlobal<int>("record.dex.extra", -1), -1) << "only strength has extra";
    EXPECT_EQ(LuaGetGlobal<int>("record.dex.base"), 14);
    EXPECT_EQ(LuaGetGlobal<CString>("record.race.current"), "Human");
    EXPECT_EQ(LuaGetGlobal<int>("record.race.helpStrRef", -1), 0);
    ASSERT_TRUE(LuaRun("entry = record[1]"));
    EXPECT_EQ(LuaGetGlobal<int>("entry.helpStrRef", -1), 14);
    EXPECT_EQ(LuaGetGlobal<CString>("entry.current"), "Bows");
}

TEST_F(RecordValues, TheFightingStyleFollowsWhatTheHandsHold) {
    SetRuleTable(CRuleTables::WEAPON_STYLE_BONUS, R"(DAMAGE_RIGHT DAMAGE_LEFT
                                                   TWOHANDED-0 1 0
                                                   SWORDANDSHIELD-0 2 0
                                                   SINGLEWEAPON-0 3 0
                                                   TWOWEAPON-0 4 40)");
    ItemAbilityPlan shot = Melee(1, 1);
    shot.record.attackType = Item_ability_st::ATTACK_RANGED;
    Define("SWORD", {.type = ITEM_LONG_SWORD}, {Melee(1, 1)});
    Define("GREAT", {.flags = ItemHeader::FLAG_TWO_HANDED, .type = ITEM_LONG_SWORD}, {Melee(1, 1)});
    Define("DART", {.type = ITEM_DART}, {shot});
    Define("HAND", {.type = ITEM_FIST}, {Melee(1, 1)});
    Define("BUCKLER", {.type = ITEM_SHIELD});
    Define("DAGGER", {.type = ITEM_DAGGER}, {Melee(1, 1)});
    struct Case {
        const char* main;
        const char* offHand;
        int32_t mainLowest, offHandLowest;
    };
    const Case cases[] = {
        {"SWORD", nullptr, 4, 4},  // one weapon alone
        {"SWORD", "BUCKLER", 3, 3}, {"SWORD", "DAGGER", 5, 41},
        {"GREAT", nullptr, 2, 2},   {"DART", nullptr, 1, 1},  // a ranged ability has no style
        {"HAND", nullptr, 1, 1},                              // bare hands know only two weapons
        {"HAND", "DAGGER", 5, 41},
    };
    for (const Case& c : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        Give(creature, WEAPON, c.main);
        if (c.offHand) Give(creature, SHIELD, c.offHand);
        creature.m_equipment.m_selectedWeapon = WEAPON;
        EXPECT_EQ(creature.GetMinDamage(false), c.mainLowest) << c.main << " " << (c.offHand ? c.offHand : "");
        EXPECT_EQ(creature.GetMinDamage(true), c.offHandLowest) << c.main << " " << (c.offHand ? c.offHand : "");
    }
}

TEST_F(RecordValues, ToHitNumbersTakeOnlyTheirHandsBonusAndTheHitBonus) {
    Define("SWORD", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_THAC0, 20);
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_THAC0BONUSRIGHT, 2);
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_THAC0BONUSLEFT, 5);
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_HITBONUS, 1);

    creature.m_equipment.m_selectedWeapon = QUICK;  // nothing there, nor in the fist slot
    EXPECT_EQ(creature.GetTHAC0(), 0);
    EXPECT_EQ(creature.GetOffhandTHAC0(), 14) << "the off hand needs nothing in the main one";
    Give(creature, WEAPON, "SWORD");
    creature.m_equipment.m_selectedWeapon = WEAPON;
    EXPECT_EQ(creature.GetTHAC0(), 17);
}
