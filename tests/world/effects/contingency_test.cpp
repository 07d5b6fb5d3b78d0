// Contingencies, which wait for a condition of their owner's, and sequencers, which wait to be released.
#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/effects/contingency.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

constexpr uint32_t REPEATS = 0;
constexpr uint32_t SINGLE = CContingency::SINGLE_USE;
constexpr uint32_t NOW = 500;

class Contingencies : public ::testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        Game().m_worldTime.m_gameTime = NOW;
        m_owner = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        m_other = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    }

    // The effect that set it up stays on the owner's timed list for as long as it lives.
    CContingency& Add(CContingencyList& list, int16_t condition, uint32_t flags, const char* name = "SPCONT") {
        CContingency entry;
        entry.m_condition = CAITrigger(condition, 0);
        entry.m_spell1 = "SPWI101";
        entry.m_targetType = CAIObjectType::OBJECT_MYSELF;
        entry.m_dwFlags = flags;
        entry.m_effect.m_opcode = OPCODE_CONTINGENCY_MARKER;
        entry.m_effect.m_param1 = static_cast<int32_t>(list.size());
        entry.m_effect.m_sourceRes = name;
        m_owner->m_timedEffectList.AddTail(entry.m_effect.Copy());
        return list.emplace_back(std::move(entry));
    }

    CContingencyList& Waiting() { return m_owner->m_derivedStats.m_contingencies; }
    int32_t& Countdown() { return m_owner->m_update.contingencyCountdown; }

    CAITrigger HitBy(const CGameSprite& attacker) const {
        CAITrigger trigger(CAITrigger::HITBY, 0);
        trigger.m_object.m_nInstance = attacker.GetId();
        return trigger;
    }

    static constexpr uint16_t OPCODE_CONTINGENCY_MARKER = 999;  // plain effects: nothing but their place on the list

    TestGame m_game;
    CGameSprite* m_owner = nullptr;
    CGameSprite* m_other = nullptr;
};

size_t Listed(const CGameEffectList& list) { return static_cast<size_t>(std::distance(list.begin(), list.end())); }

}  // namespace

TEST_F(Contingencies, StatusConditionsAreTestedOnceARoundAndASingleUseTakesItsEffectAlong) {
    CContingency& lasting = Add(Waiting(), CAITrigger::AITRUE, REPEATS);
    Add(Waiting(), CAITrigger::AITRUE, SINGLE);
    Add(Waiting(), CAITrigger::HITBY, SINGLE);  // waits for an event, not a status
    ASSERT_EQ(Listed(m_owner->m_timedEffectList), 3u);

    Countdown() = 3;
    Waiting().Process(m_owner);
    EXPECT_EQ(Waiting().size(), 3u);
    EXPECT_EQ(Countdown(), 3) << "the creature's update counts it down";

    Countdown() = 0;
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    Waiting().Process(m_owner);
    EXPECT_EQ(Waiting().size(), 3u);
    EXPECT_EQ(Countdown(), 0);

    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    Waiting().Process(m_owner);
    EXPECT_EQ(Countdown(), CGameAnimationType::ROUND_LENGTH);
    ASSERT_EQ(Waiting().size(), 2u);
    EXPECT_EQ(&Waiting().front(), &lasting);
    EXPECT_EQ(Waiting().back().m_condition.m_nTriggerID, CAITrigger::HITBY);
    EXPECT_EQ(Listed(m_owner->m_timedEffectList), 2u);
}

TEST_F(Contingencies, ACreatureThatHitsItselfSetsOffNoneOfItsLastingEntriesAndNothingAfterThem) {
    CContingency& lasting = Add(Waiting(), CAITrigger::HITBY, REPEATS);
    Add(Waiting(), CAITrigger::HITBY, SINGLE);

    Waiting().ProcessTrigger(m_owner, HitBy(*m_owner));
    EXPECT_EQ(lasting.m_nLastFireTime, 0u);
    EXPECT_EQ(Waiting().size(), 2u);

    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE_LIGHT;
    Waiting().ProcessTrigger(m_owner, HitBy(*m_other));
    EXPECT_EQ(Waiting().size(), 2u);

    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    Waiting().ProcessTrigger(m_owner, HitBy(*m_other));
    EXPECT_EQ(lasting.m_nLastFireTime, NOW);
    EXPECT_EQ(Waiting().size(), 1u);

    // At most once a tick: a single-use entry behind it fires all the same.
    Add(Waiting(), CAITrigger::HITBY, SINGLE);
    Waiting().ProcessTrigger(m_owner, HitBy(*m_owner));
    EXPECT_EQ(Waiting().size(), 1u);
    EXPECT_EQ(Waiting().OnList(HitBy(*m_other)), &lasting);
    EXPECT_EQ(Waiting().OnList(CAITrigger(CAITrigger::ATTACKEDBY, 0)), nullptr);
}

TEST_F(Contingencies, ASequencerIsReleasedByItsNameAndACopyOfTheListKeepsTheFiringTimes) {
    CContingencyList& sequencers = m_owner->m_derivedStats.m_sequencers;
    Add(sequencers, CAITrigger::NO_TRIGGER, SINGLE, "SPSEQ1");
    Add(sequencers, CAITrigger::NO_TRIGGER, REPEATS, "SPSEQ2").m_nLastFireTime = 77;

    sequencers.TriggerSequencer(m_owner, "SPNONE", m_other);
    EXPECT_EQ(sequencers.size(), 2u);
    sequencers.TriggerSequencer(m_owner, "SPSEQ2", m_other);
    sequencers.TriggerSequencerPoint(m_owner, "SPSEQ1", {100, 100});
    ASSERT_EQ(sequencers.size(), 1u);
    EXPECT_EQ(sequencers.front().m_effect.m_sourceRes.View(), "SPSEQ2");

    CContingencyList copy;
    copy = sequencers;
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.front().m_nLastFireTime, 77u);
    EXPECT_EQ(copy.front().m_effect.m_sourceRes, sequencers.front().m_effect.m_sourceRes);
}
