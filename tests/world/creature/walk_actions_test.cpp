#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"
#include "world/area/file/area_file.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_request.h"
#include "world/objects/trigger_region.h"
#include "world/rules/game_options.h"

namespace {

class WalkingActions : public ObjectsTest {
protected:
    // The action as the dispatch hands it over: current, on its first update.
    void Start(CGameSprite& creature, const CAIAction& action) {
        creature.m_queuedActions.clear();
        creature.m_curAction = action;
        creature.m_nActionTicks = 0;
    }
    static CAIAction Walk(int16_t id, CPoint point, int32_t first = 0, int32_t second = 0) {
        return CAIAction(id, point, first, second);
    }
    static std::vector<int16_t> Queue(const CGameSprite& creature) {
        std::vector<int16_t> ids;
        for (const CAIAction& action : creature.m_queuedActions) ids.push_back(action.m_nActionID);
        return ids;
    }
};

TEST_F(WalkingActions, AWalkToItsOwnCellEndsAtHomeAndOneOffTheAreaFails) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    Start(creature, Walk(CAIAction::MOVETOPOINT, {110, 107}));
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_placement.m_homePoint, CPoint(100, 100));

    // 80 x 80 cells: 1280 by 960 pixels.
    for (const CPoint outside : {CPoint{-1, 100}, CPoint{1280, 100}, CPoint{100, 960}}) {
        Start(creature, Walk(CAIAction::MOVETOPOINT, outside));
        EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_ERROR) << outside.x << "," << outside.y;
        EXPECT_EQ(creature.MoveToPoint(outside), CGameAIBase::ACTION_ERROR);
    }
    EXPECT_EQ(creature.MoveToPoint(CPoint{104, 98}), CGameAIBase::ACTION_DONE);
}

TEST_F(WalkingActions, TheVariableWalkUnpacksItsPointOrGoesHome) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {300, 200});
    creature.m_localVariables.SetKeyValue("SPOT", (300 << 16) | 203);
    CAIAction toSpot = Walk(CAIAction::MOVETOVARIABLE, {});
    toSpot.m_sString1 = "LocalsSpot";
    Start(creature, toSpot);
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_DONE);

    // Without the variable, home is where it walks; there it is.
    creature.m_placement.m_homePoint = {302, 195};
    toSpot.m_sString1 = "LOCALSELSEWHERE";
    Start(creature, toSpot);
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_DONE);
}

TEST_F(WalkingActions, TheWalkThatMayJumpCountsDownAndThenJumps) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    Start(creature, Walk(CAIAction::MOVETOPOINTORJUMP, {100, 100}, 3));
    creature.MoveToPoint();
    EXPECT_EQ(creature.m_curAction.m_nParam1, 2);
    Start(creature, Walk(CAIAction::MOVETOPOINTORJUMP, {600, 400}, 1));
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_curAction.m_nActionID, CAIAction::JUMPTOPOINT);
    EXPECT_EQ(creature.GetPos(), CPoint(600, 400));
}

TEST_F(WalkingActions, TooHeavyToMoveFailsAndSlowedGoesOn) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE, 2);
    Start(creature, Walk(CAIAction::MOVETOPOINT, {100, 100}));
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(creature.MoveToObject(&creature), CGameAIBase::ACTION_ERROR);
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE, 1);
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_DONE);
}

