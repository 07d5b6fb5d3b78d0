#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"

namespace {

class Flying : public ObjectsTest {
protected:
    CGameSprite& Flyer(CPoint point, int16_t facing, uint8_t moveScale) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, point);
        creature.m_animation.Set(CGameAnimationType::SetAnimationType(0x7000, {}, 0));
        creature.m_animation->SetMoveScale(moveScale);
        creature.SetFacing(facing);
        return creature;
    }
    // Every update until it stands ready again; the count of them.
    static int FlyOut(CGameSprite& creature) {
        int updates = 0;
        while (creature.m_pose.m_nSequence == CGameSprite::SEQ_WALK && updates < 1000) {
            creature.AIUpdateFly();
            ++updates;
        }
        return updates;
    }
};

TEST_F(Flying, AStraightFlightGoesAlongItsMainDirection) {
    // Radius 100 at a move scale of 10: ten updates long, ten pixels each, three quarters of that up or down. It is
    // ready again after the ninth.
    const std::pair<int16_t, CPoint> cases[] = {{4, {-90, 0}}, {12, {90, 0}}, {0, {0, 67}}, {8, {0, -67}}};
    for (auto [facing, moved] : cases) {
        CGameSprite& creature = Flyer({400, 400}, facing, 10);
        creature.SetTargetFly(CGameSprite::FLY_0, CGameSprite::FLY_LEFT, 100);
        EXPECT_EQ(creature.m_movement.m_flightLength, 10.0);
        EXPECT_EQ(creature.m_flight.turn, 0);
        creature.AIUpdateFly();
        EXPECT_EQ(creature.GetPos(), CPoint(400, 400) + CPoint(moved.x / 9, facing == 0   ? 7
                                                                            : facing == 8 ? -7
                                                                                          : 0))
            << facing;
        EXPECT_EQ(FlyOut(creature), 8) << facing;
        EXPECT_EQ(creature.GetPos(), CPoint(400, 400) + moved) << facing;
        EXPECT_EQ(creature.m_pose.m_nSequence, CGameSprite::SEQ_READY);
    }
}

TEST_F(Flying, AHalfCircleToTheLeftTurnsAboutAPointBesideIt) {
    // Facing south, the centre is 128 pixels east; 2 x pi x 128 / 8 x 0.5 is about 50.3 updates, of which it flies 50.
    CGameSprite& creature = Flyer({400, 400}, 0, 8);
    creature.SetTargetFly(CGameSprite::FLY_180, CGameSprite::FLY_LEFT, 128);
    EXPECT_NEAR(creature.m_movement.m_flightLength, 50.265, 0.001);
    EXPECT_EQ(creature.m_flight.origin, CPoint(528, 400));
    EXPECT_EQ(FlyOut(creature), 50);
    // At 8 x 50 / 128 + pi radians: just short of the far side.
    EXPECT_EQ(creature.GetPos(), CPoint(655, 401));
}

TEST_F(Flying, AnArcCentresOnTheMainDirectionButStartsFromTheFacing) {
    CGameSprite& creature = Flyer({400, 400}, 5, 8);
    creature.SetTargetFly(CGameSprite::FLY_90, static_cast<uint8_t>(CGameSprite::FLY_RIGHT), 100);
    EXPECT_EQ(creature.m_flight.turn, CGameSprite::FLY_RIGHT);
    EXPECT_EQ(creature.m_flight.origin, CPoint(400, 325));  // for facing west, three quarters of the radius up
    EXPECT_NEAR(creature.m_flight.startAngle, 3 * 3.1415926535 / 8 + 3.1415926535, 1e-9);
}

