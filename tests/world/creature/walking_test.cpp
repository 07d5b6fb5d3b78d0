#include <set>

#include "foundation/random.h"
#include "support/game/still_animation.h"
#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/search/search_request.h"
#include "world/game/object_array.h"

namespace {

constexpr int16_t SEQ_READY = CGameSprite::SEQ_READY;
constexpr int16_t SEQ_WALK = CGameSprite::SEQ_WALK;
constexpr int16_t SEQ_HEAD_TURN = CGameSprite::SEQ_HEAD_TURN;

using Cells = std::vector<CPoint>;

Cells CellsOf(const std::vector<int32_t>& path) {
    Cells cells;
    for (const int32_t key : path) cells.push_back(SearchGrid::CellOfKey(key));
    return cells;
}

std::vector<int32_t> KeysOf(const Cells& cells) {
    std::vector<int32_t> keys;
    for (const CPoint cell : cells) keys.push_back(SearchGrid::KeyOf(cell));
    return keys;
}

class Walking : public ObjectsTest {
protected:
    // A monster of one cell that stands on the map, at the centre of `cell`.
    CGameSprite& Walker(CPoint cell, bool smooth = false, uint8_t allegiance = CAIObjectType::EA_ENEMY) {
        CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        creature.SetAIType(CAIObjectType(allegiance, 1, 1, 1, 0, 1, 0, creature.GetId()));
        creature.m_animation.Set(CGameAnimationType::SetAnimationType(0x7000, {}, 0));
        creature.m_animation->SetPathSmooth(smooth);
        creature.AddToArea(m_area, SearchGrid::CenterOf(cell), 0, CGameObject::LIST_FRONT);
        m_area->SortLists();
        return creature;
    }
    CGameSprite& Member(CPoint cell, bool smooth = false) {
        CGameSprite& member = Walker(cell, smooth, CAIObjectType::EA_PC);
        Game().m_party.members.push_back(member.GetId());
        Game().m_party.characterSlots.at(Game().m_party.members.size() - 1) = member.GetId();
        return member;
    }
    void Wall(int32_t x, int32_t fromY, int32_t toY) {
        for (int32_t y = fromY; y <= toY; ++y) m_area->GetSearchMap().AddObject({x, y}, 1, false);
    }
};

TEST_F(Walking, ANewRequestIsFilledForTheCreatureAndItsArea) {
    CGameSprite& walker = Walker({5, 5});
    walker.m_terrainTable[3] = 7;
    walker.m_flightTerrainTable[3] = 9;
    m_area->m_nPathNodeBudget = 300;

    const auto request = walker.NewSearchRequest(false);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->m_sourceId, walker.GetId());
    EXPECT_EQ(request->m_allegiance, CAIObjectType::EA_ENEMY);
    EXPECT_EQ(request->m_pSearchBitmap, &m_area->GetSearchMap());
    EXPECT_EQ(request->m_terrainTable[3], 7);
    EXPECT_TRUE(request->m_bOnSearchMap);
    EXPECT_EQ(request->m_nMaxNodes, CSearchRequest::MAXNODES);

    // Outside the party the area's limit holds, and lowers the first limit with it.
    const auto limited = walker.NewSearchRequest(true);
    EXPECT_EQ(limited->m_nMaxNodes, 300);
    EXPECT_EQ(limited->m_nMinNodes, std::min(CSearchRequest::MINNODES, 300));
    EXPECT_EQ(limited->m_nMaxNodesBack, CSearchRequest::MAXNODESBACK);
    EXPECT_EQ(Member({9, 9}).NewSearchRequest(true)->m_nMaxNodes, CSearchRequest::MAXNODES);
    // An area that has no limit of its own leaves the game's.
    m_area->m_nPathNodeBudget = 0;
    EXPECT_EQ(walker.NewSearchRequest(true)->m_nMaxNodes, CSearchRequest::MAXNODES);

    walker.m_nVertListType = CGameObject::LIST_FLIGHT;
    const auto flying = walker.NewSearchRequest(false);
    EXPECT_EQ(flying->m_terrainTable[3], 9);
    EXPECT_FALSE(flying->m_bOnSearchMap);

    walker.RemoveFromArea();
    CGameSprite nowhere;
    EXPECT_EQ(nowhere.NewSearchRequest(true), nullptr);
}