TEST_F(WalkingActions, TheFirstUpdateAsksForAWayThereAndLaterOnesWait) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    const std::pair<int16_t, int16_t> cases[] = {{CAIAction::MOVETOPOINT, CGameAIBase::ACTION_INTERRUPTABLE},
                                                 {CAIAction::MOVETOPOINTNOINTERRUPT, CGameAIBase::ACTION_NORMAL}};
    for (auto [id, walking] : cases) {
        creature.DropSearchRequest();
        // A retry walks to where the walk before it went, and asks anew all the same.
        creature.m_movement.destination = {500, 300};
        Start(creature, Walk(id, {500, 300}));
        EXPECT_EQ(creature.MoveToPoint(), walking) << id;
        const std::shared_ptr<CSearchRequest> request = creature.m_movement.request;
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->m_targetPoints, std::vector<CPoint>{CPoint(500, 300)});
        EXPECT_EQ(request->m_list, CSearchRequest::LIST_FRONT);
        EXPECT_EQ(creature.m_movement.destination, CPoint(500, 300));

        creature.m_nActionTicks = 1;
        EXPECT_EQ(creature.MoveToPoint(), walking);
        EXPECT_EQ(creature.m_movement.request, request);
    }
}

TEST_F(WalkingActions, WithEnhancedPathFindingOnlyAPartyMemberAsksAgainNowAndThen) {
    Options().m_bEnhancedPathFinding = true;
    CGameSprite& member = PlaceMember(0, {100, 100});
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 200});
    for (CGameSprite* creature : {&member, &stranger}) {
        Start(*creature, Walk(CAIAction::MOVETOPOINT, {500, 300}));
        creature->MoveToPoint();
        const std::shared_ptr<CSearchRequest> first = creature->m_movement.request;
        ASSERT_NE(first, nullptr);
        creature->m_nActionTicks = 1;
        creature->m_walking.rePathTimer = 59;
        creature->MoveToPoint();
        EXPECT_EQ(creature->m_movement.request, first);
        // Above 60 updates a member asks anew, and starts counting again from below 30.
        creature->MoveToPoint();
        const bool inParty = creature == &member;
        EXPECT_EQ(creature->m_movement.request != first, inParty);
        EXPECT_EQ(creature->m_walking.rePathTimer < 30, inParty);
    }
}

TEST_F(WalkingActions, AStrollAsksOnTheBackListFromItsOwnCell) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    Start(creature, Walk(CAIAction::MOVETOPOINT, {500, 300}, CAIAction::BACKGROUND, -1));
    creature.MoveToPoint();
    ASSERT_NE(creature.m_movement.request, nullptr);
    const CSearchRequest& request = *creature.m_movement.request;
    EXPECT_EQ(request.m_list, CSearchRequest::LIST_BACK);
    EXPECT_EQ(request.m_ptStart, CPoint(6, 8));
    EXPECT_EQ(request.m_nMinNodesBack, 110);
    EXPECT_EQ(request.m_nMaxNodesBack, CSearchRequest::MINNODESBACK);

    // Once its request is lost it gives up; the next stroll follows.
    creature.DropSearchRequest();
    creature.m_nActionTicks = 1;
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_ERROR);
    EXPECT_TRUE(creature.m_queuedActions.empty());
}

