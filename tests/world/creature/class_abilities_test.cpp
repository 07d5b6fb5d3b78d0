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
