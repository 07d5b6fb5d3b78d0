// The places and facings of the selected group in each formation, turned to the way the group goes.
#include <gtest/gtest.h>

#include <vector>

#include "support/game/test_objects.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

using G = CAIGroup;
constexpr int16_t UP = 0;
constexpr int16_t RIGHT = 90;

class Formation : public ObjectsTest {
protected:
    // Selected in this order, each facing `facing`.
    std::vector<CGameSprite*> Select(std::initializer_list<CPoint> points, int16_t facing = 8) {
        std::vector<CGameSprite*> members;
        for (CPoint point : points) {
            CGameSprite& member = PlaceCreature(CAIObjectType::EA_PC, point);
            member.m_pose.m_nDirection = facing;
            Group().Add(member.GetId());
            members.push_back(&member);
        }
        return members;
    }
    static CAIGroup& Group() { return Game().GetGroup(); }
};

TEST(FormationTurn, TurnsClockwiseAndCutsTheRadius) {
    struct Case {
        CPoint given;
        int16_t angle;
        CPoint expected;
    };
    const Case cases[] = {
        {{0, 5000}, UP, {0, 5000}},     {{4000, 2000}, UP, {4000, 1999}},  // the radius of 4472.14 is cut to 4472
        {{0, 5000}, RIGHT, {-5000, 0}}, {{4000, 0}, RIGHT, {0, 4000}},
        {{0, -4000}, 180, {0, 4000}},   {{0, 0}, RIGHT, {0, 0}},
    };
    for (const Case& row : cases) {
        CPoint point = row.given;
        G::RotateOffsets({&point, 1}, row.angle);
        EXPECT_EQ(point, row.expected) << row.given.x << "," << row.given.y << " by " << row.angle;
    }
}

TEST_F(Formation, ALoneMemberStandsAtTheSpotAndAFullTableIsSeven) {
    Select({{100, 100}});
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_T, RIGHT, false), (std::vector<CPoint>{{0, 0}}));

    Select({{200, 100}});
    const std::vector<CPoint> up = {{0, 0}, {5000, 0}, {-5000, 0}, {0, 5000}, {0, 10000}, {0, 15000}, {0, 20000}};
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_T, UP, true), up);
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_FOLLOW, UP, true), up) << "single file borrows the T";
    const std::vector<CPoint> right = {{0, 0},      {0, 5000},   {0, -5000}, {-5000, 0},
                                       {-10000, 0}, {-15000, 0}, {-20000, 0}};
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_T, RIGHT, true), right);
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_LINE, UP, false), (std::vector<CPoint>{{0, 0}, {0, 4000}}));
}

TEST_F(Formation, AnEmptySelectionStillLaysAFullTableOutButAGroupThatHasGoneDoesNot) {
    // Spawning and travel place their creatures about a point whether or not anybody is selected.
    ASSERT_EQ(Group().GetCount(), 0);
    // The diagonal's radius of 5656.85 is cut to 5656.
    const std::vector<CPoint> up = {{0, 0}, {4000, 0}, {-4000, 0}, {8000, 0}, {0, 4000}, {4000, 3998}, {0, 8000}};
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_4AND2, UP, true), up);
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_NONE, UP, true), std::vector<CPoint>(7));
    EXPECT_TRUE(Group().GetFacings(G::FORMATION_4AND2, UP).empty());

    std::vector<CGameSprite*> members = Select({{100, 100}, {200, 100}});
    for (CGameSprite* member : members) Game().GetObjectArray().Delete(member->GetId());
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_4AND2, UP, true), std::vector<CPoint>(7));
}

TEST_F(Formation, FacingsTurnWithTheGroup) {
    Select({{100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}, {600, 100}}, 3);
    struct Case {
        int16_t formation;
        int16_t angle;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {G::FORMATION_T, UP, {8, 8, 8, 8, 8, 8}},
        {G::FORMATION_T, RIGHT, {12, 12, 12, 12, 12, 12}},
        {G::FORMATION_FOLLOW, UP, {0, 0, 0, 0, 0, 0}},
        {G::FORMATION_FOLLOW, RIGHT, {4, 4, 4, 4, 4, 4}},
        {G::FORMATION_GATHER, UP, {8, 10, 6, 14, 2, 0}},
        {G::FORMATION_PROTECT, RIGHT, {12, 12, 10, 14, 6, 2}},
        {G::FORMATION_NONE, RIGHT, {7, 7, 7, 7, 7, 7}},  // as they stand, turned
        {13, RIGHT, {4, 4, 4, 4, 4, 4}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Group().GetFacings(row.formation, row.angle), row.expected) << row.formation << " " << row.angle;
}

TEST_F(Formation, NoneKeepsThePlacesAsTheLeaderSeesThem) {
    // Three cells to the right and three below, facing up the screen: nothing turns.
    Select({{100, 100}, {148, 100}, {100, 136}}, 8);
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_NONE, UP, false), (std::vector<CPoint>{{0, 0}, {3000, 0}, {0, 3000}}));
    // A leader facing down the screen turns them half round.
    FindObject<CGameSprite>(Group().GetGroupLeader())->m_pose.m_nDirection = 0;
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_NONE, UP, false), (std::vector<CPoint>{{0, 0}, {-3000, 0}, {0, -3000}}));
}

