#include "equipped_fixture.h"

using ClassAbilities = EquippedTest;

namespace {

void DefineSpell(const CResRef& name, uint16_t type, uint16_t level) {
    dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = type, .level = level}));
}

bool Ready(const CCreatureFileMemorizedSpell& copy) {
    return (copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0;
}

}  // namespace

TEST_F(ClassAbilities, EachGrantOfAnInnateAbilityIsOneMoreReadyUseAndWithdrawingTakesThemAll) {
    DefineSpell("SPIN101", SpellHeader::TYPE_INNATE, 1);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    EXPECT_EQ(creature.AddSpecialAbility("NOSUCH", false), 0);
    EXPECT_NE(creature.AddSpecialAbility("SPIN101", false), 0);
    EXPECT_NE(creature.AddSpecialAbility("SPIN101", false), 0);

    const SpellBookLevel& innate = creature.m_spellBook.innate[0];
    EXPECT_EQ(innate.known.size(), 1u);
    ASSERT_EQ(innate.memorized.size(), 2u);
    EXPECT_TRUE(std::ranges::all_of(innate.memorized, Ready));
    ASSERT_TRUE(innate.memorization);
    EXPECT_EQ(innate.memorization->m_baseCount, 2);

    creature.m_spellBook.innate[0].memorized.front().m_flags = 0;  // one use spent
    creature.RemoveSpecialAbility("SPIN101");
    EXPECT_TRUE(innate.known.empty());
    EXPECT_TRUE(innate.memorized.empty());
    EXPECT_EQ(innate.memorization->m_baseCount, 0);
    EXPECT_EQ(innate.memorization->m_memorizedCount, 0u) << "the count is the list's length";
}

TEST_F(ClassAbilities, NewLevelsGrantTheirColumnsAndALostLevelGrantsNothing) {
    DefineSpell("SPIN101", SpellHeader::TYPE_INNATE, 1);
    DefineSpell("SPIN102", SpellHeader::TYPE_INNATE, 1);
    SetRuleTable(CRuleTables::CLASS_ABILITIES_FIGHTER_TRUE, R"(1 2 3
                                                             ABILITY1 GA_SPIN101 GA_SPIN102 GA_SPIN102
                                                             ABILITY2 * AP_SPIN101 *)",
                 "*");
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, CAIObjectType::C_FIGHTER, 0, 1, 0, creature.GetId()),
                       true, true);
    creature.m_derivedStats = CDerivedStats(CCreatureFileHeader{.m_level1 = 2});
    const auto known = [&] {
        std::vector<CResRef> names;
        for (const auto& spell : creature.m_spellBook.innate[0].known) names.push_back(spell.m_spell);
        return names;
    };

    creature.AddNewSpecialAbilities(CDerivedStats(CCreatureFileHeader{.m_level1 = 3}), false);
    EXPECT_TRUE(known().empty()) << "a snapshot one level above is no gain at all";
    creature.AddNewSpecialAbilities(CDerivedStats(CCreatureFileHeader{.m_level1 = 1}), false);
    EXPECT_EQ(known(), (std::vector<CResRef>{"SPIN102"})) << "the second level's column alone";
    creature.AddNewSpecialAbilities(CDerivedStats(CCreatureFileHeader{}), false);
    EXPECT_EQ(known().size(), 2u);
    EXPECT_EQ(creature.m_spellBook.innate[0].memorized.size(), 3u);
}

TEST_F(ClassAbilities, AFallenPaladinTradesTheTrueTableForTheFallenOne) {
    DefineSpell("SPCL101", SpellHeader::TYPE_INNATE, 1);
    DefineSpell("SPCL105", SpellHeader::TYPE_INNATE, 1);
    SetRuleTable(CRuleTables::CLASS_ABILITIES_PALADIN_TRUE, "1\nABILITY1 GA_SPCL101", "*");
    SetRuleTable(CRuleTables::CLASS_ABILITIES_PALADIN_FALLEN, "1\nABILITY1 GA_SPCL105", "*");
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, CAIObjectType::C_PALADIN, 0, 1, 0, creature.GetId()),
                       true, true);
    creature.m_derivedStats = CDerivedStats(CCreatureFileHeader{.m_level1 = 1});
    const SpellBookLevel& innate = creature.m_spellBook.innate[0];

    creature.AddClassAbilities(CAIObjectType::C_PALADIN, -1, false);
    ASSERT_EQ(innate.known.size(), 1u);
    EXPECT_EQ(innate.known.front().m_spell, CResRef("SPCL101"));

    // As a fall rebuilds them: withdrawn by the true table, then granted by the fallen one.
    creature.RemoveClassAbilities(CAIObjectType::C_PALADIN, -1);
    EXPECT_TRUE(innate.known.empty());
    creature.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_FALLEN_PALADIN;
    creature.AddClassAbilities(CAIObjectType::C_PALADIN, -1, false);
    ASSERT_EQ(innate.known.size(), 1u);
    EXPECT_EQ(innate.known.front().m_spell, CResRef("SPCL105"));
}

TEST_F(ClassAbilities, AMonkGetsTheFistOfItsLevelAndItsBaseValues) {
    for (const char* fist : {"MFIST6", "MFIST7"}) Define(fist, {.type = ITEM_FIST}, {Melee(1, 6)});
    Define("OLDFIST", {.type = ITEM_FIST}, {Melee(1, 2)});
    SetRuleTable(CRuleTables::MONK_FIST_STATS,
                 "FIST\n1 MFIST6\n2 MFIST6\n3 MFIST6\n4 MFIST6\n5 MFIST6\n6 MFIST6\n7 MFIST7");
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, FIST, "OLDFIST");
    creature.m_equipment.m_selectedWeapon = FIST;
    creature.m_derivedStats = CDerivedStats(CCreatureFileHeader{.m_level1 = 7});

    creature.SetMonkAbilities();
    EXPECT_EQ(creature.m_equipment.GetItem(FIST)->GetResRef(), CResRef("OLDFIST")) << "only a monk";

    creature.SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, CAIObjectType::C_MONK, 0, 1, 0, creature.GetId()),
                       true, true);
    creature.SetMonkAbilities();
    ASSERT_NE(creature.m_equipment.GetItem(FIST), nullptr);
    EXPECT_EQ(creature.m_equipment.GetItem(FIST)->GetResRef(), CResRef("MFIST7"));
    EXPECT_EQ(creature.m_baseStats.m_numberOfAttacks, 1);
    EXPECT_EQ(creature.m_baseStats.m_acMissileMod, -2);
}
