#include "message_fixture.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sprite_update.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "writers/image_writers.h"

namespace {

Bytes FigureFile() {
    const Image image(8, 8, RangeInk(CVidPalette::RANGE_SKIN, 4));
    return WriteBam({{{image, {0, 8}}}, std::vector(100, std::vector<uint16_t>{0}), InkPalette()});
}

class Movement : public MessageTest {
protected:
    static constexpr uint16_t FIGURE = 0x5000;

    Movement() : MessageTest([](TestGame& game) { game.AddResource("chmb1g1.bam", FigureFile()); }) {}

    CGameSprite& Make(CPoint point) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.animationId = FIGURE;
        CGameSprite* creature = CGameSprite::Create(WriteCreature(plan), {.m_startPoint = point}, 0, true);
        if (!creature) throw std::runtime_error("the creature file was refused");
        creature->AddToArea(&area, point, 0, creature->GetStartingList());
        return *creature;
    }
    void Walk(CGameSprite& creature) {
        creature.SetSequence(CGameSprite::SEQ_WALK);
        creature.m_movement.path = {SearchGrid::KeyOf({20, 20}), SearchGrid::KeyOf({30, 20})};
    }

    CGameArea& area = MakeTestArea("FIELD");
    CGameSprite& walker = Make({100, 96});
    const int32_t id = walker.GetId();
};

TEST_F(Movement, AForcedPositionIsTakenEvenWhereAnotherStands) {
    const CPoint taken = {300, 198};
    Make(taken);
    Walk(walker);
    walker.m_network.m_bSendSpriteUpdate = false;

    PostAndRun(CMessageForcePosition(taken, id, id));
    EXPECT_EQ(walker.GetPos(), taken);
    EXPECT_TRUE(walker.m_movement.path.empty());
    EXPECT_EQ(walker.m_pose.m_nSequence, CGameSprite::SEQ_READY);
    EXPECT_EQ(walker.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_DONOTJUMP), 0) << "as it was before";
    EXPECT_TRUE(walker.m_network.m_bSendSpriteUpdate);
}

TEST_F(Movement, ADroppedPathEndsAWalkOnly) {
    Walk(walker);
    PostAndRun(CMessageDropPath(id, id));
    EXPECT_EQ(walker.m_pose.m_nSequence, CGameSprite::SEQ_READY);
    EXPECT_TRUE(walker.m_movement.path.empty());

    walker.SetSequence(CGameSprite::SEQ_DAMAGE);
    PostAndRun(CMessageDropPath(id, id));
    EXPECT_EQ(walker.m_pose.m_nSequence, CGameSprite::SEQ_DAMAGE);
}

TEST_F(Movement, OnlyTheOwnersMachineIsToTellTheOthersOfANewSequence) {
    Game().GetRemoteObjectArray().InitiateControl({HOST, 3}, walker);
    OpenSessionAs(GUEST);
    walker.m_network.m_bSendSpriteUpdate = false;
    CMessageSetSequence(CGameSprite::SEQ_SLEEP, id, id).Run();  // as a packet from the host would have it
    EXPECT_EQ(walker.m_pose.m_nSequence, CGameSprite::SEQ_SLEEP);
    EXPECT_FALSE(walker.m_network.m_bSendSpriteUpdate);

    OpenSessionAs(HOST);
    PostAndRun(CMessageSetSequence(CGameSprite::SEQ_READY, id, id));
    EXPECT_TRUE(walker.m_network.m_bSendSpriteUpdate);
}

TEST_F(Movement, ANewPathMovesItToItsStartOnlyInASession) {
    const CPoint start = {20, 20};
    PostAndRun(CMessageSetPath(SearchGrid::KeyOf(start), {SearchGrid::KeyOf(start)}, 1, {330, 246}, id, id));
    EXPECT_EQ(walker.GetPos(), CPoint(100, 96)) << "without a session, a path from elsewhere is not taken";

    Game().GetRemoteObjectArray().InitiateControl({HOST, 3}, walker);
    OpenSessionAs(HOST);
    PostAndRun(CMessageSetPath(SearchGrid::KeyOf(start), {SearchGrid::KeyOf(start)}, 1, {330, 246}, id, id));
    EXPECT_EQ(walker.GetPos(), SearchGrid::CornerOf(start));
}

