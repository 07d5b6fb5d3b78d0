// Poison, disease and regeneration, and their cures, on a creature in a running game.
#include <gtest/gtest.h>

#include <utility>

#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/effects/opcodes/poison.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_save.h"
#include "world/rules/timer_world.h"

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

namespace {

class PoisonOverTime : public Poisons {
protected:
    void SetUp() override {
        Poisons::SetUp();
        m_creature->m_baseStats.m_hitPoints = m_creature->m_baseStats.m_maxHitPoints = 200;
        Settle();
    }

    // The world screen's ticks, as it runs them: the ticks at which hit points were lost, and how many each time.
    // `rebuilding` asks for a full rebuild at every tick.
    using Blows = std::vector<std::pair<uint32_t, int>>;
    Blows Watch(int ticks, bool rebuilding = false) {
        Blows blows;
        for (int tick = 0; tick < ticks; ++tick) {
            const int before = m_creature->m_baseStats.m_hitPoints;
            if (rebuilding) m_creature->m_rebuild.m_bEffectsChanged = true;
            // Two frames to a tick of the clock, and each creature is updated in one of them.
            for (int frame = 0; frame < 2; ++frame) {
                if (UpdateCounter() % 2 == 0) {
                    ++Game().m_worldTime.m_gameTime;
                    if (TimeStopState& stop = Game().m_timeStop; stop.ticksLeft > 0 && --stop.ticksLeft == 0)
                        stop.casterId = NO_OBJECT;
                }
                m_area->AIUpdate();
                m_game.Step();
            }
            if (m_creature->m_baseStats.m_hitPoints != before)
                blows.emplace_back(GameTime(), before - m_creature->m_baseStats.m_hitPoints);
        }
        return blows;
    }

    // Blows of 3 points, one a second from the first.
    static void ExpectBeat(const Blows& blows, size_t count, uint32_t first) {
        ASSERT_EQ(blows.size(), count);
        for (size_t blow = 0; blow < count; ++blow) {
            EXPECT_EQ(blows[blow].first, first + 15 * blow) << blow;
            EXPECT_EQ(blows[blow].second, 3) << blow;
        }
    }
};

}  // namespace

TEST_F(PoisonOverTime, ThreeASecondKeepsItsBeatPausesWhileTheWorldWaitsAndCatchesUpOverARest) {
    // As a blade's poison lands: no rebuild of its own.
    m_creature->AddEffect(
        Effect::Create(
            {.opcode = OPCODE_POISON, .param1 = 3, .param2 = 2, .timing = Effect::EFFECTTYPE_TIME, .duration = 60}),
        CGameAIBase::EFFECT_LIST_TIMED, true, true);
    const uint32_t end = GameTime() + 60 * 15;

    Blows blows = Watch(45, true);
    ASSERT_FALSE(blows.empty());
    uint32_t next = blows[0].first;
    ExpectBeat(blows, 3, next);
    next += 45;

    m_creature = &Reload(*m_creature);
    ExpectBeat(Watch(45), 3, next);
    next += 45;

    CGameSave& save = Game().m_gameSave;
    const uint32_t mode = std::exchange(save.m_mode, CGameSave::MODE_CUTSCENE);
    EXPECT_TRUE(Watch(45).empty()) << "a cut-scene";
    save.m_mode = mode;
    next += 45;

    Game().m_timeStop = {.ticksLeft = 45, .casterId = NO_OBJECT};
    EXPECT_TRUE(Watch(45).empty()) << "time stopped by another";
    next += 45;
    ExpectBeat(Watch(30), 2, next);

    // Eight hours of rest take every second that was left at once.
    const int32_t before = m_creature->m_baseStats.m_hitPoints;
    const int32_t secondsLeft = static_cast<int32_t>(end - GameTime()) / 15;
    constexpr uint32_t REST = 8 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    Game().m_worldTime.m_gameTime += REST;
    m_area->CompressTime(REST);
    Settle();
    const int32_t lost = before - m_creature->m_baseStats.m_hitPoints;
    EXPECT_NEAR(lost, 3 * secondsLeft, 3) << "whole seconds, from where the last one began";
    EXPECT_FALSE(m_creature->GetActiveStats().HasState(STATE_POISONED));
    EXPECT_FALSE(Entry(CPersistantEffect::TYPE_POISON));
}
