#include <set>

#include "foundation/random.h"
#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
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

}  // namespace
