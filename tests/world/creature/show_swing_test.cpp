// A swing for show keeps to the weapon swing's round: it starts one when none runs, and goes on with a blow's.
#include <gtest/gtest.h>

#include "support/game/test_creature.h"

namespace {

using ShowSwing = CreatureTest;

TEST_F(ShowSwing, ASwingForShowPlaysOnTheWeaponSwingsRound) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(), {100, 100});
    creature.SetCurrAction(MakeAction(CAIAction::ONESWING));
    ASSERT_EQ(creature.m_swing.frame, SpriteSwing::NO_ROUND);
    creature.OneSwing();
    EXPECT_EQ(creature.m_swing.frame, 0);
    EXPECT_GE(creature.m_swing.speed, 0);
    EXPECT_LE(creature.m_swing.speed, 10);
    EXPECT_EQ(creature.m_action.roundTicks, SpriteActionState::ROUND_RESTING) << "the round of casting is not its";

    // In the middle of a blow's round it neither starts again nor draws another speed.
    creature.m_swing.frame = 30;
    creature.m_swing.speed = 4;
    creature.OneSwing();
    EXPECT_EQ(creature.m_swing.frame, 30);
    EXPECT_EQ(creature.m_swing.speed, 4);
}

}  // namespace