TEST_F(Walking, ATargetIsSearchedForInTheNextFrame) {
    CGameSprite& walker = Walker({5, 5});
    walker.m_movement.path = KeysOf({{5, 5}, {6, 5}});
    walker.SetTarget(SearchGrid::CenterOf({12, 5}), false);

    EXPECT_TRUE(walker.m_movement.path.empty());
    EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_READY);
    const auto request = walker.m_movement.request;
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->m_targetPoints, (Cells{SearchGrid::CenterOf({12, 5})}));
    EXPECT_EQ(request->m_queueDelay, 0);
    m_game.Step();
    EXPECT_EQ(request->m_serviceState, CSearchRequest::STATE_DONE);
    EXPECT_EQ(CellsOf(request->m_path).back(), (CPoint{12, 5}));
}

TEST_F(Walking, ANewTargetLeavesTheOldRequestStaleAndUnanswered) {
    CGameSprite& walker = Walker({5, 5});
    walker.SetTarget(SearchGrid::CenterOf({12, 5}), false);
    const auto old = walker.m_movement.request;
    walker.SetTarget(SearchGrid::CenterOf({5, 12}), false);
    EXPECT_EQ(old->m_serviceState, CSearchRequest::STATE_STALE);
    m_game.Step();
    EXPECT_TRUE(old->m_path.empty());
    EXPECT_EQ(CellsOf(walker.m_movement.request->m_path).back(), (CPoint{5, 12}));
}

TEST_F(Walking, ARePathWaitsUpToFourteenUpdatesBeforeItIsQueued) {
    CGameSprite& walker = Walker({5, 5});
    SeedRandom(1);
    std::set<int> delays;
    for (int i = 0; i < 200; ++i) {
        walker.SetTarget(SearchGrid::CenterOf({12, 5}), true);
        delays.insert(walker.m_movement.request->m_queueDelay);
        EXPECT_TRUE(walker.m_movement.request->m_bRerouting);
    }
    EXPECT_EQ(*delays.begin(), 0);
    EXPECT_EQ(*delays.rbegin(), 14);
}

TEST_F(Walking, AClearStraightLineIsWalkedWithoutASearch) {
    struct Case {
        CPoint goal;
        bool rePath;
        bool wall;
        bool direct;
        bool backwards;
    };
    const Case cases[] = {
        {{20, 5}, false, false, true, false},  // far: turns to walk
        {{8, 7}, false, false, true, true},    // within 4 cells both ways: walked without turning
        {{20, 5}, true, false, false, false},  // a re-path always searches towards a point
        {{20, 5}, false, true, false, false},  // a wall in between
    };
    for (const Case& c : cases) {
        CGameSprite& walker = Walker({5, 5}, true);
        if (c.wall) Wall(10, 0, 20);
        walker.SetTarget(SearchGrid::CenterOf(c.goal), c.rePath);
        SpriteMovement& movement = walker.m_movement;
        if (c.direct) {
            EXPECT_EQ(movement.request, nullptr) << c.goal.x;
            EXPECT_EQ(CellsOf(movement.path), (Cells{{5, 5}, c.goal})) << c.goal.x;
            EXPECT_EQ(movement.nextPathIndex, 1);
            EXPECT_EQ(movement.waypoint, walker.GetPos() + CPoint(4, 3));
            EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_WALK);
            EXPECT_TRUE(walker.m_network.m_bSendSpriteUpdate);
        } else {
            EXPECT_NE(movement.request, nullptr) << c.goal.x;
            EXPECT_TRUE(movement.path.empty());
        }
        EXPECT_EQ(movement.m_bWalkBackwards, c.backwards) << c.goal.x;
        // The footprint is back where it was.
        EXPECT_TRUE(movement.m_bOnSearchMap);
        EXPECT_TRUE(m_area->GetSearchMap().HasCreature({5, 5}));
        walker.RemoveFromArea();
        Game().GetObjectArray().FreeDeleted();
        MakeOpenGround(m_area->GetSearchMap(), {80, 80});
    }
}

TEST_F(Walking, TowardsOneObjectTheStraightWayIsTakenEvenOnARePath) {
    CGameSprite& walker = Walker({5, 5}, true);
    // Its own cell is no obstacle: it takes none on the map.
    const CGameSprite& friendly = Place<CGameSprite>(SearchGrid::CenterOf({15, 5}));
    auto request = walker.NewSearchRequest(true);
    request->m_targetIds = {friendly.GetId()};
    walker.SetTarget(request, true, CSearchRequest::LIST_FRONT);
    EXPECT_EQ(walker.m_movement.request, nullptr);
    EXPECT_EQ(CellsOf(walker.m_movement.path), (Cells{{5, 5}, {15, 5}}));
}

