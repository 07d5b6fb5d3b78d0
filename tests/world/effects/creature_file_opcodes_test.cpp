// The opcodes that saved creatures carry: their own variables, and a move to another area that has yet to happen.
#include <gtest/gtest.h>

#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/move_list.h"

namespace {

using Effect = CGameEffect;

class CreatureFileOpcodes : public ::testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        m_creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    }

    TestGame m_game;
    CGameSprite* m_creature = nullptr;
};

std::unique_ptr<Effect> SetVariable(const char* name, int32_t value, int32_t special) {
    auto effect = Effect::DecodeEffect({.opcode = OPCODE_SET_LOCAL_VARIABLE, .param1 = value, .special = special});
    effect->m_variableName = name;
    return effect;
}

}  // namespace

TEST_F(CreatureFileOpcodes, AVariableTakesTheWholeRecordFromTheEffect) {
    auto effect = SetVariable("MET_HILDA", 3, 0);
    effect->m_param2 = 0x11223344;
    effect->m_param3 = 0x10007;
    effect->m_param4 = -2;
    effect->m_resistFlags = 0x20005;
    effect->m_resource = "ONE";
    effect->m_resource2 = "TWO";
    effect->m_resource3 = "THREE";

    EXPECT_TRUE(effect->ApplyEffect(m_creature));
    EXPECT_TRUE(effect->m_done);
    const CVariable* variable = m_creature->m_localVariables.FindKey("MET_HILDA");
    ASSERT_TRUE(variable);
    EXPECT_EQ(variable->m_nValue, 3);
    EXPECT_EQ(variable->m_dwValue, 0x11223344u);
    EXPECT_EQ(variable->m_nType, 5) << "the low half of the resistance flags";
    EXPECT_EQ(variable->m_nSubType, 7);
    EXPECT_EQ(variable->m_fValue, -2.0);
    EXPECT_EQ(variable->m_szText.View(), "ONETWOTHREE");
}

TEST_F(CreatureFileOpcodes, AGuardedVariableIsWrittenOnlyWhileItIsMissingAndItsEffectStays) {
    EXPECT_TRUE(SetVariable("QUEST", 1, 0)->ApplyEffect(m_creature));

    const auto guarded = SetVariable("QUEST", 9, 1);
    guarded->ApplyEffect(m_creature);
    EXPECT_FALSE(guarded->m_done);
    EXPECT_EQ(m_creature->m_localVariables.PeekValue("QUEST"), 1);

    m_creature->m_localVariables.ClearAll();
    guarded->ApplyEffect(m_creature);
    EXPECT_FALSE(guarded->m_done);
    EXPECT_EQ(m_creature->m_localVariables.PeekValue("QUEST"), 9);
}

TEST_F(CreatureFileOpcodes, AMoveToAnAreaEndsOnlyOnceTheCreatureStandsThere) {
    CGameArea& cellar = MakeTestArea("CELLAR");
    m_creature->AddToArea(&cellar, {100, 100}, 0, CGameObject::LIST_FRONT);

    auto here = Effect::DecodeEffect({.opcode = OPCODE_JUMP_TO_AREA, .resource = "CELLAR"});
    EXPECT_TRUE(here->ApplyEffect(m_creature));
    EXPECT_TRUE(here->m_done);

    // An area that is not loaded waits for the move, and the effect waits with it.
    auto away = Effect::DecodeEffect({.opcode = OPCODE_JUMP_TO_AREA, .resource = "ATTIC"});
    EXPECT_TRUE(away->ApplyEffect(m_creature));
    EXPECT_FALSE(away->m_done);
    const auto& waiting = Game().GetWaitingMoves().GetEntries();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting.front().area, CResRef("ATTIC"));
}

TEST_F(CreatureFileOpcodes, ExperienceIsAddedSetOrScaledAndNeverWraps) {
    struct Case {
        uint32_t before;
        int32_t amount;
        int32_t mode;
        uint32_t after;
    };
    const Case cases[] = {
        {1000, 200, 0, 1200},
        {1000, 200, 1, 200},
        {1000, 50, 2, 500},
        {1000, 7, 9, 1000},
        {100, -500, 0, 0},
        {100, -5, 1, 0},
        {4'000'000'000u, 2'000'000'000, 0, UINT32_MAX},
        {3'000'000'000u, 300, 2, UINT32_MAX},
    };
    for (const Case& c : cases) {
        *m_creature->GetBaseStatsXPField() = c.before;
        auto effect = Effect::DecodeEffect(
            {.opcode = OPCODE_XP, .param1 = c.amount, .param2 = c.mode, .timing = CGameEffect::EFFECTTYPE_PERMANENT});
        EXPECT_TRUE(effect->ApplyEffect(m_creature));
        EXPECT_EQ(*m_creature->GetBaseStatsXPField(), c.after) << c.before << " " << c.amount << " " << c.mode;
        EXPECT_EQ(effect->m_done, c.mode <= 2);
    }
}

TEST_F(CreatureFileOpcodes, ExperienceForAWhileGoesIntoTheRebuiltStatisticsAndStays) {
    *m_creature->GetBaseStatsXPField() = 1000;
    auto effect = Effect::DecodeEffect({.opcode = OPCODE_XP, .param1 = 300, .param2 = 0});
    EXPECT_TRUE(effect->ApplyEffect(m_creature));
    EXPECT_EQ(*m_creature->GetBaseStatsXPField(), 1000u);
    EXPECT_EQ(m_creature->m_bonusStats.GetXPField(0), 300);
    EXPECT_FALSE(effect->m_done);
}