TEST_F(WalkingActions, AWalkThatEndedShortQueuesItsRetriesBehindAShortWait) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    const std::pair<int16_t, std::vector<int16_t>> cases[] = {
        {CAIAction::MOVETOPOINT, {CAIAction::SMALLWAIT, CAIAction::MOVETOPOINT}},
        {CAIAction::RUNTOVARIABLE, {CAIAction::SMALLWAIT, CAIAction::MOVETOPOINT, CAIAction::RUNTOPOINT}},
        {CAIAction::RUNTOPOINT,
         {CAIAction::SMALLWAIT, CAIAction::MOVETOPOINT, CAIAction::RUNTOPOINT, CAIAction::RUNTOPOINT}},
        {CAIAction::RUNTOPOINTUNMARKED,
         {CAIAction::SMALLWAIT, CAIAction::MOVETOPOINT, CAIAction::RUNTOPOINT, CAIAction::RUNTOPOINTUNMARKED}},
    };
    for (const auto& [id, queued] : cases) {
        CAIAction walk = Walk(id, {500, 300}, 0, 1);
        walk.m_sString1 = "GLOBALNONE";  // a variable walk without its variable goes home
        creature.m_placement.m_homePoint = {500, 300};
        Start(creature, walk);
        creature.m_nActionTicks = 3;
        EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_ERROR) << id;
        EXPECT_EQ(Queue(creature), queued) << id;
        const CAIAction& pause = creature.m_queuedActions.front();
        EXPECT_GE(pause.m_nParam1, 1);
        EXPECT_LE(pause.m_nParam1, 8);
        const CAIAction& retry = *std::next(creature.m_queuedActions.begin());
        EXPECT_EQ(retry.m_ptDest, CPoint(500, 300));
        EXPECT_EQ(retry.m_nParam2, 2);
        EXPECT_EQ(creature.m_placement.m_homePoint, CPoint(100, 100));
    }

    // The fifth time it fails for good, and a waiting response queues nothing.
    Start(creature, Walk(CAIAction::MOVETOPOINT, {500, 300}, 0, 4));
    creature.m_nActionTicks = 3;
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_ERROR);
    EXPECT_TRUE(creature.m_queuedActions.empty());
    Start(creature, Walk(CAIAction::MOVETOPOINT, {500, 300}, 0, 0));
    creature.m_nActionTicks = 3;
    creature.m_bInterruptRequested = true;
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_ERROR);
    EXPECT_TRUE(creature.m_queuedActions.empty());
}

TEST_F(WalkingActions, AFailedWalkKeepsTheNextLeaveOnlyInsideItsRegion) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    STriggerObjectWrapper stored;
    stored.record.bounds = {CAreaPoint{80, 80}, CAreaPoint{120, 120}};
    stored.outline = {{80, 80}, {120, 80}, {120, 120}, {80, 120}};
    const CGameTrigger& region = *CGameTrigger::Create(*m_area, stored);
    const CAIAction leave(CAIAction::LEAVEAREANAME, {}, region.GetId(), 0);
    for (const bool inside : {true, false}) {
        creature.JumpToPoint(inside ? CPoint(100, 100) : CPoint(300, 300));
        Start(creature, Walk(CAIAction::MOVETOPOINT, {-5, 100}));
        creature.m_queuedActions.push_back(leave);
        EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_ERROR);
        EXPECT_EQ(Queue(creature).size(), inside ? 1u : 0u) << inside;
    }
    // A retry goes after the leave: its copy runs first.
    Start(creature, Walk(CAIAction::MOVETOPOINT, {500, 300}));
    creature.m_queuedActions.push_back(leave);
    creature.m_nActionTicks = 1;
    creature.MoveToPoint();
    EXPECT_EQ(Queue(creature), (std::vector<int16_t>{CAIAction::LEAVEAREANAME, CAIAction::SMALLWAIT,
                                                     CAIAction::MOVETOPOINT, CAIAction::LEAVEAREANAME}));
}