TEST_F(Walking, APreparedRequestGoesToTheListItNames) {
    CGameSprite& walker = Walker({5, 5});
    walker.m_movement.path = KeysOf({{5, 5}, {6, 5}});
    auto request = walker.NewSearchRequest(false);
    request->m_targetPoints = {SearchGrid::CenterOf({12, 5})};
    request->m_ptStart = {6, 5};
    // A continuation keeps the part of the path it walks; a code that names no list is the back's.
    walker.SetTarget(request, false, 7);
    EXPECT_EQ(request->m_list, CSearchRequest::LIST_BACK);
    EXPECT_EQ(walker.m_movement.path.size(), 2u);
    EXPECT_EQ(walker.m_movement.request, request);
    m_game.Step();
    EXPECT_EQ(CellsOf(request->m_path).front(), (CPoint{6, 5}));

    auto front = walker.NewSearchRequest(false);
    front->m_targetPoints = {SearchGrid::CenterOf({12, 5})};
    walker.SetTarget(front, false, CSearchRequest::LIST_FRONT);
    EXPECT_TRUE(walker.m_movement.path.empty());
}

TEST_F(Walking, AShortPathWithNearEndsIsWalkedBackwards) {
    const std::pair<Cells, bool> cases[] = {
        {{{5, 5}, {6, 5}, {7, 6}, {9, 9}}, true},           // four cells, ends 4 apart both ways
        {{{5, 5}, {6, 5}, {7, 6}, {8, 7}, {9, 9}}, false},  // five cells
        {{{5, 5}, {10, 5}}, false},                         // ends 5 apart
        {{{5, 5}}, true},
    };
    CGameSprite& walker = Walker({5, 5});
    for (const auto& [cells, backwards] : cases) {
        walker.SetPath(KeysOf(cells));
        EXPECT_EQ(walker.m_movement.m_bWalkBackwards, backwards) << cells.size();
        EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_WALK);
    }
    walker.SetPath({});
    EXPECT_TRUE(walker.m_movement.path.empty());
    EXPECT_FALSE(walker.m_movement.m_bWalkBackwards);
}

// ---- The walking update

class WalkingUpdate : public Walking {
protected:
    // Standing in the way, for others to push aside. Its footprint, like every creature's here, covers its
    // neighbours.
    CGameSprite& Bystander(CPoint cell) {
        CGameSprite& creature = Walker(cell, false, CAIObjectType::EA_NEUTRAL);
        creature.RemoveObjectSearch(cell);
        creature.m_movement.m_bBumpable = true;
        creature.AddObjectSearch(cell, false);
        return creature;
    }
    void Block(CPoint cell) { m_area->GetSearchMap().AddObject(cell, 1, false); }
    bool Holds(CPoint cell) const { return m_area->GetSearchMap().HasCreature(cell); }
    static void Walk(CGameSprite& creature, const Cells& path, uint8_t scale) {
        creature.m_animation->SetMoveScale(scale);
        creature.SetPath(KeysOf(path));
    }
};

TEST_F(WalkingUpdate, ADelayedRequestIsCountedDownAndThenQueued) {
    CGameSprite& walker = Walker({5, 5});
    walker.SetTarget(SearchGrid::CenterOf({12, 5}), false);
    const auto request = walker.m_movement.request;
    m_game.Step();
    request->m_serviceState = CSearchRequest::STATE_WAITING;
    request->m_queueDelay = 3;
    for (const int left : {2, 1, 0}) {
        walker.AIUpdateWalk();
        EXPECT_EQ(request->m_queueDelay, left);
    }
    m_game.Step();
    EXPECT_EQ(request->m_serviceState, CSearchRequest::STATE_DONE);
}

TEST_F(WalkingUpdate, AFailedSearchLeavesTheCreatureLookingRound) {
    const std::pair<CSearchRequest::State, bool> cases[] = {{CSearchRequest::STATE_NO_TARGET, true},
                                                            {CSearchRequest::STATE_ERROR, false}};
    for (const auto& [state, noTarget] : cases) {
        CGameSprite& walker = Walker({5, 5});
        walker.SetTarget(SearchGrid::CenterOf({12, 5}), false);
        walker.m_movement.request->m_serviceState = state;
        walker.AIUpdateWalk();
        EXPECT_EQ(walker.m_movement.request, nullptr);
        EXPECT_EQ(walker.m_movement.noTarget, noTarget);
        EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_HEAD_TURN);
        // A new target forgets it.
        walker.SetTarget(SearchGrid::CenterOf({12, 5}), false);
        EXPECT_FALSE(walker.m_movement.noTarget);
    }
}

