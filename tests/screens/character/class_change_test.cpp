// The tables of a change of class: the help text of each target, and the one class that an imported dual class is
// reduced to by the flag that marks the class it left.
#include <gtest/gtest.h>

#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "support/game/test_objects.h"

namespace {

using Ids = CAIObjectType;

TEST(DualClassHelp, EachTargetHasItsTextAndNothingElseHasOne) {
    const std::pair<int32_t, int32_t> cases[] = {
        {Ids::C_MAGE, EngineString(324)},
        {Ids::C_FIGHTER, EngineString(323)},
        {Ids::C_CLERIC, EngineString(321)},
        {Ids::C_THIEF, EngineString(327)},
        {Ids::C_DRUID, EngineString(322)},
        {Ids::C_RANGER, EngineString(325)},
        {Ids::C_BARD, -1},
        {Ids::C_PALADIN, -1},
        {0, -1},
        {Ids::C_SORCERER, -1},
        {-5, -1},
        {1000, -1},
    };
    for (auto [classId, text] : cases) EXPECT_EQ(GetDualClassHelpString(classId), text) << classId;
    EXPECT_EQ(CScreenCreateChar::GetDualClassCount(), 6);
}

class SingleClass : public ObjectsTest {};

TEST_F(SingleClass, TheFlagOfTheClassLeftDecides) {
    const struct {
        uint8_t combined;
        uint32_t flags;
        uint8_t single;
    } cases[] = {
        {Ids::C_FIGHTER_MAGE, 0x10, Ids::C_MAGE},
        {Ids::C_FIGHTER_MAGE, 0x08, Ids::C_FIGHTER},
        {Ids::C_FIGHTER_MAGE, 0x18, Ids::C_MAGE},
        {Ids::C_CLERIC_RANGER, 0x100, Ids::C_RANGER},
        {Ids::C_CLERIC_RANGER, 0x20, Ids::C_CLERIC},
        {Ids::C_FIGHTER_DRUID, 0x80, Ids::C_DRUID},
        {Ids::C_MAGE_THIEF, 0x10, Ids::C_MAGE},
        {Ids::C_CLERIC_THIEF, 0x40, Ids::C_THIEF},
        {Ids::C_FIGHTER_MAGE, 0x40, 0},
        {Ids::C_FIGHTER_MAGE_THIEF, 0x08, 0},
        {Ids::C_FIGHTER_CLERIC, 0x00, Ids::C_FIGHTER_CLERIC},
    };
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    CScreenCreateChar screen;
    for (const auto& c : cases) {
        CAIObjectType type = creature.GetAIType();
        type.m_nClass = c.combined;
        creature.SetAIType(type, true, true);
        creature.m_baseStats.m_flags = c.flags | 0x800;
        screen.MakeSingleClass(&creature);
        EXPECT_EQ(creature.GetAIType().m_nClass, c.single) << int{c.combined} << " " << c.flags;
        EXPECT_EQ(creature.m_baseStats.m_flags, 0x800u) << "the other flags stay";
    }
}

}  // namespace
