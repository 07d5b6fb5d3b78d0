#include <gtest/gtest.h>

#include <vector>

#include "support/game/test_game.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"

namespace {

using enum SpriteSequences::Sequence;

TEST(CreatureFacing, TurnsTheShortWayAndClockwiseOnAHalfTurn) {
    struct Case {
        int16_t facing, wanted, step, speed;
    };
    const Case cases[] = {{4, 12, 1, 4},  {12, 4, 1, 4}, {14, 12, -1, 0}, {12, 14, 1, 0},
                          {1, 15, -1, 0}, {15, 1, 1, 0}, {0, 9, -1, 0},   {0, 7, 1, 0}};
    for (const Case& c : cases) {
        CGameSprite creature;
        creature.m_pose.m_nDirection = c.facing;
        creature.SetDirection(c.wanted);
        EXPECT_EQ(creature.m_pose.m_nDesiredDirection, c.wanted);
        EXPECT_EQ(creature.m_pose.m_nTurnStepSign, c.step) << c.facing << " to " << c.wanted;
        EXPECT_EQ(creature.m_pose.m_nTurnSpeed, c.speed) << c.facing << " to " << c.wanted;
    }
}

TEST(CreatureFacing, WalkingBackwardsKeepsTheFacingOnlyForTheExactOpposite) {
    CGameSprite creature;
    creature.m_pose.m_nDirection = 4;
    creature.m_pose.m_nSequence = SEQ_WALK;
    creature.m_movement.m_bWalkBackwards = true;
    creature.SetDirection(12);
    EXPECT_EQ(creature.m_pose.m_nDesiredDirection, 4);
    EXPECT_EQ(creature.m_pose.m_nTurnStepSign, -1);
    EXPECT_TRUE(creature.m_movement.m_bWalkBackwards);

    creature.SetDirection(6);
    EXPECT_EQ(creature.m_pose.m_nDesiredDirection, 6);
    EXPECT_FALSE(creature.m_movement.m_bWalkBackwards);
}

class CreatureSequences : public testing::Test {
protected:
    CreatureSequences() {
        game.Start();
        creature.m_animation.Set(CGameAnimationType::SetAnimationType(0x7000, {}, 0));
    }

    TestGame game;
    CGameSprite creature;
};

TEST_F(CreatureSequences, AnUnarmedAttackOnlyStandsReady) {
    creature.SetSequence(SEQ_ATTACK);
    EXPECT_EQ(creature.m_pose.m_nSequence, SEQ_READY);
    EXPECT_EQ(creature.m_animation->m_requestedSequence, SEQ_ATTACK);
}

TEST_F(CreatureSequences, StoneKeepsItsSequenceAndOnlyTheFirstBecomesDeath) {
    creature.m_derivedStats.m_generalState = STATE_STONE;
    creature.SetSequence(SEQ_WALK);
    EXPECT_EQ(creature.m_pose.m_nSequence, SEQ_DIE);
    creature.SetSequence(SEQ_READY);
    EXPECT_EQ(creature.m_pose.m_nSequence, SEQ_DIE);
}

TEST_F(CreatureSequences, StandingReadyEvensTheFacingOfATurningCreature) {
    creature.m_pose.m_nDirection = 5;
    creature.m_pose.m_nDesiredDirection = 8;
    creature.SetSequence(SEQ_READY);
    EXPECT_EQ(creature.m_pose.m_nDirection, 4);

    creature.m_pose.m_nDirection = 5;
    creature.SetSequence(SEQ_WALK);
    EXPECT_EQ(creature.m_pose.m_nDirection, 5);
}

TEST_F(CreatureSequences, BeingHurtFlashesThePortrait) {
    creature.SetSequence(SEQ_DAMAGE);
    EXPECT_TRUE(creature.m_highlight.m_bDamageFlash);
    EXPECT_EQ(creature.m_highlight.m_nDamageFlash, 128);
}

TEST_F(CreatureSequences, TheBlurTrailsOneStepBehind) {
    creature.m_pos = {100, 100};
    creature.m_animation->SetMoveScale(8);
    creature.m_visuals.blur = true;
    const std::pair<int16_t, CPoint> cases[] = {{0, {100, 94}}, {4, {108, 100}}, {8, {100, 106}}, {13, {92, 100}}};
    for (auto [facing, trail] : cases) {
        creature.SetFacing(facing);
        EXPECT_EQ(creature.m_pose.m_posLastStep, trail) << facing;
    }
}

TEST_F(CreatureSequences, TheFacingTurnsTheWaySetAndSwingsFasterAfterAHalfTurn) {
    creature.m_animation->SetMoveScale(2 * CGameAnimationType::SLOW_MOVE_SCALE);  // turns on every update
    struct Case {
        int16_t facing, wanted;
        std::vector<int16_t> facings;  // after each update
    };
    const Case cases[] = {
        {14, 12, {12}},        // two steps back, not fourteen forward
        {1, 15, {15}},         // back across south
        {3, 8, {5, 7, 8}},     // the last update takes the one step left
        {4, 12, {6, 10, 12}},  // a half turn: two, then four, then two
        {12, 4, {14, 2, 4}},   // clockwise as well, across south
    };
    for (const Case& c : cases) {
        creature.SetFacing(c.facing);
        creature.SetDirection(c.wanted);
        std::vector<int16_t> seen;
        for (size_t i = 0; i < c.facings.size(); ++i) {
            creature.ChangeDirection();
            seen.push_back(creature.m_pose.m_nDirection);
        }
        EXPECT_EQ(seen, c.facings) << c.facing << " to " << c.wanted;
    }
}

TEST(CreatureDirection, EqualPointsGiveSouthOrTheWishedDirection) {
    EXPECT_EQ(CGameSprite::GetDirection(CPoint{5, 5}, CPoint{5, 5}), 0);
    CGameSprite creature;
    creature.m_pos = {40, 40};
    creature.m_pose.m_nDesiredDirection = 11;
    EXPECT_EQ(creature.GetDirection(CPoint{40, 40}), 11);
}

}  // namespace