TEST_F(Movement, APathFoundBeforeAPushIsTakenFromWhereThePushLeftIt) {
    // Pushed east out of (5, 8) into (6, 8) while the search answered.
    walker.m_movement.m_nBumpCountdown = 5;
    const std::vector<int32_t> path = {SearchGrid::KeyOf({5, 8}), SearchGrid::KeyOf({4, 8}), SearchGrid::KeyOf({3, 8})};
    const std::tuple<CPoint, bool> cases[] = {{{5, 8}, true}, {{5, 9}, true}, {{4, 8}, false}};
    for (const auto& [start, taken] : cases) {
        walker.DropPath();
        PostAndRun(CMessageSetPath(SearchGrid::KeyOf(start), path, 1, {56, 102}, id, id));
        EXPECT_EQ(walker.GetPos(), CPoint(100, 96)) << start.x << "," << start.y;
        EXPECT_EQ(walker.m_movement.path.empty(), !taken) << start.x << "," << start.y;
    }
    // Pushed along its way, into the path's next cell: it walks on from the one after.
    walker.DropPath();
    const std::vector<int32_t> westward = {SearchGrid::KeyOf({7, 8}), SearchGrid::KeyOf({6, 8}),
                                           SearchGrid::KeyOf({5, 8})};
    PostAndRun(CMessageSetPath(SearchGrid::KeyOf({7, 8}), westward, 1, {88, 102}, id, id));
    EXPECT_EQ(walker.m_movement.nextPathIndex, 2);
    walker.m_movement.m_nBumpCountdown = 0;
    walker.DropPath();
    PostAndRun(CMessageSetPath(SearchGrid::KeyOf({5, 8}), path, 1, {56, 102}, id, id));
    EXPECT_TRUE(walker.m_movement.path.empty()) << "one that was not pushed takes no path from elsewhere";
}

// The owner found the path a moment later than the copy's last news of it: it goes on unless the two ends differ.
TEST_F(Movement, AnotherPlayersWalkerTakesOnlyAPathThatLeadsElsewhere) {
    Game().GetRemoteObjectArray().InitiateControl({HOST, 3}, walker);
    OpenSessionAs(GUEST);
    Walk(walker);
    const std::vector<int32_t> own = walker.m_movement.path;
    const int32_t here = SearchGrid::KeyOf(SearchGrid::CellOf(walker.GetPos()));
    const auto pathTo = [&](CPoint end) { return std::vector<int32_t>{here, SearchGrid::KeyOf(end)}; };

    CMessageSetPath(here, pathTo({31, 21}), 1, {}, id, id).Run();
    EXPECT_EQ(walker.m_movement.path, own) << "an end one cell from its own";
    CMessageSetPath(here, pathTo({32, 20}), 1, {}, id, id).Run();
    EXPECT_EQ(walker.m_movement.path, pathTo({32, 20})) << "an end two cells away";

    // One that has stopped takes any path, even one that leads nowhere.
    walker.SetSequence(CGameSprite::SEQ_READY);
    CMessageSetPath(here, {}, 1, {}, id, id).Run();
    EXPECT_TRUE(walker.m_movement.path.empty());
    EXPECT_EQ(walker.m_movement.nextPathIndex, 0);
}

TEST(PathIndex, AReceivedOneStaysInsideThePath) {
    const std::vector<int32_t> path = {1, 2, 3};
    const std::tuple<std::vector<int32_t>, int16_t, int16_t> cases[] = {
        {path, 1, 1}, {path, 3, 2}, {path, 300, 2}, {path, -4, 0}, {{}, 2, 0},
    };
    for (const auto& [steps, given, kept] : cases) EXPECT_EQ(IndexInPath(steps, given), kept) << given;
}

TEST_F(Movement, APartyMembersSightIsCountedOnce) {
    Game().m_party.members.push_back(id);
    CVisibilityMap& fog = area.GetVisibility();
    fog.RemoveCharacterId(id, true);
    const std::tuple<bool, uint8_t, uint8_t> cases[] = {
        {true, 0, 1}, {true, 1, 1}, {false, 1, 0}, {false, 0, 0}, {true, 255, 1}, {false, 255, 255},
    };
    for (const auto& [add, before, after] : cases) {
        area.m_census.m_nCharacters = before;
        PostAndRun(CMessageVisibilityMapMove(add, id, id));
        EXPECT_EQ(area.m_census.m_nCharacters, after) << add << " " << int(before);
        EXPECT_EQ(fog.IsCharacterIdOnMap(id), add);
    }
}

TEST_F(Movement, ACreatureTurnsToAPointOrADirection) {
    PostAndRun(CMessageChangeDirection(CGameSprite::DIR_E, id, id));
    EXPECT_EQ(walker.m_pose.m_nDesiredDirection, CGameSprite::DIR_E);
    PostAndRun(CMessageSetDirection(walker.GetPos() + CPoint{0, 50}, id, id));
    EXPECT_EQ(walker.m_pose.m_nDesiredDirection, CGameSprite::DIR_S);

    // Another machine may name any point at all.
    const std::pair<CPoint, int16_t> far[] = {{{walker.GetPos().x, INT32_MAX}, CGameSprite::DIR_S},
                                              {{INT32_MIN, walker.GetPos().y}, CGameSprite::DIR_W},
                                              {{INT32_MAX, INT32_MIN}, CGameSprite::DIR_NE}};
    for (const auto& [point, facing] : far) {
        PostAndRun(CMessageSetDirection(point, id, id));
        EXPECT_EQ(walker.m_pose.m_nDesiredDirection, facing) << point.x << ", " << point.y;
    }
}

}  // namespace