TEST_F(Formation, NoneCountsTheCellsBetweenThemSoThatNeighboursStayApart) {
    // 35 pixels below, three rows down; 10 pixels to the right, in the next column. Two rows apart, the footprints of
    // the first two would overlap.
    Select({{110, 110}, {110, 145}, {120, 110}}, 8);
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_NONE, UP, false), (std::vector<CPoint>{{0, 0}, {0, 3000}, {1000, 0}}));
}

TEST_F(Formation, AnEighthMemberKeepsItsPlaceAndAnUnknownFormationGathersOnTheSpot) {
    Select({{100, 100}, {116, 100}, {132, 100}, {148, 100}, {164, 100}, {180, 100}, {196, 100}, {100, 160}}, 2);
    const std::vector<CPoint> t = Group().GetOffsets(G::FORMATION_T, UP, false);
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[6], (CPoint{0, 20000}));
    EXPECT_EQ(t[7], (CPoint{0, 5000})) << "five cells behind the leader, as it stands";
    EXPECT_EQ(Group().GetFacings(G::FORMATION_T, RIGHT)[7], 6);

    const std::vector<CPoint> unknown = Group().GetOffsets(13, UP, false);
    EXPECT_EQ(std::vector<CPoint>(unknown.begin(), unknown.begin() + 7), std::vector<CPoint>(7));
    EXPECT_EQ(unknown[7], (CPoint{0, 5000}));
}

TEST_F(Formation, ALeaderThatHasGoneHandsOverToTheNextMember) {
    std::vector<CGameSprite*> members = Select({{100, 100}, {200, 100}, {248, 100}}, 8);
    Game().GetObjectArray().Delete(members[0]->GetId());
    ASSERT_EQ(Group().GetCount(), 3);
    // The two that are left take the first two places, the second measured from the first.
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_NONE, UP, false), (std::vector<CPoint>{{0, 0}, {3000, 0}, {0, 0}}));
    EXPECT_EQ(Group().GetOffsets(G::FORMATION_T, UP, false), (std::vector<CPoint>{{0, 0}, {5000, 0}, {-5000, 0}}));
    EXPECT_EQ(Group().GetFacings(G::FORMATION_T, RIGHT), (std::vector<int16_t>{12, 12, 12}));
    EXPECT_EQ(Group().GetFacings(G::FORMATION_NONE, UP), (std::vector<int16_t>{8, 8, 0}));
}

}  // namespace