TEST_F(WalkingUpdate, AFoundPathIsInstalledByMessageAndWalkedToItsEnd) {
    CGameSprite& walker = Walker({5, 5});
    walker.m_animation->SetMoveScale(16);
    walker.SetTarget(SearchGrid::CenterOf({9, 5}), false);
    m_game.Step();
    walker.AIUpdateWalk();
    EXPECT_EQ(walker.m_movement.request, nullptr);
    EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_WALK);
    EXPECT_TRUE(walker.m_movement.path.empty());
    m_game.Step();
    ASSERT_EQ(CellsOf(walker.m_movement.path).back(), (CPoint{9, 5}));
    EXPECT_EQ(walker.m_movement.nextPathIndex, 1);

    for (int update = 0; update < 10 && !walker.m_movement.path.empty(); ++update) walker.AIUpdateWalk();
    EXPECT_TRUE(walker.m_movement.path.empty());
    EXPECT_EQ(walker.GetPos(), SearchGrid::CenterOf({9, 5}));
    EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_HEAD_TURN);
    EXPECT_TRUE(Holds({9, 5}));
    EXPECT_FALSE(Holds({5, 5}));
}

TEST_F(WalkingUpdate, APartyMembersSightGoesWithItFromFogCellToFogCell) {
    CGameSprite& member = Member({5, 5});
    CVisibilityMap& fog = m_area->GetVisibility();
    if (!fog.IsCharacterIdOnMap(member.GetId()))
        fog.AddCharacter(member.GetPos(), member.GetId(), member.m_visibleTerrainTable, 10);
    member.m_membership.m_visionPoint = member.GetPos();
    // From x 88 to 152, 16 a step: fog cells begin at 96 and 128, and the sight moves at the first step past each.
    Walk(member, {{5, 5}, {9, 5}}, 16);
    std::vector<int32_t> seenFrom;
    for (int update = 0; update < 6; ++update) {
        member.AIUpdateWalk();
        if (member.m_membership.m_visionPoint.x != (seenFrom.empty() ? 88 : seenFrom.back()))
            seenFrom.push_back(member.m_membership.m_visionPoint.x);
    }
    EXPECT_EQ(seenFrom, (std::vector<int32_t>{104, 136}));
    EXPECT_TRUE(member.m_membership.m_bVisionSeeing);
}

TEST_F(WalkingUpdate, APartyMemberStandingByADoorSeesBeyondItOnceItOpens) {
    CGameSprite& member = Member({5, 5});
    CVisibilityMap& fog = m_area->GetVisibility();
    CSearchBitmap& map = m_area->GetSearchMap();
    std::vector<CPoint> door;
    for (int y = 0; y < 20; ++y) door.insert(door.end(), {{8, y}, {9, y}});
    map.AddDoor(door, false, true);
    fog.RemoveCharacter(member.GetPos(), member.GetId(), 10, true);
    fog.SetAreaUnexplored();
    fog.AddCharacter(member.GetPos(), member.GetId(), member.m_visibleTerrainTable, 10);
    member.m_membership.m_visionPoint = member.GetPos();
    const CPoint beyond = SearchGrid::CenterOf({12, 5});
    ASSERT_FALSE(fog.IsVisible(beyond));

    map.RemoveDoor(door, false, true);
    EXPECT_TRUE(member.m_update.forceVisibilityRefresh);
    member.UpdateForcedSight();
    EXPECT_TRUE(fog.IsVisible(beyond));
    EXPECT_FALSE(member.m_update.forceVisibilityRefresh);
}

TEST_F(WalkingUpdate, APathOfOneCellOrNoneLeavesTheCreatureWhereItIs) {
    // None comes back for a walker off the grid; it must not stand walking on the spot.
    for (const Cells& found : {Cells{{5, 5}}, Cells{}}) {
        CGameSprite& walker = Walker({5, 5});
        walker.SetTarget(SearchGrid::CenterOf({12, 5}), false);
        const auto request = walker.m_movement.request;
        m_game.Step();
        request->m_path = KeysOf(found);
        walker.AIUpdateWalk();
        EXPECT_EQ(walker.m_movement.request, nullptr) << found.size();
        m_game.Step();
        EXPECT_TRUE(walker.m_movement.path.empty());
        EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_HEAD_TURN) << found.size();
        EXPECT_EQ(walker.GetPos(), SearchGrid::CenterOf({5, 5}));
        walker.RemoveFromArea();
    }
}