TEST_F(WalkingActions, AWalkOnTheWayToActAsksAgainAFewTimesAndThenFails) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    const CPoint there = {500, 300};
    EXPECT_EQ(creature.MoveToPoint(there), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_NE(creature.m_movement.request, nullptr);
    EXPECT_EQ(creature.MoveToPoint(there), CGameAIBase::ACTION_INTERRUPTABLE);
    // Each time it is left with neither a path nor a request, it asks anew, four times.
    for (int retry = 1; retry <= CGameSprite::WALK_RETRY; ++retry) {
        creature.DropSearchRequest();
        EXPECT_EQ(creature.MoveToPoint(there), CGameAIBase::ACTION_INTERRUPTABLE) << retry;
        EXPECT_NE(creature.m_movement.request, nullptr);
    }
    creature.DropSearchRequest();
    EXPECT_EQ(creature.MoveToPoint(there), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(creature.m_movement.request, nullptr);
    // The next walk starts afresh.
    EXPECT_EQ(creature.MoveToPoint(there), CGameAIBase::ACTION_INTERRUPTABLE);
}

TEST_F(WalkingActions, SmallCreaturesReachEachOtherOnlyWhenTheyTouch) {
    CGameSprite& walker = PlaceCreature(CAIObjectType::EA_NEUTRAL, {8, 6});
    CGameSprite& target = PlaceCreature(CAIObjectType::EA_NEUTRAL, {8, 6});
    // Both one or two cells wide: a reach of 0, never 255.
    const std::pair<int, int16_t> cases[] = {
        {1, CGameAIBase::ACTION_DONE}, {2, CGameAIBase::ACTION_INTERRUPTABLE}, {60, CGameAIBase::ACTION_INTERRUPTABLE}};
    for (auto [cells, result] : cases) {
        for (CGameSprite* creature : {&walker, &target}) creature->m_animation.m_personalSpace = 1;
        walker.m_animation.m_overrides = target.m_animation.m_overrides = CGameAnimation::OVERRIDE_PERSONAL_SPACE;
        target.JumpToPoint(SearchGrid::CenterOf({10 + cells, 40}));
        walker.JumpToPoint(SearchGrid::CenterOf({10, 40}));
        walker.DropSearchRequest();
        walker.m_walking = {};
        Start(walker, CAIAction(CAIAction::MOVETOOBJECT));
        EXPECT_EQ(walker.MoveToObject(&target), result) << cells;
    }
    EXPECT_EQ(walker.m_movement.request->m_targetIds, std::vector<int32_t>{target.GetId()});

    // A follower stops within four cells more, where any other walk goes on.
    target.JumpToPoint(SearchGrid::CenterOf({14, 40}));
    for (const int16_t id : {CAIAction::MOVETOOBJECTFOLLOW, CAIAction::MOVETOOBJECT}) {
        walker.DropSearchRequest();
        walker.m_walking = {};
        Start(walker, CAIAction(id));
        EXPECT_EQ(walker.MoveToObject(&target), CGameAIBase::ACTION_INTERRUPTABLE);
        EXPECT_EQ(walker.m_movement.request != nullptr, id == CAIAction::MOVETOOBJECT) << id;
    }
}

TEST_F(WalkingActions, AnObjectWalkAsksAgainOnlyEveryFewUpdates) {
    CGameSprite& walker = PlaceCreature(CAIObjectType::EA_NEUTRAL, SearchGrid::CenterOf({10, 40}));
    CGameSprite& target = PlaceCreature(CAIObjectType::EA_NEUTRAL, SearchGrid::CenterOf({30, 40}));
    Start(walker, CAIAction(CAIAction::MOVETOOBJECTNOINTERRUPT));
    EXPECT_EQ(walker.MoveToObject(&target), CGameAIBase::ACTION_NORMAL);
    EXPECT_EQ(walker.m_walking.rePathCounter, 1);
    // While the request stands for the same cell, nothing changes.
    EXPECT_EQ(walker.MoveToObject(&target), CGameAIBase::ACTION_NORMAL);
    EXPECT_EQ(walker.m_walking.rePathCounter, 1);
    // The target moves: seven updates pass before it asks again.
    target.JumpToPoint(SearchGrid::CenterOf({30, 50}));
    for (int update = 1; update < CGameSprite::SEARCH_PAUSE; ++update) {
        walker.DropSearchRequest();
        walker.MoveToObject(&target);
        EXPECT_EQ(walker.m_movement.request, nullptr) << update;
    }
    walker.MoveToObject(&target);
    ASSERT_NE(walker.m_movement.request, nullptr);
    EXPECT_EQ(walker.m_movement.destination, SearchGrid::CenterOf({30, 50}));
}

TEST_F(WalkingActions, ABurrowerGoesBelowGroundBeforeItWalks) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    creature.m_animation.Set(CGameAnimationType::SetAnimationType(0x3000, {}, 0));
    const std::pair<int16_t, int16_t> cases[] = {{CAIAction::MOVETOPOINT, CGameAIBase::ACTION_INTERRUPTABLE},
                                                 {CAIAction::MOVETOPOINTNOINTERRUPT, CGameAIBase::ACTION_NORMAL}};
    for (auto [id, holding] : cases) {
        creature.SetSequence(CGameSprite::SEQ_EMERGE);
        ASSERT_TRUE(creature.IsAboveGround());
        creature.DropSearchRequest();
        creature.m_movement.destination = {-1, -1};
        Start(creature, Walk(id, {500, 300}));
        EXPECT_EQ(creature.MoveToPoint(), holding) << id;
        EXPECT_EQ(creature.m_movement.request, nullptr);
    }
    // Down, and done hiding, it sets off.
    creature.SetSequence(CGameSprite::SEQ_HIDE);
    creature.SetSequence(CGameSprite::SEQ_READY);
    ASSERT_FALSE(creature.IsAboveGround());
    EXPECT_EQ(creature.MoveToPoint(), CGameAIBase::ACTION_NORMAL);
    EXPECT_NE(creature.m_movement.request, nullptr);
}

