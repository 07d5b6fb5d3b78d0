#include "net/messages/message_handler.h"
#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/script/group.h"

namespace {

class Following : public ObjectsTest {
protected:
    CGameSprite& Creature(CPoint cell, uint8_t space = 1) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC, SearchGrid::CenterOf(cell));
        creature.m_animation.m_overrides |= CGameAnimation::OVERRIDE_PERSONAL_SPACE;
        creature.m_animation.m_personalSpace = space;
        return creature;
    }
    static CGameSprite& Member(CGameSprite& creature) {
        Game().GetGroup().Add(creature.GetId());
        return creature;
    }
    static std::vector<int16_t> Queue(const CGameSprite& creature) {
        std::vector<int16_t> ids;
        for (const CAIAction& action : creature.m_queuedActions) ids.push_back(action.m_nActionID);
        return ids;
    }
    static std::vector<int32_t> Path(std::initializer_list<CPoint> cells) {
        std::vector<int32_t> keys;
        for (const CPoint cell : cells) keys.push_back(SearchGrid::KeyOf(cell));
        return keys;
    }
};

TEST(FollowTheLeader, StopsSoManyCellsBackAlongThePath) {
    struct Case {
        std::vector<CPoint> path;
        int16_t distance;
        CPoint stop;  // cell
        size_t stepsLeft;
        bool beforeStart;
    };
    std::vector<CPoint> straight;
    for (int x = 10; x <= 20; ++x) straight.push_back({x, 10});
    const Case cases[] = {
        // Three steps of one cell back: the step that ends on the distance goes, the stopping point stays.
        {straight, 1, {18, 10}, 8, false},
        // Six cells into a step of ten, then the step ends there.
        {{{10, 10}, {20, 10}, {30, 10}}, 2, {24, 10}, 3, false},
        // Three cells along a step of (-6, -8), ten long: (-1.8, -2.4), each rounded down.
        {{{10, 10}, {16, 18}}, 1, {14, 15}, 2, false},
        // Too short: on beyond the start along the last step, which stays.
        {{{10, 10}, {11, 10}, {12, 10}}, 2, {5, 10}, 3, true},
        // A step that goes nowhere points nowhere, and divides nothing.
        {{{10, 10}, {10, 10}}, 1, {10, 10}, 2, true},
        {{{7, 9}}, 4, {7, 9}, 1, true},
    };
    for (const Case& row : cases) {
        std::vector<int32_t> steps;
        for (const CPoint cell : row.path) steps.push_back(SearchGrid::KeyOf(cell));
        bool beforeStart = !row.beforeStart;
        const CPoint stop = CGameSprite::AdjustTargetFollowTheLeader(steps, row.distance, beforeStart);
        EXPECT_EQ(stop, SearchGrid::CornerOf(row.stop)) << row.path.size() << " " << row.distance;
        EXPECT_EQ(steps.size(), row.stepsLeft) << row.path.size() << " " << row.distance;
        EXPECT_EQ(beforeStart, row.beforeStart) << row.path.size() << " " << row.distance;
    }
    std::vector<int32_t> sparse = {SearchGrid::KeyOf({10, 10}), SearchGrid::KeyOf({20, 10}),
                                   SearchGrid::KeyOf({30, 10})};
    bool beforeStart = false;
    CGameSprite::AdjustTargetFollowTheLeader(sparse, 2, beforeStart);
    EXPECT_EQ(SearchGrid::CellOfKey(sparse.back()), (CPoint{24, 10})) << "the last step is moved to the stop";
}

// Not in place, it takes the spot as its destination and goes to ask the way there.
TEST_F(Following, AFormationPlaceIsKeptWithinReachWhichDoesNotWrapForNarrowCreatures) {
    struct Case {
        uint8_t space;
        int cellsApart;
        bool inPlace;
    };
    const Case cases[] = {{3, 2, true}, {3, 3, false}, {1, 1, true}, {1, 2, false}, {1, 200 / 16, false}};
    for (const Case& row : cases) {
        CGameSprite& leader = Creature({10, 10}, row.space);
        CGameSprite& follower = Creature({10 + 2 + row.cellsApart, 10}, row.space);
        follower.m_curAction = CAIAction(CAIAction::FORMATION, {2, 0}, 0, 0);  // two cells to the leader's right
        EXPECT_NE(follower.Formation(&leader), CGameAIBase::ACTION_DONE);
        const CPoint spot = leader.GetPos() + CPoint{32, 0};
        EXPECT_EQ(follower.m_formation.destination, (row.inPlace ? CPoint{-1, -1} : spot))
            << int{row.space} << " " << row.cellsApart;
    }
}

