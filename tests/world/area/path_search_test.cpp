#include "world/area/search/path_search.h"

#include <gtest/gtest.h>

#include "foundation/options.h"
#include "foundation/random.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

using Cells = std::vector<CPoint>;

Cells CellsOf(const std::vector<int32_t>& path) {
    Cells cells;
    for (const int32_t key : path) cells.push_back(SearchGrid::CellOfKey(key));
    return cells;
}

class PathSearch : public testing::Test {
protected:
    Cells Find(CPoint start, Cells goals, bool smooth = false, int32_t limit = 32000) {
        m_map.SnapshotInit(CGameObject::DEFAULT_TERRAIN_TABLE, nullptr, 1);
        m_result = m_search.FindPath(m_map, {start, goals, limit, true, smooth});
        return CellsOf(m_search.GetPath());
    }

    CSearchBitmap m_map;
    CPathSearch m_search;
    CPathSearch::Result m_result = CPathSearch::FAILED;
};

TEST_F(PathSearch, GoesRoundWallsAndThroughOpenDoorsOnly) {
    DrawMap(m_map, {".#.", ".#.", "..."});
    const Cells around = {{0, 0}, {0, 1}, {1, 2}, {2, 1}, {2, 0}};
    EXPECT_EQ(Find({0, 0}, {{2, 0}}), around);
    EXPECT_EQ(m_result, CPathSearch::REACHED);

    const CPoint door[] = {{1, 2}};
    m_map.AddDoor(door, false, false);
    EXPECT_EQ(Find({0, 2}, {{2, 0}}), (Cells{{0, 2}, {0, 1}, {0, 0}}));
    EXPECT_EQ(m_result, CPathSearch::PARTIAL);

    m_map.RemoveDoor(door, false, false);
    EXPECT_EQ(Find({0, 0}, {{2, 0}}), around);
}

TEST_F(PathSearch, TakesTheNearestGoalAndEndsOnOddInput) {
    MakeOpenGround(m_map, {40, 40});
    EXPECT_EQ(Find({5, 5}, {{30, 30}, {-1, 5}, {7, 5}}).back(), (CPoint{7, 5}));
    EXPECT_EQ(Find({5, 5}, {{5, 5}}), (Cells{{5, 5}}));
    EXPECT_EQ(Find({5, 5}, {{-1, -1}}), (Cells{{5, 5}}));
    EXPECT_EQ(Find({-1, -1}, {{5, 5}}), Cells());
    EXPECT_EQ(m_result, CPathSearch::FAILED);

    // Eight neighbours of the start and three of the next cell use up the limit.
    EXPECT_EQ(Find({5, 5}, {{35, 5}}, false, 11), (Cells{{5, 5}, {6, 5}}));
    EXPECT_EQ(m_result, CPathSearch::PARTIAL);
}

TEST_F(PathSearch, APathCanBeReadACellAtATimeUntilItIsFreed) {
    MakeOpenGround(m_map, {10, 10});
    m_map.SnapshotInit(CGameObject::DEFAULT_TERRAIN_TABLE, nullptr, 1);
    m_search.FindPath(m_map, {{1, 1}, Cells{{3, 1}}, 100, true, false});
    CPoint cell;
    for (const CPoint expected : {CPoint{1, 1}, CPoint{2, 1}, CPoint{3, 1}, SearchGrid::NO_CELL, SearchGrid::NO_CELL}) {
        m_search.TracePath(cell);
        EXPECT_EQ(cell, expected);
    }
    m_search.FreePath();
    EXPECT_TRUE(m_search.GetPath().empty());
}

TEST_F(PathSearch, AvoidsMovingCreaturesWhereItCan) {
    MakeOpenGround(m_map, {5, 2});
    m_map.AddObject({2, 0}, 1, true);
    EXPECT_EQ(Find({0, 0}, {{4, 0}})[2], (CPoint{2, 1}));
    m_map.AddObject({2, 1}, 1, false);
    EXPECT_EQ(Find({0, 0}, {{4, 0}})[2], (CPoint{2, 0}));
}

TEST_F(PathSearch, StraighteningKeepsTheEndsAndOnlyDropsCells) {
    MakeOpenGround(m_map, {60, 60});
    EXPECT_EQ(Find({2, 2}, {{32, 12}}, true), (Cells{{2, 2}, {32, 12}}));

    SeedRandom(3);
    for (int i = 0; i < 250; ++i) m_map.AddObject({RandMod(60), RandMod(60)}, 1, i % 2 == 0);
    for (int i = 0; i < 200; ++i) {
        const CPoint start = {RandMod(60), RandMod(60)}, goal = {RandMod(60), RandMod(60)};
        const Cells whole = Find(start, {goal}), straight = Find(start, {goal}, true);
        ASSERT_EQ(straight.front(), start);
        ASSERT_EQ(straight.back(), whole.back());
        auto rest = whole.begin();
        for (const CPoint cell : straight) ASSERT_NE(rest = std::find(rest, whole.end(), cell), whole.end());
    }
}

class PathRequests : public testing::Test {
protected:
    PathRequests() {
        m_game.Start();
        m_area = Game().CreateArea();
        DrawMap(Map(), {"............", "............", "..........~~"});
        m_area->GetVisibility().Init(m_area, Map(), {12 * 16, 3 * 12}, false);
        m_area->GetVisibility().SetAreaExplored();
        m_walker = Place({1, 1});
    }

    CSearchBitmap& Map() const { return m_area->GetSearchMap(); }