TEST_F(WalkingUpdate, APartialPathIsWalkedWhileTheRestIsSearched) {
    CGameSprite& walker = Walker({5, 5});
    walker.SetTarget(SearchGrid::CenterOf({12, 5}), false);
    const auto request = walker.m_movement.request;
    m_game.Step();
    request->m_path = KeysOf({{5, 5}, {7, 5}});
    request->m_nResult = CPathSearch::PARTIAL;
    walker.AIUpdateWalk();
    // The same request goes on, from the end of the part.
    EXPECT_EQ(walker.m_movement.request, request);
    EXPECT_EQ(request->m_list, CSearchRequest::LIST_BACK_PROMOTE);
    EXPECT_EQ(request->m_ptStart, (CPoint{7, 5}));
    EXPECT_EQ(request->m_serviceState, CSearchRequest::STATE_WAITING);

    // Walked before it was searched: it is wanted at once, as a new request.
    walker.AIUpdateWalk();
    EXPECT_EQ(request->m_serviceState, CSearchRequest::STATE_STALE);
    const auto promoted = walker.m_movement.request;
    ASSERT_NE(promoted, request);
    EXPECT_EQ(promoted->m_list, CSearchRequest::LIST_FRONT);
    EXPECT_EQ(promoted->m_targetPoints, request->m_targetPoints);
    m_game.Step();
    EXPECT_EQ(promoted->m_serviceState, CSearchRequest::STATE_DONE);
    EXPECT_TRUE(request->m_path.empty());
}

TEST_F(WalkingUpdate, TheMoveScaleSetsTheSpeedOrTheNumberOfUpdates) {
    // From the centre of (5, 5), x 88, to that of (6, 5), 16 units east. Within 4 pixels of it counts as there.
    const std::pair<uint8_t, std::vector<int32_t>> cases[] = {{12, {104}}, {4, {92, 96, 100}}, {40, {104}}};
    for (const auto& [scale, xs] : cases) {
        CGameSprite& walker = Walker({5, 5});
        Walk(walker, {{5, 5}, {6, 5}}, scale);
        for (const int32_t x : xs) {
            walker.AIUpdateWalk();
            EXPECT_EQ(walker.GetPos(), (CPoint{x, 66})) << int(scale);
            EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_WALK);
        }
        walker.AIUpdateWalk();
        EXPECT_TRUE(walker.m_movement.path.empty()) << int(scale);
        EXPECT_EQ(walker.m_pose.m_nDesiredDirection, SpriteDirections::DIR_E);
        walker.RemoveFromArea();
    }
}

TEST_F(WalkingUpdate, AStepAcrossCellsIsCheckedCellByCellAndABlockedOneRePaths) {
    CGameSprite& walker = Walker({5, 5});
    Block({7, 5});
    // 48 units in one update: through (6, 5) and (7, 5) to (8, 5).
    Walk(walker, {{5, 5}, {8, 5}}, 40);
    walker.AIUpdateWalk();
    EXPECT_EQ(walker.GetPos(), SearchGrid::CenterOf({5, 5}));
    EXPECT_EQ(walker.m_movement.m_fineX, 88 * 1024);
    EXPECT_TRUE(Holds({5, 5}));
    EXPECT_FALSE(Holds({8, 5}));
    // With nothing pending, it asks again for the last cell of its path, after a while.
    ASSERT_NE(walker.m_movement.request, nullptr);
    EXPECT_TRUE(walker.m_movement.request->m_bRerouting);
    EXPECT_EQ(walker.m_movement.request->m_targetPoints, (Cells{SearchGrid::CenterOf({8, 5})}));
    EXPECT_EQ(walker.m_pose.m_nSequence, SEQ_WALK);
}

TEST_F(WalkingUpdate, ABlockedStepAsksAgainWithACopyOfARequestThatIsStillQueued) {
    CGameSprite& walker = Walker({5, 5});
    Block({7, 5});
    Walk(walker, {{5, 5}, {8, 5}}, 40);
    auto queued = walker.NewSearchRequest(false);
    queued->m_targetPoints = {SearchGrid::CenterOf({20, 5})};
    walker.m_movement.request = queued;
    Game().GetSearchQueue().Add(queued);
    walker.AIUpdateWalk();
    EXPECT_EQ(queued->m_serviceState, CSearchRequest::STATE_STALE);
    const auto copy = walker.m_movement.request;
    ASSERT_NE(copy, queued);
    EXPECT_EQ(copy->m_targetPoints, queued->m_targetPoints);
    EXPECT_TRUE(copy->m_bRerouting);
    EXPECT_TRUE(walker.m_movement.path.empty());
}