TEST_F(Following, AFormationNeedsALeaderThatIsThereAndAWayToAsk) {
    CGameSprite& leader = Creature({10, 10});
    CGameSprite& follower = Creature({30, 10});
    follower.m_curAction = CAIAction(CAIAction::FORMATION, {2, 0}, 0, 0);
    EXPECT_EQ(follower.Formation(nullptr), CGameAIBase::ACTION_ERROR);
    leader.m_presence.m_bRenderable = false;
    EXPECT_EQ(follower.Formation(&leader), CGameAIBase::ACTION_ERROR);
    leader.m_presence.m_bRenderable = true;

    // The spot follows the leader's own destination while it has one.
    leader.m_formation.destination = {400, 300};
    CGameArea* area = std::exchange(follower.m_pArea, nullptr);  // in no area, nobody can be asked the way
    EXPECT_EQ(follower.Formation(&leader), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(follower.m_formation.destination, (CPoint{432, 300}));
    follower.m_pArea = area;
}

TEST_F(Following, AFormationAsksTheWayOnFootEvenForAFlier) {
    CGameSprite& leader = Member(Creature({10, 10}));
    CGameSprite& follower = Creature({30, 10});
    follower.m_nVertListType = CGameObject::LIST_FLIGHT;
    follower.m_terrainTable[3] = 7;
    follower.m_flightTerrainTable[3] = 9;
    for (const CAIAction& action : {CAIAction(CAIAction::FORMATION, {2, 0}, 0, 0),
                                    CAIAction(CAIAction::FOLLOWOBJECTFORMATION, {}, CAIGroup::FORMATION_T, 3)}) {
        follower.m_curAction = action;
        follower.m_formation = {};
        EXPECT_EQ(
            action.OfType(CAIAction::FORMATION) ? follower.Formation(&leader) : follower.FollowObjectFormation(&leader),
            CGameAIBase::ACTION_INTERRUPTABLE);
        const std::shared_ptr<CSearchRequest> request = follower.m_movement.request;
        ASSERT_NE(request, nullptr) << action.m_nActionID;
        EXPECT_EQ(request->m_terrainTable[3], 7) << action.m_nActionID;
        EXPECT_FALSE(request->m_bOnSearchMap) << "a flier is not held up by footprints";
    }
}

TEST_F(Following, AFormationSlotIsTakenAroundTheLeadersNextStep) {
    CGameSprite& leader = Member(Creature({10, 10}));
    leader.m_pose.m_nDirection = 8;  // up the screen: the tables as they stand
    CGameSprite& follower = Creature({15, 10});
    const auto slot = [&](int32_t formation, int32_t index) {
        follower.m_curAction = CAIAction(CAIAction::FOLLOWOBJECTFORMATION, {}, formation, index);
        return follower.FollowObjectFormation(&leader);
    };
    // Slot 1 of T is five cells to the right, where it stands.
    EXPECT_EQ(slot(CAIGroup::FORMATION_T, 1), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_EQ(follower.m_formation.destination, (CPoint{-1, -1}));
    // Slot 3 is five cells behind; slot 6 or more, with a group of six or fewer, is the leader's own.
    slot(CAIGroup::FORMATION_T, 3);
    EXPECT_EQ(follower.m_formation.destination, SearchGrid::CenterOf({10, 15}));
    follower.m_formation.ticks = 0;
    slot(CAIGroup::FORMATION_T | 0x100, 6);
    EXPECT_EQ(follower.m_formation.destination, SearchGrid::CenterOf({10, 10}));

    follower.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE, 2);
    EXPECT_EQ(slot(CAIGroup::FORMATION_T, 1), CGameAIBase::ACTION_ERROR);
}

TEST_F(Following, ALeaderMarksItselfAndWalks) {
    CGameSprite& leader = Creature({10, 10});
    leader.m_curAction = CAIAction(CAIAction::LEADER, {300, 200}, 1, -1);
    EXPECT_EQ(leader.Leader(), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(leader.m_movement.leadsGroup);
    EXPECT_EQ(leader.m_movement.groupParameter, 1);
    ASSERT_EQ(Queue(leader), std::vector<int16_t>{CAIAction::MOVETOPOINT});
    EXPECT_EQ(leader.m_queuedActions.front().m_ptDest, (CPoint{300, 200}));
}

TEST_F(Following, AFollowerFarFromTheLeadersStartOrPastItGoesStraightToItsStop) {
    CGameSprite& follower = Creature({40, 40});
    const auto follow = [&](CPoint start, int32_t distance) {
        follower.m_queuedActions.clear();
        follower.m_curAction = CAIAction(CAIAction::FOLLOW, {}, distance, start.x);
        follower.m_curAction.m_nParam3 = start.y;
        follower.m_nActionTicks = 0;
        return follower.Follow();
    };
    EXPECT_EQ(follow({0, 0}, 1), CGameAIBase::ACTION_ERROR) << "no path of the leader's";

    follower.m_formation.storedPaths.push_back(Path({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    EXPECT_EQ(follow({16, 12}, 1), CGameAIBase::ACTION_DONE);  // 790 pixels from the start
    ASSERT_EQ(Queue(follower), std::vector<int16_t>{CAIAction::MOVETOPOINTNORECTICLE});
    EXPECT_EQ(follower.m_queuedActions.front().m_ptDest, SearchGrid::CornerOf({3, 1}));
    EXPECT_TRUE(follower.m_formation.storedPaths.empty());

    // A path too short for the distance stops beyond its start, where nothing leads back along it.
    const CPoint near = SearchGrid::CenterOf({40, 41});
    follower.m_formation.storedPaths.push_back(Path({{40, 41}, {40, 42}, {40, 43}}));
    EXPECT_EQ(follow(near, 3), CGameAIBase::ACTION_DONE);
    ASSERT_EQ(Queue(follower), std::vector<int16_t>{CAIAction::MOVETOPOINTNORECTICLE});
    EXPECT_EQ(follower.m_queuedActions.front().m_ptDest, SearchGrid::CornerOf({40, 33}));
}

TEST_F(Following, TheLeadersPathLinesUpEveryMemberBehindIt) {
    CGameSprite& leader = Member(Creature({10, 10}));
    CGameSprite& second = Member(Creature({10, 14}));
    Game().GetGroup().Add(9999);  // gone: no place in the line
    CGameSprite& third = Member(Creature({10, 18}));
    third.m_curAction = CAIAction(CAIAction::MOVETOPOINT, {}, 0, -1);
    Messages().ClearMessages();

    const std::vector<int32_t> path = Path({{10, 10}, {10, 9}, {10, 8}});
    Game().GetGroup().HandleFollowPath(path, {160, 96}, leader.GetPos(), 0);
    EXPECT_EQ(Messages().GetCount(), 1u) << "the one behind the leader may go";
    EXPECT_TRUE(Queue(leader).empty());
    for (CGameSprite* follower : {&second, &third}) {
        EXPECT_EQ(Queue(*follower),
                  (std::vector<int16_t>{CAIAction::WAITINLINE, CAIAction::SMALLWAIT, CAIAction::FOLLOW}));
        const CAIAction& follow = follower->m_queuedActions.back();
        EXPECT_EQ(follow.m_ptDest, (CPoint{160, 96}));
        EXPECT_EQ(follow.m_nParam2, leader.GetPos().x);
        EXPECT_EQ(follow.m_nParam3, leader.GetPos().y);
        EXPECT_EQ(follower->m_formation.storedPaths.size(), 1u);
        EXPECT_EQ(follower->m_formation.storedPaths.front(), path);
        EXPECT_TRUE(follower->m_bInterruptRequested);
    }
    EXPECT_EQ(second.m_queuedActions.back().m_nParam1, 1);
    EXPECT_EQ(third.m_queuedActions.back().m_nParam1, 2);
    EXPECT_EQ(second.m_movement.waitingFollowerId, 9999);
    EXPECT_EQ(third.m_movement.waitingFollowerId, NO_OBJECT);

    // Appended to a walk, the follow goes behind it and nothing else.
    third.m_queuedActions.clear();
    third.m_bInterruptRequested = false;
    Game().GetGroup().HandleFollowPath(path, {160, 96}, leader.GetPos(), 1);
    EXPECT_EQ(Queue(third), std::vector<int16_t>{CAIAction::FOLLOW});
    EXPECT_FALSE(third.m_bInterruptRequested);
    EXPECT_EQ(third.m_formation.storedPaths.size(), 2u);
    Messages().ClearMessages();
}

TEST_F(Following, EachWaitsInLineUntilTheOneAheadHasItsPath) {
    CGameSprite& leader = Member(Creature({10, 10}));
    CGameSprite& second = Member(Creature({10, 14}));
    CGameSprite& third = Member(Creature({10, 18}));
    Messages().ClearMessages();
    Game().GetGroup().HandleFollowPath(Path({{10, 10}, {10, 9}, {10, 8}}), {160, 96}, leader.GetPos(), 0);
    const auto waitInLine = [](CGameSprite& follower) {
        follower.m_curAction = CAIAction(CAIAction::WAITINLINE, {-1, -1}, 0, -1);
        return follower.ExecuteAction();
    };
    EXPECT_EQ(waitInLine(second), CGameAIBase::ACTION_INTERRUPTABLE) << "let go before the messages ran";

    // The leader's word lets the second go, once; the third waits for the second's path.
    Messages().AsynchronousUpdate();
    EXPECT_EQ(waitInLine(second), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(waitInLine(second), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_EQ(waitInLine(third), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_EQ(second.m_movement.waitingFollowerId, third.GetId());
}

TEST_F(Following, AGroupOrderedToFollowSendsOnlyItsLeaderAndStopsTheLine) {
    CGameSprite& leader = Member(Creature({10, 10}));
    CGameSprite& second = Member(Creature({10, 14}));
    second.m_movement.following = true;
    Messages().ClearMessages();
    Game().GetGroup().GroupSetTarget({320, 240}, false, CAIGroup::FORMATION_FOLLOW, {-1, -1});
    ASSERT_EQ(Queue(leader), std::vector<int16_t>{CAIAction::LEADER});
    EXPECT_EQ(leader.m_queuedActions.front().m_ptDest, (CPoint{320, 240}));
    EXPECT_EQ(leader.m_queuedActions.front().m_nParam1, 0);
    EXPECT_TRUE(leader.m_bInterruptRequested);
    EXPECT_TRUE(Queue(second).empty());
    EXPECT_EQ(Messages().GetCount(), 2u);
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(second.m_movement.following);

    // Appended behind a walk, the leader keeps walking first.
    leader.m_queuedActions.clear();
    leader.m_bInterruptRequested = false;
    leader.m_curAction = CAIAction(CAIAction::MOVETOPOINT, {}, 0, -1);
    Game().GetGroup().FollowLeader({320, 240}, true);
    EXPECT_EQ(Queue(leader), std::vector<int16_t>{CAIAction::LEADER});
    EXPECT_EQ(leader.m_queuedActions.front().m_nParam1, 1);
    EXPECT_FALSE(leader.m_bInterruptRequested);
    Messages().ClearMessages();
}

TEST_F(Following, ABurrowerGoesUnderTheGroundBeforeItTakesItsSlot) {
    CGameSprite& leader = Member(Creature({10, 10}));
    leader.m_pose.m_nDirection = 8;
    CGameSprite& follower = Creature({20, 10});
    follower.m_animation.Set(CGameAnimationType::SetAnimationType(0x3000, {}, 0));
    follower.m_animation->SetSequence(CGameSprite::SEQ_EMERGE);
    ASSERT_TRUE(follower.IsAboveGround());
    follower.m_curAction = CAIAction(CAIAction::FOLLOWOBJECTFORMATION, {}, CAIGroup::FORMATION_T, 1);
    Messages().ClearMessages();
    EXPECT_EQ(follower.FollowObjectFormation(&leader), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_EQ(Messages().GetCount(), 1u) << "told to hide";
    EXPECT_EQ(follower.m_formation.destination, (CPoint{-1, -1}));
    Messages().AsynchronousUpdate();
    follower.m_animation->SetSequence(CGameSprite::SEQ_HIDE);
    follower.m_pose.m_nSequence = CGameSprite::SEQ_HIDE;
    EXPECT_EQ(follower.FollowObjectFormation(&leader), CGameAIBase::ACTION_INTERRUPTABLE) << "still hiding";
    EXPECT_EQ(follower.m_formation.destination, (CPoint{-1, -1}));
    follower.m_pose.m_nSequence = CGameSprite::SEQ_READY;
    follower.FollowObjectFormation(&leader);
    EXPECT_EQ(follower.m_formation.destination, SearchGrid::CenterOf({15, 10}));
    Messages().ClearMessages();
}

}  // namespace