    CGameSprite* Place(CPoint cell) {
        CGameSprite* creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        creature->CGameObject::AddToArea(m_area, SearchGrid::CenterOf(cell), 0, CGameObject::LIST_FRONT);
        Map().AddObject(cell, creature->GetPersonalSpace(), false);
        return creature;
    }

    std::shared_ptr<CSearchRequest> Ask(Cells targets) {
        auto request = std::make_shared<CSearchRequest>();
        request->m_sourceId = m_walker->GetId();
        request->m_pSearchBitmap = &Map();
        request->m_terrainTable = CGameObject::DEFAULT_TERRAIN_TABLE;
        for (const CPoint cell : targets) request->m_targetPoints.push_back(SearchGrid::CenterOf(cell));
        Game().GetSearchQueue().Add(request);
        return request;
    }

    TestGame m_game;
    CGameArea* m_area = nullptr;
    CGameSprite* m_walker = nullptr;
};

TEST_F(PathRequests, AreServedInTheNextFrameWithTheirTargetsCorrected) {
    const auto intoWater = Ask({{11, 2}}), toItself = Ask({{1, 1}}), cancelled = Ask({{5, 1}});
    const auto firstOnly = Ask({{8, 1}, {4, 1}});
    cancelled->m_serviceState = CSearchRequest::STATE_STALE;
    firstOnly->m_bFirstTargetOnly = true;
    m_game.Step();

    ASSERT_EQ(intoWater->m_serviceState, CSearchRequest::STATE_DONE);
    EXPECT_EQ(CellsOf(intoWater->m_path).back(), (CPoint{9, 2}));
    EXPECT_EQ(CellsOf(firstOnly->m_path).back(), (CPoint{8, 1}));
    EXPECT_EQ(toItself->m_serviceState, CSearchRequest::STATE_NO_TARGET);
    EXPECT_TRUE(cancelled->m_path.empty());
}

TEST_F(PathRequests, ATargetOrAWalkingCompanionIsNoObstacleAndStaysOnTheMap) {
    CGameSprite* other = Place({6, 1});
    other->m_pose.m_nSequence = CGameSprite::SEQ_WALK;
    const auto toOther = Ask({}), pastCompanion = Ask({{9, 1}});
    toOther->m_targetIds = toOther->m_groupIds = pastCompanion->m_groupIds = {other->GetId()};
    m_game.Step();

    EXPECT_EQ(CellsOf(toOther->m_path).back(), (CPoint{6, 1}));
    EXPECT_EQ(CellsOf(pastCompanion->m_path).at(5), (CPoint{6, 1}));
    EXPECT_TRUE(Map().HasCreature({6, 1}));
    EXPECT_TRUE(Map().HasCreature({1, 1}));
}

TEST_F(PathRequests, OnlyThePlayersCreaturesNeedToKnowTheWay) {
    m_area->GetVisibility().SetAreaUnexplored();
    const auto member = Ask({{8, 1}}), enemy = Ask({{8, 1}});
    enemy->m_allegiance = CAIObjectType::EA_ENEMY;
    m_game.Step();
    EXPECT_EQ(member->m_serviceState, CSearchRequest::STATE_NO_TARGET);
    EXPECT_EQ(enemy->m_nResult, CPathSearch::REACHED);
}

TEST_F(PathRequests, OnlyTheLastInFrontAndThoseBehindItMaySearchToTheirSecondLimit) {
    const auto first = Ask({{8, 1}}), last = Ask({{8, 1}});
    auto behind = std::make_shared<CSearchRequest>(*first);
    behind->m_list = CSearchRequest::LIST_BACK;
    behind->m_ptStart = {1, 1};
    Game().GetSearchQueue().Add(behind);
    for (const auto& request : {first, last}) request->m_nMinNodes = 3;
    behind->m_nMinNodesBack = 3;
    m_game.Step();

    EXPECT_EQ(first->m_nResult, CPathSearch::PARTIAL);
    EXPECT_EQ(last->m_nResult, CPathSearch::REACHED);
    EXPECT_EQ(behind->m_nResult, CPathSearch::REACHED);
}

TEST_F(PathRequests, TakeTheirLimitsFromTheOptionWithinItsRange) {
    const std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t> cases[] = {
        // option, MAXNODES, MINNODES, MINNODESBACK, MAXNODESBACK
        {2000, 2000, 1000, 200, 1000},
        {400000, 400000, 200000, 40000, 200000},
        {1999, 32000, 16000, 3200, 16000},
        {400001, 32000, 16000, 3200, 16000},
    };
    for (auto [option, most, least, leastBack, mostBack] : cases) {
        TQWritePrivateProfileInt("Program Options", "Path Search Nodes", option);
        const SearchQueue queue;
        EXPECT_EQ(CSearchRequest::MAXNODES, most) << option;
        EXPECT_EQ(CSearchRequest::MINNODES, least) << option;
        EXPECT_EQ(CSearchRequest::MINNODESBACK, leastBack) << option;
        EXPECT_EQ(CSearchRequest::MAXNODESBACK, mostBack) << option;
    }
    TQRemovePrivateProfileObject("Program Options", "Path Search Nodes");
    const SearchQueue usual;
    EXPECT_EQ(CSearchRequest::MAXNODES, 32000);
}

TEST_F(PathRequests, FailWhenTheirAreaHasGone) {
    const auto request = Ask({{8, 1}});
    Game().DeleteArea(m_area->m_id);
    m_game.Step();
    EXPECT_EQ(request->m_serviceState, CSearchRequest::STATE_ERROR);
}

}  // namespace
