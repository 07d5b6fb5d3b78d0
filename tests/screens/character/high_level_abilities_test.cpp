// Which row of a class's high-level ability table may be chosen: its levels, its prerequisite and exclusion among
// what the creature holds and what was chosen, its alignment rule and how often it may be held; and the selection
// itself, which never runs past its room.
#include <gtest/gtest.h>

#include "screens/character/create_char_screen.h"
#include "support/game/test_objects.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/markers.h"

namespace {

constexpr uint8_t LAWFUL_GOOD = 0x11;
constexpr uint8_t TRUE_NEUTRAL = 0x22;
constexpr uint8_t CHAOTIC_EVIL = 0x33;

CAbilityData Row(const char* code, const char* prerequisite = "*", const char* excludedBy = "*",
                 const char* alignment = "*") {
    return {.m_ability = code,
            .m_minLevel = 1,
            .m_maxLevel = 1,
            .m_numAllowed = 1,
            .m_prerequisite = prerequisite,
            .m_excludedBy = excludedBy,
            .m_alignment = alignment};
}

class HighLevelAbilities : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        creature = &PlaceCreature(CAIObjectType::EA_PC);
        m_screen.m_nCharacterId = creature->GetId();
        m_screen.m_nHLALevel = 1;
    }
    void Hold(const char* spell) {
        auto marker = std::make_unique<CGameEffectHighLevelAbility>();
        marker->m_opcode = OPCODE_HIGH_LEVEL_ABILITY;
        marker->m_timing = CGameEffect::EFFECTTYPE_MORETHANPERMANENT;
        marker->m_resource = spell;
        creature->AddEffect(std::move(marker), CGameAIBase::EFFECT_LIST_TIMED, false, true);
    }
    void SetAlignment(uint8_t alignment) {
        CAIObjectType type = creature->GetAIType();
        type.m_nAlignment = alignment;
        creature->SetAIType(type, true, true);
    }
    bool Enabled(const CAbilityData& row) { return m_screen.CheckAbilityEnabled(creature, &row) != 0; }

    CScreenCreateChar m_screen;
    CGameSprite* creature = nullptr;
};

TEST_F(HighLevelAbilities, AlignmentRulesBarTheNamedSide) {
    const struct {
        const char* rule;
        uint8_t alignment;
        bool enabled;
    } cases[] = {
        {"ALL_GOOD", LAWFUL_GOOD, false},  {"ALL_GOOD", TRUE_NEUTRAL, true}, {"ALL_GOOD", CHAOTIC_EVIL, true},
        {"ALL_EVIL", CHAOTIC_EVIL, false}, {"ALL_EVIL", TRUE_NEUTRAL, true}, {"ALL_EVIL", LAWFUL_GOOD, true},
        {"ANYONE", LAWFUL_GOOD, true},
    };
    for (const auto& c : cases) {
        SetAlignment(c.alignment);
        EXPECT_EQ(Enabled(Row("GA_SPCL900", "*", "*", c.rule)), c.enabled) << c.rule << " " << int{c.alignment};
    }
}

TEST_F(HighLevelAbilities, LevelsPrerequisitesExclusionsAndCounts) {
    CAbilityData row = Row("GA_SPCL901");
    m_screen.m_nHLALevel = 2;
    EXPECT_FALSE(Enabled(row)) << "above its highest level";
    m_screen.m_nHLALevel = 1;
    EXPECT_TRUE(Enabled(row));

    EXPECT_FALSE(Enabled(Row("GA_SPCL902", "GA_SPCL901"))) << "no list, no selection: the prerequisite is missing";
    Hold("spcl901");
    EXPECT_TRUE(Enabled(Row("GA_SPCL902", "GA_SPCL901"))) << "held earlier, in any case of letters";
    EXPECT_FALSE(Enabled(Row("GA_SPCL903", "*", "GA_SPCL901")));
    EXPECT_FALSE(Enabled(row)) << "allowed once, and held";
    row.m_numAllowed = 2;
    EXPECT_TRUE(Enabled(row));
}

TEST_F(HighLevelAbilities, TheSelectionNeverRunsPastItsRoom) {
    m_screen.m_pHLAList = std::make_unique<CGameAbilityList>(CGameAbilityList{Row("GA_SPCL901")});
    for (int i = 0; i < CScreenCreateChar::MOST_SELECTED_HLAS + 5; ++i) m_screen.AddSelectedAbility(0);
    EXPECT_EQ(m_screen.m_nSelectedHLACount, CScreenCreateChar::MOST_SELECTED_HLAS);
    EXPECT_EQ(m_screen.CountInSelectedList("GA_SPCL901"), CScreenCreateChar::MOST_SELECTED_HLAS);
    m_screen.RemoveSelectedAbility(7);
    EXPECT_EQ(m_screen.m_nSelectedHLACount, CScreenCreateChar::MOST_SELECTED_HLAS) << "nothing to remove";

    // A click on a row outside the list takes nothing.
    m_screen.m_nSelectedHLACount = 0;
    m_screen.m_nHLAsToPick = 3;
    for (const int32_t row : {0, 2, -1, 1000}) m_screen.OnHLAButtonClick(row, +1);
    EXPECT_EQ(m_screen.m_nSelectedHLACount, 0);
    EXPECT_EQ(m_screen.m_nHLAsToPick, 3);
}

}  // namespace