TEST_F(Flying, AFlightOfNoSizeOrWithoutSpeedEndsAtOnce) {
    // Each of these divided by zero, or never ended.
    const struct {
        uint8_t moveScale;
        uint8_t quarterTurns;
        int32_t radius;
    } cases[] = {{0, CGameSprite::FLY_0, 100}, {0, CGameSprite::FLY_90, 100}, {10, CGameSprite::FLY_90, 0},
                 {10, CGameSprite::FLY_0, 0},  {10, CGameSprite::FLY_0, 5},   {10, CGameSprite::FLY_0, -50}};
    for (const auto& [moveScale, quarterTurns, radius] : cases) {
        CGameSprite& creature = Flyer({400, 400}, 0, moveScale);
        creature.SetTargetFly(quarterTurns, CGameSprite::FLY_LEFT, radius);
        EXPECT_FALSE(creature.InFlight()) << int{moveScale} << " " << radius;
        EXPECT_EQ(creature.m_pose.m_nSequence, CGameSprite::SEQ_READY);
        creature.AIUpdateFly();
        EXPECT_EQ(creature.GetPos(), CPoint(400, 400));
    }
}

TEST_F(Flying, TheFlyActionTakesItsShapeFromTheTargetSelectorAndWaitsForTheLanding) {
    CGameSprite& creature = Flyer({400, 400}, 0, 8);
    creature.m_baseStats.m_flags |= 0x80000000;
    CAIAction fly(CAIAction::FLY, {}, 128, 0);
    fly.m_target.m_nEA = 255;     // to the right
    fly.m_target.m_nGeneral = 2;  // two quarter turns
    creature.m_curAction = fly;
    creature.m_nActionTicks = 0;
    EXPECT_EQ(creature.Fly(), CGameAIBase::ACTION_NORMAL);
    EXPECT_EQ(creature.m_flight.turn, CGameSprite::FLY_RIGHT);
    EXPECT_NEAR(creature.m_movement.m_flightLength, 50.265, 0.001);
    creature.m_nActionTicks = 1;
    EXPECT_EQ(creature.Fly(), CGameAIBase::ACTION_NORMAL);
    FlyOut(creature);
    EXPECT_EQ(creature.Fly(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_baseStats.m_flags & 0x80000000, 0u);
}

TEST_F(Flying, ARandomFlightStaysInsideTheAreaAndComesAgain) {
    CGameSprite& creature = Flyer({640, 480}, 5, 8);
    creature.m_curAction = CAIAction(CAIAction::RANDOMFLY);
    EXPECT_EQ(creature.RandomFly(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_pose.m_nDirection, 4);
    ASSERT_EQ(creature.m_queuedActions.size(), 2u);
    const CAIAction flight = creature.m_queuedActions.front();
    EXPECT_EQ(flight.m_nActionID, CAIAction::FLY);
    EXPECT_EQ(creature.m_queuedActions.back().m_nActionID, CAIAction::RANDOMFLY);
    EXPECT_GE(flight.m_nParam1, CGameSprite::FLY_RADIUS_BASE);
    EXPECT_LT(flight.m_nParam1, CGameSprite::FLY_RADIUS_BASE + CGameSprite::FLY_RADIUS_RANDOM);

    creature.m_curAction = flight;
    creature.m_nActionTicks = 0;
    creature.Fly();
    FlyOut(creature);
    const CPoint end = creature.GetPos();
    EXPECT_TRUE(end.x >= 0 && end.x < 1280 && end.y >= 0 && end.y < 960) << end.x << "," << end.y;
}

TEST_F(Flying, ARandomFlightWithNoEndInsideSetsTheCreatureDownAtTheEdge) {
    // Off the area, even a whole circle ends outside it.
    CGameSprite& creature = Flyer({100, 100}, 0, 8);
    creature.RemoveObjectSearch({6, 8});
    creature.m_pos = {-3000, -3000};
    creature.m_curAction = CAIAction(CAIAction::RANDOMFLY);
    EXPECT_EQ(creature.RandomFly(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.GetPos(), CPoint(10, 10));
    EXPECT_EQ(creature.m_queuedActions.size(), 1u);
}

}  // namespace
