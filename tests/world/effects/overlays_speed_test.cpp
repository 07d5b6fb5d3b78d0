// The overlay spell states, movement rate, haste and slow, on a creature in a running game.
#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "world/animation/animation_type.h"
#include "world/effects/opcodes/overlays.h"
#include "world/effects/opcodes/speed.h"
#include "world/game/game.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

class Overlays : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        m_creature = &AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY));
        m_game.Step();
    }

    Effect* Give(uint16_t opcode, int32_t param1 = 0, int32_t param2 = 0, uint16_t timing = Effect::EFFECTTYPE_TIME) {
        auto effect =
            Effect::Create({.opcode = opcode, .param1 = param1, .param2 = param2, .timing = timing, .duration = 60});
        Effect* given = effect.get();
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
        return given;
    }

    void Settle() {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
    }

    int32_t Stat(int16_t id) const { return m_creature->GetActiveStats().GetAtOffset(id); }
    bool State(uint32_t bit) const { return m_creature->GetActiveStats().HasState(bit); }
    int Listed(uint16_t opcode) const {
        int count = 0;
        for (const auto& effect : m_creature->m_timedEffectList) count += effect->m_opcode == opcode;
        return count;
    }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(Overlays, EntanglementAndGreaseExcludeEachOtherAndTheLaterWins) {
    Give(OPCODE_ENTANGLE);
    EXPECT_EQ(Stat(Stats::OFFSET_ENTANGLE), 1);
    Give(OPCODE_GREASE_POOL);
    EXPECT_EQ(Stat(Stats::OFFSET_ENTANGLE), 0);
    EXPECT_EQ(Stat(Stats::OFFSET_GREASE), 1);
    EXPECT_EQ(Listed(OPCODE_ENTANGLE), 1) << "neither ends the other";
}

TEST_F(Overlays, WebHoldsAndSanctuaryEndsWithItsDispel) {
    Give(OPCODE_WEB_HOLD);
    EXPECT_TRUE(State(STATE_HELPLESS));
    EXPECT_EQ(Stat(Stats::OFFSET_HELD), 1);
    EXPECT_EQ(Stat(Stats::OFFSET_WEB), 1);

    Give(OPCODE_SANCTUARY, 0, 1);
    EXPECT_EQ(Stat(Stats::OFFSET_SANCTUARY), 1);
    EXPECT_TRUE(m_creature->GetActiveStats().m_colorEffects.empty()) << "a sanctuary of its own look is not tinted";
    Give(OPCODE_SANCTUARY);
    EXPECT_EQ(m_creature->GetActiveStats().m_colorEffects.size(), 28u);
    Give(OPCODE_DISPEL_SANCTUARY);
    EXPECT_EQ(Stat(Stats::OFFSET_SANCTUARY), 0);
    EXPECT_EQ(Listed(OPCODE_SANCTUARY), 0);
    EXPECT_EQ(Listed(OPCODE_DISPEL_SANCTUARY), 0);
}

TEST_F(Overlays, AShieldGlobeOnTheDeadEnds) {
    m_creature->m_baseStats.m_generalState |= STATE_DEAD;
    Give(OPCODE_SHIELD_GLOBE);
    EXPECT_EQ(Listed(OPCODE_SHIELD_GLOBE), 0);
}

TEST_F(Overlays, MovementRatesLeaveAFigureWithoutAWalkingSpeedAlone) {
    CGameAnimationType* animation = m_creature->m_animation.Get();
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->GetMoveScaleDefault(), 0);
    for (int32_t mode : {0, 1, 2}) Give(OPCODE_MOVEMENT_RATE, 30, mode);
    EXPECT_EQ(animation->GetMoveScale(), 0);
    EXPECT_EQ(Listed(OPCODE_MOVEMENT_RATE), 3) << "they stay listed";
    Give(OPCODE_RESTORE_MOVEMENT_RATE);
    EXPECT_EQ(Listed(OPCODE_MOVEMENT_RATE), 3) << "nothing slower than the default to restore";
    EXPECT_EQ(Listed(OPCODE_RESTORE_MOVEMENT_RATE), 0);
}

TEST_F(Overlays, HasteAndSlowCancelEachOther) {
    Give(OPCODE_SLOW);
    EXPECT_TRUE(State(STATE_SLOWED));
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(41));
    Give(OPCODE_HASTE, 0, 1);
    EXPECT_FALSE(State(STATE_SLOWED));
    EXPECT_FALSE(State(STATE_HASTED)) << "the haste only cancelled the slow";
    EXPECT_EQ(Stat(Stats::OFFSET_IMPROVEDHASTE), 1);
    EXPECT_FALSE(m_creature->IsOnPortraitIconList(110));

    m_creature->m_timedEffectList.RemoveAllOfType(m_creature, OPCODE_SLOW);
    Settle();
    EXPECT_TRUE(State(STATE_HASTED));
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(110));

    Give(OPCODE_SLOW, 0, 0, Effect::EFFECTTYPE_PERMANENT);
    EXPECT_FALSE(State(STATE_HASTED));
    EXPECT_FALSE(State(STATE_SLOWED));
    EXPECT_EQ(Listed(OPCODE_SLOW), 1) << "a permanent slow that cancels a haste stays and keeps cancelling";
}

TEST_F(Overlays, AModalMoveEndsAtOnceForAnotherModalState) {
    m_creature->m_nModalState = 1;
    Effect* modal = Give(OPCODE_MOVEMENT_RATE_MODAL);
    EXPECT_TRUE(m_creature->m_modalMoveCheck);
    EXPECT_FALSE(modal->m_done) << "it waits for the creature to walk";
    m_creature->m_modalMoveCheck = false;
    auto other = Effect::Create(
        {.opcode = OPCODE_MOVEMENT_RATE_MODAL, .timing = Effect::EFFECTTYPE_TIME, .duration = 60, .special = 2});
    m_creature->AddEffect(std::move(other), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    Settle();
    EXPECT_EQ(m_creature->m_nModalState, 1);
}

TEST_F(Overlays, AModalMoveTakesItsSpellAwayAndTheRestStillCounts) {
    const CResRef song("SPSONG");
    const auto add = [&](Item_effect_st record, const CResRef& source) {
        auto effect = Effect::Create(record);
        effect->m_sourceRes = source;
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    };
    const int32_t luck = Stat(Stats::OFFSET_LUCK);
    m_creature->m_nModalState = 1;
    add({.opcode = OPCODE_MOVEMENT_RATE_MODAL, .timing = Effect::EFFECTTYPE_TIME, .duration = 60}, song);
    add({.opcode = OPCODE_LUCK, .param1 = 2, .timing = Effect::EFFECTTYPE_TIME, .duration = 60}, song);
    add({.opcode = OPCODE_LUCK, .param1 = 3, .timing = Effect::EFFECTTYPE_TIME, .duration = 60}, CResRef("SPOTHER"));
    Settle();
    EXPECT_EQ(Stat(Stats::OFFSET_LUCK), luck + 5) << "standing still, the song lasts";

    m_creature->m_movement.path = {1};
    Settle();
    EXPECT_EQ(m_creature->m_nModalState, 0);
    EXPECT_EQ(Listed(OPCODE_MOVEMENT_RATE_MODAL), 0);
    EXPECT_EQ(Listed(OPCODE_LUCK), 1) << "only what the song gave goes";
    EXPECT_EQ(Stat(Stats::OFFSET_LUCK), luck + 3) << "the effects behind it still count in this rebuild";
}
