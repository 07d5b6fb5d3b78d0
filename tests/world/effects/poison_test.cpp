// Poison, disease and regeneration, and their cures, on a creature in a running game.
#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "world/effects/opcodes/poison.h"
#include "world/effects/persistent_effect.h"
#include "world/game/globals.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

class Poisons : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = plan.maxHitPoints = 30;
        m_creature = &AddCreature(plan);
        m_game.Step();
    }

    Effect* Give(uint16_t opcode, int32_t param1, int32_t param2, int32_t seconds = 60) {
        auto effect = Effect::Create({.opcode = opcode,
                                      .param1 = param1,
                                      .param2 = param2,
                                      .timing = Effect::EFFECTTYPE_TIME,
                                      .duration = seconds});
        Effect* given = effect.get();
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
        return given;
    }

    void Settle() {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
    }

    // The one entry of that kind that the last rebuild made.
    const CPersistantEffectDamage* Entry(CPersistantEffect::Type type) const {
        const CPersistantEffectDamage* found = nullptr;
        for (const auto& entry : m_creature->GetActiveStats().m_persistantEffects) {
            if (entry->m_type != type || entry->m_forceRemove) continue;
            EXPECT_FALSE(found) << "more than one";
            found = dynamic_cast<const CPersistantEffectDamage*>(entry.get());
        }
        return found;
    }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(Poisons, APoisonOfPointsLastsOneSecondAPoint) {
    Effect* poison = Give(OPCODE_POISON, 10, 0);
    EXPECT_EQ(static_cast<uint32_t>(poison->m_duration) - GameTime(), 150u);
    const auto* entry = Entry(CPersistantEffect::TYPE_POISON);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_amount, 10);
    EXPECT_TRUE(m_creature->GetActiveStats().HasState(STATE_POISONED));

    Effect* share = Give(OPCODE_POISON, 50, 1);
    EXPECT_EQ(static_cast<uint32_t>(share->m_duration) - GameTime(), 15u) << "half of 30 hit points, in ticks";
}

TEST_F(Poisons, SlowPoisonSlowsTheListedPoisonsAndAFactorBelowOneChangesNothing) {
    Give(OPCODE_POISON, 3, 2);
    Give(OPCODE_SLOW_POISON, 0, 0);
    const auto* fast = Entry(CPersistantEffect::TYPE_POISON);
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->m_mode, CPersistantEffectDamage::MODE_PER_SECOND);
    EXPECT_EQ(fast->m_periodAmount, 3);

    Give(OPCODE_SLOW_POISON, 2, 0);
    Settle();
    const auto* slowed = Entry(CPersistantEffect::TYPE_POISON);
    ASSERT_TRUE(slowed);
    EXPECT_EQ(slowed->m_mode, CPersistantEffectDamage::MODE_PER_PERIOD);
    EXPECT_EQ(slowed->m_periodAmount, 1);
    EXPECT_EQ(slowed->m_period, 2);
}

TEST_F(Poisons, CuresTakeTheStoredStateTooAndDiseaseTakesFeeblemindedness) {
    m_creature->m_baseStats.m_generalState |= STATE_POISONED | STATE_FEEBLEMINDED;
    Give(OPCODE_POISON, 10, 0);
    Give(OPCODE_CURE_POISON, 0, 0);
    EXPECT_FALSE(m_creature->m_baseStats.m_generalState & STATE_POISONED);
    Settle();
    EXPECT_FALSE(m_creature->GetActiveStats().HasState(STATE_POISONED));
    EXPECT_FALSE(Entry(CPersistantEffect::TYPE_POISON));

    Give(OPCODE_CURE_DISEASE, 0, 0);
    EXPECT_FALSE(m_creature->m_baseStats.m_generalState & STATE_FEEBLEMINDED);
}

TEST_F(Poisons, DiseaseModes) {
    const int32_t charisma = m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_CHR);
    Give(OPCODE_DISEASE, 2, 9);
    EXPECT_EQ(m_creature->GetActiveStats().GetAtOffset(Stats::OFFSET_CHR), charisma - 2);
    EXPECT_FALSE(Entry(CPersistantEffect::TYPE_DISEASE));
    EXPECT_TRUE(m_creature->GetActiveStats().GetSpellState(250));

    Give(OPCODE_DISEASE, 0, 11);
    int listed = 0;
    for (const auto& effect : m_creature->m_timedEffectList) listed += effect->m_opcode == OPCODE_DISEASE;
    EXPECT_EQ(listed, 1) << "a bout of no blows ends at once";
    EXPECT_FALSE(Entry(CPersistantEffect::TYPE_DISEASE));

    Effect* bout = Give(OPCODE_DISEASE, 1, 11);
    EXPECT_EQ(static_cast<uint32_t>(bout->m_duration) - GameTime(), 90u);
    const auto* entry = Entry(CPersistantEffect::TYPE_DISEASE);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_mode, 11);
    EXPECT_EQ(entry->m_period, 6);
}