TEST_F(WalkingUpdate, APartyMemberWaitsBeforeACreatureThatCannotBePushed) {
    Walker({6, 5});
    // Also when it would cross the occupied cells and land beyond them in one update: the cells past the one that it
    // waits for do not count, or it would wait there for ever.
    const std::pair<Cells, uint8_t> cases[] = {{{{5, 5}, {6, 5}, {7, 5}}, 16}, {{{5, 5}, {8, 5}}, 40}};
    for (const auto& [path, scale] : cases) {
        CGameSprite& member = Member({5, 5});
        Walk(member, path, scale);
        for (int update = 0; update < 25; ++update) {
            member.AIUpdateWalk();
            ASSERT_EQ(member.m_pose.m_nSequence, SEQ_READY) << update;
            ASSERT_EQ(member.GetPos(), SearchGrid::CenterOf({5, 5}));
        }
        EXPECT_EQ(member.m_movement.m_nWalkBumpCount, 25);
        EXPECT_EQ(member.m_movement.request, nullptr);
        member.AIUpdateWalk();
        EXPECT_EQ(member.m_movement.m_nWalkBumpCount, 0);
        ASSERT_NE(member.m_movement.request, nullptr) << int{scale};
        EXPECT_TRUE(member.m_movement.request->m_bRerouting);
        member.RemoveFromArea();
    }
}

TEST_F(WalkingUpdate, AnotherPlayersCreatureWalksOnWithoutChecks) {
    OpenSession(true);
    CGameSprite& walker = Walker({5, 5});
    walker.m_nOwnerPlayerId = 2;
    Block({6, 5});
    Walk(walker, {{5, 5}, {6, 5}}, 16);
    walker.AIUpdateWalk();
    EXPECT_EQ(walker.GetPos(), SearchGrid::CenterOf({6, 5}));
    EXPECT_EQ(walker.m_movement.request, nullptr);
}

TEST_F(WalkingUpdate, AFlyingCreatureLeavesTheSearchMapAlone) {
    CGameSprite& flier = Walker({5, 5});
    flier.RemoveObjectSearch({5, 5});
    flier.m_nVertListType = CGameObject::LIST_FLIGHT;
    Block({6, 5});
    Walk(flier, {{5, 5}, {7, 5}}, 16);
    flier.AIUpdateWalk();
    flier.AIUpdateWalk();
    EXPECT_EQ(flier.GetPos(), SearchGrid::CenterOf({7, 5}));
    EXPECT_FALSE(Holds({7, 5}));
}

// A walker whose steps sound every `frequency` updates, as its animation's description says.
struct Striding : StillAnimation {
    explicit Striding(int32_t frequency) { m_soundFreq = frequency; }
};

TEST_F(WalkingUpdate, FootstepsSoundEverySoManyUpdatesOnTheFeetInTurn) {
    // A frequency of 0 in a description sounds with every update, as -1 does, and does not divide by it.
    const std::pair<int32_t, std::vector<uint8_t>> cases[] = {
        {3, {1, 1, 1, 0, 0, 0}}, {1, {1, 0, 1, 0, 1, 0}}, {0, {1, 0, 1, 0, 1, 0}}, {-1, {1, 0, 1, 0, 1, 0}}};
    for (const auto& [frequency, feet] : cases) {
        CGameSprite& walker = Walker({5, 5});
        walker.m_animation.Set(std::make_unique<Striding>(frequency));
        // Four units an update: it stays in its cell for the first of them.
        Walk(walker, {{5, 5}, {12, 5}}, 4);
        walker.InitializeWalkingSound();
        for (size_t update = 0; update < feet.size(); ++update) {
            walker.AIUpdateWalk();
            EXPECT_EQ(walker.m_movement.footstepIndex, feet[update]) << frequency << " at " << update;
        }
        EXPECT_EQ(walker.m_movement.footstepCount, static_cast<int32_t>(feet.size()));
        walker.RemoveFromArea();
    }
}