namespace {

class GroupMove : public Formation {
protected:
    static std::vector<int16_t> Ids(const CGameSprite& member) {
        std::vector<int16_t> ids;
        for (const CAIAction& action : member.m_queuedActions) ids.push_back(action.m_nActionID);
        return ids;
    }
};

TEST_F(GroupMove, MembersWalkToTheirPlacesAndFaceTheWayTheyWent) {
    const std::vector<CGameSprite*> members = Select({{400, 600}, {480, 600}, {320, 600}});
    Group().GroupSetTarget({400, 300}, false, G::FORMATION_T, G::NO_FACING);
    const CPoint spots[] = {{400, 300}, {480, 300}, {320, 300}};
    for (size_t i = 0; i < members.size(); ++i) {
        const CGameSprite& member = *members[i];
        ASSERT_EQ(Ids(member), (std::vector<int16_t>{CAIAction::SMALLWAIT, CAIAction::MOVETOPOINT, CAIAction::FACE}));
        EXPECT_LE(member.m_queuedActions.front().m_nParam1, 6);
        EXPECT_EQ(std::next(member.m_queuedActions.begin())->m_ptDest, spots[i]) << i;
        EXPECT_EQ(member.m_queuedActions.back().m_nParam1, 8) << "straight up the screen, not a degree short";
        EXPECT_TRUE(member.m_bInterruptRequested);
    }
    // To the right, while the clock stands still: no waits.
    Game().m_worldTime.m_bActive = false;
    for (CGameSprite* member : members) member->m_queuedActions.clear();
    Group().GroupSetTarget({800, 600}, false, G::FORMATION_T, G::NO_FACING);
    for (const CGameSprite* member : members) {
        ASSERT_EQ(Ids(*member), (std::vector<int16_t>{CAIAction::MOVETOPOINT, CAIAction::FACE}));
        EXPECT_EQ(member->m_queuedActions.back().m_nParam1, 12);
    }
}

TEST_F(GroupMove, AnOrderOnTheSpotKeepsTheWayTheFirstMemberFaces) {
    const std::vector<CGameSprite*> members = Select({{400, 600}, {480, 600}}, 12);
    Game().GetObjectArray().Delete(Select({{100, 100}})[0]->GetId());  // a stale entry takes no place
    Group().GroupSetTarget({400, 600}, false, G::FORMATION_T, G::NO_FACING);
    for (const CGameSprite* member : members) {
        ASSERT_FALSE(member->m_queuedActions.empty());
        EXPECT_EQ(member->m_queuedActions.back().m_nParam1, 12);
    }
    // Ordered right, slot 1 stands five cells below the leader.
    EXPECT_EQ(std::next(members[1]->m_queuedActions.begin())->m_ptDest, (CPoint{400, 660}));
}

TEST_F(GroupMove, AnAppendedOrderWaitsBehindAWalk) {
    const std::vector<CGameSprite*> members = Select({{400, 600}, {480, 600}});
    members[0]->m_curAction = CAIAction(CAIAction::MOVETOPOINT);
    members[1]->m_curAction = CAIAction(CAIAction::ATTACK);
    for (CGameSprite* member : members) member->m_queuedActions = {CAIAction(CAIAction::WAIT)};
    Group().GroupSetTarget({400, 300}, true, G::FORMATION_T, G::NO_FACING);
    EXPECT_FALSE(members[0]->m_bInterruptRequested);
    EXPECT_TRUE(members[1]->m_bInterruptRequested);
    for (const CGameSprite* member : members)
        EXPECT_EQ(Ids(*member), (std::vector<int16_t>{CAIAction::WAIT, CAIAction::SMALLWAIT, CAIAction::MOVETOPOINT,
                                                      CAIAction::FACE}));
}

TEST_F(GroupMove, APreviewMarksThePlacesUntilItIsCancelled) {
    const std::vector<CGameSprite*> members = Select({{400, 600}, {480, 600}});
    // The orientation point 11 pixels aside is a click that did not drag.
    Group().GroupDrawMove({400, 300}, G::FORMATION_T, {411, 308});
    EXPECT_EQ(members[1]->m_marking.GetDestMarker(), (CPoint{480, 300}));
    EXPECT_TRUE(members[1]->m_marking.m_bGroupMove);
    EXPECT_TRUE(members[1]->m_queuedActions.empty());
    // Facing from the press towards a point to its right.
    Group().GroupDrawMove({400, 300}, G::FORMATION_T, {300, 300});
    EXPECT_EQ(members[1]->m_marking.GetDestMarker(), (CPoint{400, 360}));
    Group().GroupCancelMove();
    for (const CGameSprite* member : members) {
        EXPECT_EQ(member->m_marking.GetDestMarker(), (CPoint{-1, -1}));
        EXPECT_FALSE(member->m_marking.m_bGroupMove);
    }
}

TEST_F(GroupMove, GuardsTakeTheirPlacesAndALoneGuardTheSpot) {
    const std::vector<CGameSprite*> members = Select({{400, 600}, {480, 600}});
    Group().GroupProtectPoint({400, 300}, G::FORMATION_T, G::NO_FACING, 7);
    ASSERT_EQ(Ids(*members[1]), (std::vector<int16_t>{CAIAction::SMALLWAIT, CAIAction::PROTECTPOINT, CAIAction::FACE}));
    const CAIAction& guard = *std::next(members[1]->m_queuedActions.begin());
    EXPECT_EQ(guard.m_ptDest, (CPoint{480, 300}));
    EXPECT_EQ(guard.m_nParam1, 7);

    Group().Remove(members[1]->GetId());
    members[0]->m_queuedActions.clear();
    Group().GroupProtectPoint({10, 10}, G::FORMATION_T, G::NO_FACING, 3);
    ASSERT_EQ(Ids(*members[0]), (std::vector<int16_t>{CAIAction::PROTECTPOINT}));
    EXPECT_EQ(members[0]->m_queuedActions.front().m_ptDest, (CPoint{10, 10}));
}

TEST_F(GroupMove, ALoneMemberGoesToTheVeryPixelAndAnOverloadedOneStaysBehind) {
    const std::vector<CGameSprite*> lone = Select({{100, 100}});
    Group().GroupSetTarget({109, 105}, false, G::FORMATION_NONE, G::NO_FACING);
    ASSERT_EQ(Ids(*lone[0]), (std::vector<int16_t>{CAIAction::MOVETOPOINT}));
    EXPECT_EQ(lone[0]->m_queuedActions.front().m_ptDest, (CPoint{109, 105}));

    lone[0]->m_queuedActions.clear();
    const std::vector<CGameSprite*> others = Select({{200, 100}, {300, 100}});
    lone[0]->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE, 2);
    Group().GroupSetTarget({200, 400}, false, G::FORMATION_T, G::NO_FACING);
    EXPECT_TRUE(lone[0]->m_queuedActions.empty());
    for (const CGameSprite* member : others) EXPECT_EQ(Ids(*member).size(), 3u);
}

}  // namespace
