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
