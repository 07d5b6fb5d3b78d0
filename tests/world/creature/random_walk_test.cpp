#include "screens/view/zorbelin.h"
#include "support/game/test_objects.h"

namespace {

class Wandering : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_area->GetView().m_rectView = {0, 0, 400, 300};
    }
    static std::vector<int16_t> Queue(const CGameSprite& creature) {
        std::vector<int16_t> ids;
        for (const CAIAction& action : creature.m_queuedActions) ids.push_back(action.m_nActionID);
        return ids;
    }
    // Runs the stroll until it walks, and gives the walk.
    static CAIAction NextWalk(CGameSprite& creature, int16_t id) {
        for (int run = 0; run < 100; ++run) {
            creature.m_queuedActions.clear();
            creature.m_curAction = CAIAction(id);
            creature.RandomWalk();
            const CAIAction& first = creature.m_queuedActions.front();
            if (first.m_nActionID != CAIAction::WAIT) return first;
        }
        return {};
    }
};

TEST_F(Wandering, ATurnWaitsThenFacesAndComesAgain) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {600, 480});
    for (int run = 0; run < 20; ++run) {
        creature.m_queuedActions.clear();
        creature.m_curAction = CAIAction(CAIAction::RANDOMTURN);
        EXPECT_EQ(creature.RandomWalk(), CGameAIBase::ACTION_DONE);
        ASSERT_EQ(Queue(creature), (std::vector<int16_t>{CAIAction::WAIT, CAIAction::FACE, CAIAction::RANDOMTURN}));
        const int32_t wait = creature.m_queuedActions.front().m_nParam1;
        const int32_t facing = std::next(creature.m_queuedActions.begin())->m_nParam1;
        EXPECT_TRUE(wait >= 1 && wait <= 10) << wait;
        EXPECT_TRUE(facing >= 0 && facing <= 15) << facing;
    }
}

TEST_F(Wandering, AStrollStaysWithinHalfTheViewAndWalksInTheBackground) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {600, 480});
    for (const int16_t id : {CAIAction::RANDOMWALK, CAIAction::RANDOMWALKRUNNING}) {
        for (int run = 0; run < 20; ++run) {
            const CAIAction walk = NextWalk(creature, id);
            EXPECT_EQ(walk.m_nActionID, id == CAIAction::RANDOMWALK ? CAIAction::MOVETOPOINT : CAIAction::RUNTOPOINT);
            EXPECT_EQ(walk.m_nParam1, CAIAction::BACKGROUND);
            EXPECT_EQ(walk.m_nParam2, -1);
            EXPECT_LE(std::abs(walk.m_ptDest.x - 600), 200);
            EXPECT_LE(std::abs(walk.m_ptDest.y - 480), 150);
            EXPECT_EQ(creature.m_queuedActions.back().m_nActionID, id);
        }
    }
}

TEST_F(Wandering, AWanderDistanceKeepsItNearItsHome) {
    m_area->GetView().m_rectView = {0, 0, 1000, 1000};
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {600, 480});
    creature.m_placement.m_randomWalkLimit = 100;
    // Near home it strolls about itself, farther off about its home: within half the distance either way.
    // Without a home it strolls about itself, wherever it stands.
    const std::pair<CPoint, CPoint> cases[] = {
        {{620, 480}, {600, 480}}, {{750, 480}, {750, 480}}, {{-1, -1}, {600, 480}}};
    for (auto [home, base] : cases) {
        creature.m_placement.m_homePoint = home;
        for (int run = 0; run < 20; ++run) {
            const CAIAction walk = NextWalk(creature, CAIAction::RANDOMWALK);
            EXPECT_LE(std::abs(walk.m_ptDest.x - base.x), 50) << home.x;
            EXPECT_LE(std::abs(walk.m_ptDest.y - base.y), 50) << home.x;
        }
    }
}

TEST_F(Wandering, ACountedStrollEndsWhenItsCountRunsOut) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {600, 480});
    for (const int16_t id : {CAIAction::RANDOMWALKCOUNTED, CAIAction::RANDOMWALKCONTINUOUSCOUNTED}) {
        creature.m_queuedActions.clear();
        creature.m_curAction = CAIAction(id, {}, 0, 0);
        const auto run = [&] {
            return id == CAIAction::RANDOMWALKCOUNTED ? creature.RandomWalk() : creature.RandomWalkContinuous();
        };
        EXPECT_EQ(run(), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(creature.m_queuedActions.back().m_nActionID, id);
        EXPECT_EQ(creature.m_queuedActions.back().m_nParam1, -1);
        creature.m_queuedActions.clear();
        creature.m_curAction.m_nParam1 = -1;
        EXPECT_EQ(run(), CGameAIBase::ACTION_DONE);
        EXPECT_TRUE(creature.m_queuedActions.empty());
    }
}

TEST_F(Wandering, ANewResponseOrACutSceneStopsIt) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {600, 480});
    creature.m_curAction = CAIAction(CAIAction::RANDOMWALKCONTINUOUS);
    EXPECT_EQ(creature.RandomWalkContinuous(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Queue(creature), (std::vector<int16_t>{CAIAction::MOVETOPOINT, CAIAction::RANDOMWALKCONTINUOUS}));

    creature.m_queuedActions.clear();
    Game().m_scene.afterCutSceneTicks = 5;
    EXPECT_EQ(creature.RandomWalkContinuous(), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(creature.m_queuedActions.empty());

    creature.m_bInterruptRequested = true;
    EXPECT_EQ(creature.RandomWalkContinuous(), CGameAIBase::ACTION_INTERRUPTABLE);
    creature.m_curAction = CAIAction(CAIAction::RANDOMWALK);
    EXPECT_EQ(creature.RandomWalk(), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_TRUE(creature.m_queuedActions.empty());
}

}  // namespace