TEST_F(WalkingActions, AnObjectWalkToAnotherAreaMakesForTheWayOutAndGivesUpInTime) {
    CGameArea& cellar = MakeTestArea("AR0200");
    CGameSprite& target = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    target.CGameObject::AddToArea(&cellar, {300, 300}, 0, CGameObject::LIST_FRONT);
    cellar.SortLists();
    STriggerObjectWrapper stored = {{}, {{200, 280}, {260, 280}, {260, 320}, {200, 320}}};
    stored.record.type = CAreaFileTriggerObject::TRAVEL;
    stored.record.destinationArea = "AR0200";
    const CGameTrigger& way = *CGameTrigger::Create(*m_area, stored);
    m_area->SortLists();

    CGameSprite& walker = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 300});
    Start(walker, CAIAction(CAIAction::MOVETOOBJECT));
    m_area->m_input.m_bOverTravelEdge = true;
    EXPECT_EQ(walker.MoveToObject(&target), CGameAIBase::ACTION_NORMAL);
    ASSERT_NE(walker.m_movement.request, nullptr);
    EXPECT_EQ(walker.m_movement.request->m_targetIds, std::vector<int32_t>{way.GetId()});
    EXPECT_FALSE(m_area->m_input.m_bOverTravelEdge);
    // Its walk to the way out does not start the count again: the 150th update still walks, the next gives up.
    for (int update = 2; update <= 150; ++update)
        ASSERT_EQ(walker.MoveToObject(&target), CGameAIBase::ACTION_NORMAL) << update;
    EXPECT_EQ(walker.MoveToObject(&target), CGameAIBase::ACTION_ERROR);

    // A party member is not led off after somebody elsewhere.
    CGameSprite& member = PlaceMember(0, {100, 200});
    Start(member, CAIAction(CAIAction::MOVETOOBJECT));
    EXPECT_EQ(member.MoveToObject(&target), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(member.m_movement.request, nullptr);
}

TEST_F(WalkingActions, AnOffsetWalkIsCountedInCells) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    Start(creature, Walk(CAIAction::MOVETOOFFSET, {3, -2}));
    EXPECT_EQ(creature.MoveToOffset(), CGameAIBase::ACTION_DONE);
    ASSERT_EQ(Queue(creature), std::vector<int16_t>{CAIAction::MOVETOPOINT});
    const CAIAction& walk = creature.m_queuedActions.front();
    EXPECT_EQ(walk.m_ptDest, CPoint(148, 76));
    EXPECT_EQ(walk.m_nParam1, 0);
    EXPECT_EQ(walk.m_nParam2, -1);

    creature.m_bInterruptRequested = true;
    EXPECT_EQ(creature.MoveToOffset(), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_EQ(Queue(creature).size(), 1u);
}

}  // namespace