TEST_F(WalkingUpdate, FootstepsAreNotCountedInAnAreaOffScreenNorForASilencedWalker) {
    CGameSprite& walker = Walker({5, 5});
    walker.m_animation.Set(std::make_unique<Striding>(1));
    Walk(walker, {{5, 5}, {12, 5}}, 4);
    walker.InitializeWalkingSound();
    walker.m_derivedStats.m_generalState |= STATE_SILENCED;
    walker.AIUpdateWalk();
    walker.m_derivedStats.m_generalState &= ~STATE_SILENCED;
    Game().SetVisibleArea(1);
    ASSERT_NE(Game().GetVisibleArea(), m_area);
    walker.AIUpdateWalk();
    EXPECT_EQ(walker.m_movement.footstepCount, 0);
    EXPECT_EQ(walker.m_movement.footstepIndex, 0);
    EXPECT_EQ(walker.GetPos(), CPoint(96, 66));  // it walked all the same
}

// ---- Bumping

TEST_F(WalkingUpdate, ABystanderIsPushedToTheFirstFreeCellAheadOfTheStep) {
    // The walker steps from (5, 5) into (6, 5), which the bystander at (7, 5) covers; the walker's own footprint
    // covers the cells round (6, 5) meanwhile.
    const std::pair<Cells, CPoint> cases[] = {
        {{}, {8, 5}},
        {{{8, 5}}, {8, 4}},
        {{{8, 5}, {8, 4}}, {8, 6}},
    };
    for (const auto& [taken, pushedTo] : cases) {
        SCOPED_TRACE(taken.size());
        MakeOpenGround(m_area->GetSearchMap(), {80, 80});
        for (const CPoint cell : taken) Block(cell);
        CGameSprite& member = Member({5, 5});
        CGameSprite& bystander = Bystander({7, 5});
        Walk(member, {{5, 5}, {6, 5}}, 16);
        member.AIUpdateWalk();

        EXPECT_EQ(member.GetPos(), SearchGrid::CenterOf({6, 5}));
        EXPECT_EQ(bystander.GetPos(), SearchGrid::CenterOf(pushedTo));
        EXPECT_EQ(bystander.m_movement.m_nBumpCountdown, 5);
        EXPECT_EQ(bystander.m_movement.m_bumpCell, (CPoint{7, 5}));
        EXPECT_EQ(bystander.m_pose.m_nSequence, SEQ_WALK);
        EXPECT_TRUE(Holds(pushedTo));
        EXPECT_TRUE(member.m_movement.m_bOnSearchMap);
        EXPECT_EQ(member.m_movement.request, nullptr);
        Game().m_party.members.clear();
        member.RemoveFromArea();
        bystander.RemoveFromArea();
    }
}

TEST_F(WalkingUpdate, APushedCreatureTurnsTheWayItIsPushed) {
    CGameSprite& member = Member({5, 5});
    CGameSprite& bystander = Bystander({7, 5});
    Walk(member, {{5, 5}, {6, 5}}, 16);
    member.AIUpdateWalk();
    EXPECT_EQ(bystander.m_pose.m_nDirection, SpriteDirections::DIR_E);
    EXPECT_EQ(bystander.m_pose.m_nDesiredDirection, SpriteDirections::DIR_E);
}

