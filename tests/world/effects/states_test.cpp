// Creature states and their cures, on creatures in a running game.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/effects/opcodes/states.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr uint16_t TIMED = Effect::EFFECTTYPE_TIME;
constexpr uint16_t PERMANENT = Effect::EFFECTTYPE_PERMANENT;
constexpr uint32_t CONFUSED = 0x53D;  // the engine's string

class States : public CreatureTest {
protected:
    void SetUp() override {
        m_game.MapEngineString(CONFUSED, m_game.AddString({"Confused"}));
        CreatureTest::SetUp();
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = plan.maxHitPoints = 20;
        m_creature = &AddCreature(plan);
        m_game.Step();
    }

    void Give(uint16_t opcode, int32_t param1 = 0, int32_t param2 = 0, uint16_t timing = TIMED, int32_t seconds = 60) {
        m_creature->AddEffect(
            Effect::Create(
                {.opcode = opcode, .param1 = param1, .param2 = param2, .timing = timing, .duration = seconds}),
            CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
    }

    // A full rebuild; an effect that reads the active statistics sees those of the one before.
    void Settle() {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
    }

    bool Rebuilt(uint32_t bit) const { return m_creature->GetActiveStats().HasState(bit); }
    bool Stored(uint32_t bit) const { return (m_creature->m_baseStats.m_generalState & bit) != 0; }
    int32_t Stat(int16_t id) const { return m_creature->GetActiveStats().GetAtOffset(id); }
    int Listed(uint16_t opcode) const {
        int count = 0;
        for (const auto& effect : m_creature->m_timedEffectList) count += effect->m_opcode == opcode;
        return count;
    }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(States, ATimedStateLastsWithItsEffectAndAPermanentOneUntilItsCure) {
    Give(OPCODE_SILENCE, 0, 0, TIMED, 2);
    EXPECT_TRUE(Rebuilt(STATE_SILENCED));
    EXPECT_FALSE(Stored(STATE_SILENCED));
    Game().m_worldTime.m_gameTime += 3 * 15;
    Settle();
    EXPECT_FALSE(Rebuilt(STATE_SILENCED)) << "gone with its effect, without a cure";

    Give(OPCODE_SILENCE, 0, 0, PERMANENT);
    EXPECT_TRUE(Stored(STATE_SILENCED));
    EXPECT_TRUE(Rebuilt(STATE_SILENCED));
    EXPECT_EQ(Listed(OPCODE_SILENCE), 0) << "reaped at once";

    Give(OPCODE_SILENCE);
    Give(OPCODE_VOCALIZE);
    EXPECT_FALSE(Stored(STATE_SILENCED));
    EXPECT_FALSE(Rebuilt(STATE_SILENCED));
    EXPECT_EQ(Listed(OPCODE_SILENCE), 0);
    EXPECT_EQ(Listed(OPCODE_VOCALIZE), 0);
}

TEST_F(States, BlindnessWorsensOnceAndItsCureTakesTheStoredPenaltyBack) {
    const int32_t thac0 = Stat(Stats::OFFSET_THAC0);
    const int32_t ac = Stat(Stats::OFFSET_ARMORCLASS);
    Give(OPCODE_BLINDNESS);
    Give(OPCODE_BLINDNESS);
    EXPECT_EQ(Stat(Stats::OFFSET_THAC0), thac0 + 4);
    EXPECT_EQ(Stat(Stats::OFFSET_ARMORCLASS), ac + 4);
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(8));
    Give(OPCODE_CURE_BLINDNESS);
    EXPECT_EQ(Stat(Stats::OFFSET_THAC0), thac0);
    EXPECT_FALSE(m_creature->IsOnPortraitIconList(8));

    const int8_t storedThac0 = m_creature->m_baseStats.m_thac0;
    const int16_t storedAc = m_creature->m_baseStats.m_armorClass;
    Give(OPCODE_BLINDNESS, 0, 0, PERMANENT);
    EXPECT_EQ(m_creature->m_baseStats.m_thac0, storedThac0 + 4);
    EXPECT_EQ(Stat(Stats::OFFSET_THAC0), thac0 + 4) << "the stored bit keeps the rebuilt penalty from doubling";
    Give(OPCODE_CURE_BLINDNESS);
    EXPECT_EQ(m_creature->m_baseStats.m_thac0, storedThac0);
    EXPECT_EQ(m_creature->m_baseStats.m_armorClass, storedAc);
    EXPECT_EQ(Stat(Stats::OFFSET_THAC0), thac0);
    EXPECT_FALSE(Stored(STATE_BLIND));
}

TEST_F(States, ARolledBlindnessLastsItsRoundsAndAPermanentOneStaysPermanent) {
    // Two dice of six sides: 2 to 12 rounds of 100 ticks.
    auto timed = Effect::Create(
        {.opcode = OPCODE_BLINDNESS, .param1 = 6 << 16 | 2, .param2 = 1, .timing = TIMED, .duration = 60});
    Effect* rolled = timed.get();
    m_creature->AddEffect(std::move(timed), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    Settle();
    const uint32_t ticks = static_cast<uint32_t>(rolled->m_duration) - GameTime();
    EXPECT_EQ(rolled->m_timing, Effect::EFFECTTYPE_EXPIRE);
    EXPECT_EQ(ticks % 100, 0u);
    EXPECT_GE(ticks, 200u);
    EXPECT_LE(ticks, 1200u);
    Give(OPCODE_CURE_BLINDNESS);

    const int8_t storedThac0 = m_creature->m_baseStats.m_thac0;
    Give(OPCODE_BLINDNESS, 6 << 16 | 2, 1, PERMANENT);
    EXPECT_TRUE(Stored(STATE_BLIND)) << "the roll does not make a permanent blindness a timed one";
    EXPECT_EQ(m_creature->m_baseStats.m_thac0, storedThac0 + 4);
    EXPECT_EQ(Listed(OPCODE_BLINDNESS), 0);
}

TEST_F(States, InvisibilityAndWhatEndsIt) {
    Give(OPCODE_INVISIBLE, 0, 1);
    EXPECT_EQ(Listed(OPCODE_INVISIBLE), 2) << "improved invisibility brings the ordinary kind";
    EXPECT_TRUE(Rebuilt(STATE_INVISIBLE | STATE_IMPROVEDINVISIBLE));

    Give(OPCODE_FORCE_VISIBLE);
    EXPECT_EQ(Listed(OPCODE_INVISIBLE), 1);
    EXPECT_FALSE(Rebuilt(STATE_INVISIBLE));
    EXPECT_TRUE(Rebuilt(STATE_IMPROVEDINVISIBLE));

    m_creature->m_baseStats.m_generalState |= STATE_NONDETECTION;
    Settle();
    Give(OPCODE_VISIBLE);
    EXPECT_EQ(Listed(OPCODE_INVISIBLE), 1) << "non-detection keeps it hidden";
    EXPECT_EQ(Listed(OPCODE_VISIBLE), 0);

    Game().m_scene.afterCutSceneTicks = 10;
    Give(OPCODE_VISIBLE);
    Game().m_scene.afterCutSceneTicks = 0;
    EXPECT_EQ(Listed(OPCODE_INVISIBLE), 0) << "but not through a cut-scene";
    EXPECT_FALSE(Rebuilt(STATE_IMPROVEDINVISIBLE));
}

TEST_F(States, ConfusionSaysSoInTheLogOnce) {
    Game().m_lifecycle.initialized = true;  // the log takes lines
    LuaSetGlobal("worldMessageBoxText", std::string_view());
    Give(OPCODE_CONFUSION);
    Settle();
    EXPECT_TRUE(Rebuilt(STATE_CONFUSED));
    const CString log = LuaGetGlobal<CString>("worldMessageBoxText");
    const std::string_view text = log.View();
    EXPECT_NE(text.find("Confused"), text.npos) << "a line of the log, not a reply in a conversation";
    EXPECT_EQ(text.find("Confused"), text.rfind("Confused")) << "on the first application only";
}

// The rebuilt word becomes the stored one: what the effects before it gave is gone until the next rebuild.
TEST_F(States, InfravisionOffStartsTheRebuiltWordAgainFromTheStoredOne) {
    Give(OPCODE_INVISIBLE);
    Give(OPCODE_SILENCE);
    m_creature->m_baseStats.m_generalState |= STATE_INFRAVISION | STATE_BLIND;
    m_creature->AddEffect(Effect::Create({.opcode = OPCODE_INFRAVISION_OFF, .timing = TIMED, .duration = 60}),
                          CGameAIBase::EFFECT_LIST_TIMED, true, true);
    EXPECT_FALSE(Stored(STATE_INFRAVISION));
    EXPECT_FALSE(Rebuilt(STATE_INFRAVISION));
    EXPECT_FALSE(Rebuilt(STATE_INVISIBLE));
    EXPECT_FALSE(Rebuilt(STATE_SILENCED));
    EXPECT_TRUE(Rebuilt(STATE_BLIND)) << "stored";
    EXPECT_TRUE(m_creature->m_rebuild.m_bEffectsChanged);

    Settle();
    EXPECT_FALSE(Rebuilt(STATE_INFRAVISION));
    EXPECT_TRUE(Rebuilt(STATE_INVISIBLE));
    EXPECT_TRUE(Rebuilt(STATE_SILENCED));
    EXPECT_EQ(Listed(OPCODE_INFRAVISION_OFF), 0);
}

TEST_F(States, CastingFailureAddsItsLowByteAndTheCampaignSetsIt) {
    Give(OPCODE_CASTING_FAILURE, 0x1F4, 5);
    EXPECT_EQ(Stat(Stats::OFFSET_SPELLFAILUREINNATE), 0xF4);
    EXPECT_EQ(Stat(Stats::OFFSET_DEADMAGIC), 1);
    Give(OPCODE_CASTING_FAILURE, 10, 5);
    EXPECT_EQ(Stat(Stats::OFFSET_SPELLFAILUREINNATE), 0xF4 + 10);
    Give(OPCODE_CASTING_FAILURE, 30, 6);
    EXPECT_EQ(Stat(Stats::OFFSET_SPELLFAILUREINNATE), 0xF4 + 10) << "mode 6 does nothing";

    ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Give(OPCODE_CASTING_FAILURE, 7, 0);
    EXPECT_EQ(Stat(Stats::OFFSET_SPELLFAILUREMAGE), 7);
}

TEST_F(States, ACampaignBlurIsStoredAndReapedOnlyWhenPermanent) {
    ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Give(OPCODE_BLUR, 0, 0, TIMED, 2);
    Settle();
    EXPECT_TRUE(Rebuilt(STATE_BLURRED));
    EXPECT_FALSE(Stored(STATE_BLURRED));
    EXPECT_EQ(Listed(OPCODE_BLUR), 1) << "a timed blur stays listed";
    Game().m_worldTime.m_gameTime += 3 * 15;
    Settle();
    EXPECT_FALSE(Rebuilt(STATE_BLURRED)) << "gone with its effect";
    EXPECT_EQ(Listed(OPCODE_BLUR), 0);

    Give(OPCODE_BLUR, 0, 0, PERMANENT);
    EXPECT_TRUE(Stored(STATE_BLURRED));
    EXPECT_TRUE(Rebuilt(STATE_BLURRED));
    EXPECT_EQ(Listed(OPCODE_BLUR), 0) << "reaped at once";
}

TEST_F(States, OnlyOneDeafnessStaysListed) {
    Give(OPCODE_DEAFNESS);
    Give(OPCODE_DEAFNESS);
    EXPECT_EQ(Listed(OPCODE_DEAFNESS), 1);
    EXPECT_EQ(Stat(Stats::OFFSET_SPELLFAILUREMAGE), 50);
    EXPECT_TRUE(m_creature->GetActiveStats().GetSpellState(38));
    Give(OPCODE_CURE_DEAFNESS);
    EXPECT_EQ(Listed(OPCODE_DEAFNESS), 0);
    EXPECT_EQ(Stat(Stats::OFFSET_SPELLFAILUREMAGE), 0);
}

TEST_F(States, RageOutweighsFearUntilItPasses) {
    Give(OPCODE_BERSERK);
    Give(OPCODE_PANIC);
    EXPECT_FALSE(Rebuilt(STATE_PANIC));
    EXPECT_EQ(Listed(OPCODE_PANIC), 1) << "it waits";
    Give(OPCODE_CALM);
    Settle();
    EXPECT_FALSE(Rebuilt(STATE_BERSERK));
    EXPECT_TRUE(Rebuilt(STATE_PANIC));
    Give(OPCODE_REMOVE_PANIC);
    EXPECT_FALSE(Rebuilt(STATE_PANIC));
}

TEST_F(States, ChangeGeneralStateSetsAndClearsTheMask) {
    Give(OPCODE_CHANGE_GENERAL_STATE, 1, STATE_BLURRED | STATE_SILENCED, PERMANENT);
    EXPECT_TRUE(Stored(STATE_BLURRED | STATE_SILENCED));
    Give(OPCODE_CHANGE_GENERAL_STATE, -1, STATE_SILENCED, PERMANENT);
    EXPECT_FALSE(Stored(STATE_SILENCED));
    EXPECT_TRUE(Stored(STATE_BLURRED));
    Give(OPCODE_CHANGE_GENERAL_STATE, 2, STATE_SILENCED);
    EXPECT_EQ(Listed(OPCODE_CHANGE_GENERAL_STATE), 1) << "an unknown sign does nothing and stays";
}