TEST_F(WalkingUpdate, APushedWalkerKeepsItsPathAndWalksOnFromWhereItLands) {
    // Pushed east from (7, 5): one about to set off east, into its own next cell; one that has walked up from the
    // south and is about to turn north-east.
    struct Case {
        Cells path;
        int walked;  // updates before the push, a cell each
    };
    const Case cases[] = {
        {{{7, 5}, {8, 5}, {9, 5}, {10, 5}}, 0},
        {{{7, 7}, {7, 6}, {7, 5}, {8, 4}, {9, 3}, {10, 3}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        MakeOpenGround(m_area->GetSearchMap(), {80, 80});
        CGameSprite& member = Member({5, 5});
        CGameSprite& walker = Bystander(c.path.front());
        Walk(walker, c.path, 16);
        for (int update = 0; update < c.walked; ++update) walker.AIUpdateWalk();
        ASSERT_EQ(walker.GetPos(), SearchGrid::CenterOf({7, 5}));
        Walk(member, {{5, 5}, {6, 5}}, 16);
        member.AIUpdateWalk();
        ASSERT_EQ(walker.GetPos(), SearchGrid::CenterOf({8, 5}));
        EXPECT_EQ(CellsOf(walker.m_movement.path), c.path);
        EXPECT_EQ(walker.m_movement.m_nBumpCountdown, 5);

        for (int update = 0; update < 10 && !walker.m_movement.path.empty(); ++update) walker.AIUpdateWalk();
        EXPECT_EQ(walker.GetPos(), SearchGrid::CenterOf(c.path.back()));
        EXPECT_EQ(walker.m_movement.request, nullptr) << "no new search was needed";
        Game().m_party.members.clear();
        member.RemoveFromArea();
        walker.RemoveFromArea();
    }
}

TEST_F(WalkingUpdate, ACrowdIsPushedOnInAChain) {
    CGameSprite& member = Member({5, 5});
    // The one ahead leaves the first no cell, and has room itself.
    CGameSprite& first = Bystander({7, 5});
    CGameSprite& second = Bystander({9, 5});
    Walk(member, {{5, 5}, {6, 5}}, 16);
    member.AIUpdateWalk();
    EXPECT_EQ(member.GetPos(), SearchGrid::CenterOf({6, 5}));
    EXPECT_EQ(first.GetPos(), SearchGrid::CenterOf({8, 5}));
    EXPECT_EQ(second.GetPos(), SearchGrid::CenterOf({10, 5}));
    EXPECT_FALSE(member.m_movement.bumping);
    EXPECT_FALSE(first.m_movement.bumping);
    EXPECT_EQ(first.m_movement.m_bumpCell, (CPoint{7, 5}));
}

TEST_F(WalkingUpdate, WhoMayBumpDependsOnAllegianceStateAndTheEffect) {
    struct Case {
        uint8_t allegiance;
        int16_t action;
        int32_t npcBump;
        bool mayBump;
    };
    const Case cases[] = {
        {CAIObjectType::EA_PC, CAIAction::NO_ACTION, 0, true},
        {200, CAIAction::NO_ACTION, 0, true},
        {200, CAIAction::DIALOGUE, 0, false},  // hostile, and busy
        {200, CAIAction::DIALOGUE, 1, true},
        {CAIObjectType::EA_ENEMY, CAIAction::NO_ACTION, 0, false},
        {CAIObjectType::EA_ENEMY, CAIAction::NO_ACTION, 1, true},
        {200, CAIAction::NO_ACTION, 2, false},
        {CAIObjectType::EA_PC, CAIAction::NO_ACTION, 2, true},
    };
    for (const Case& c : cases) {
        CGameSprite& mover = Walker({5, 5}, false, c.allegiance);
        mover.m_curAction.m_nActionID = c.action;
        mover.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_NPCBUMP, c.npcBump);
        mover.RemoveObjectSearch({5, 5});
        EXPECT_EQ(mover.ClearBumpPath({5, 5}, {6, 5}), c.mayBump) << int(c.allegiance) << " " << c.npcBump;
        EXPECT_EQ(mover.ClearBumpPath({5, 5}, {5, 5}), c.mayBump);
        mover.AddObjectSearch({5, 5}, true);
        mover.RemoveFromArea();
    }
}

TEST_F(WalkingUpdate, NobodyIsPushedOutOfACellThatAlsoHoldsADoorOrAStandingCreature) {
    CGameSprite& member = Member({5, 5});
    CGameSprite& bystander = Bystander({7, 5});
    const CPoint door[] = {{6, 5}};
    m_area->GetSearchMap().AddDoor(door, false, false);
    member.RemoveObjectSearch({5, 5});
    EXPECT_FALSE(member.ClearBumpPath({5, 5}, {6, 5}));
    EXPECT_EQ(bystander.GetPos(), SearchGrid::CenterOf({7, 5}));
    // The footprint is left as it was found.
    EXPECT_FALSE(member.m_movement.m_bOnSearchMap);
    EXPECT_TRUE(member.m_movement.m_bSearchMapReadd);
}

// ---- The queue

TEST_F(Walking, AnAreaThatGoesTakesItsRequestsFromTheQueue) {
    CGameArea& other = MakeTestArea("AR0200");
    CGameSprite& walker = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    walker.m_animation.Set(CGameAnimationType::SetAnimationType(0x7000, {}, 0));
    walker.AddToArea(&other, SearchGrid::CenterOf({5, 5}), 0, CGameObject::LIST_FRONT);
    walker.SetTarget(SearchGrid::CenterOf({12, 5}), false);
    const auto request = walker.m_movement.request;
    Game().DeleteArea(other.m_id);
    EXPECT_EQ(request->m_serviceState, CSearchRequest::STATE_ERROR);
    m_game.Step();
    EXPECT_TRUE(request->m_path.empty());
}

}  // namespace
