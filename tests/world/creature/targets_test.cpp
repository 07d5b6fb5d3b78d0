#include "support/game/test_objects.h"

namespace {

class CreatureTargets : public ObjectsTest {
protected:
    // Selected and free to take orders, aiming at anybody of the enemy's side.
    CGameSprite& Seeker() {
        CGameSprite& seeker = PlaceCreature(CAIObjectType::EA_PC, {100, 100});
        seeker.m_presence.m_bSelected = true;
        CAIAction attack = MakeAction(CAIAction::ATTACK);
        attack.m_target = CAIObjectType(CAIObjectType::EA_ENEMY, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE);
        seeker.m_curAction = attack;
        return seeker;
    }
};

// Once found, the target of a search is held, even when another comes nearer.
TEST_F(CreatureTargets, ASearchIsResolvedOnceAndThenPinned) {
    CGameSprite& seeker = Seeker();
    CGameSprite& first = PlaceCreature(CAIObjectType::EA_ENEMY, {160, 100});
    EXPECT_EQ(seeker.GetTargetShare(), &first);
    EXPECT_EQ(seeker.m_curAction.m_target.m_nInstance, first.GetId());
    CGameSprite& nearer = PlaceCreature(CAIObjectType::EA_ENEMY, {120, 100});
    EXPECT_EQ(seeker.GetTargetShare(), &first);
    EXPECT_EQ(seeker.GetTarget(), &first);
    (void)nearer;
}

// The creature's own actions that only name a target find it in the same way, and so hold on to it.
TEST_F(CreatureTargets, AnActionOfTheCreaturesOwnPinsTheTargetItFinds) {
    CGameSprite& seeker = Seeker();
    seeker.m_curAction.m_nActionID = CAIAction::GETITEM;
    CGameSprite& first = PlaceCreature(CAIObjectType::EA_ENEMY, {160, 100});
    EXPECT_EQ(seeker.ExecuteAction(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(seeker.m_curAction.m_target.m_nInstance, first.GetId());
}

TEST_F(CreatureTargets, AProtectedOrImprisonedCreatureIsNoTarget) {
    CGameSprite& seeker = Seeker();
    CGameSprite& target = PlaceCreature(CAIObjectType::EA_ENEMY, {160, 100});
    target.m_derivedStats.m_immunityAIType.push_back(CAIObjectType(CAIObjectType::EA_PC, 0, 0, 0, 0, 0, 0, -1));
    EXPECT_EQ(seeker.GetTargetShare(), nullptr);
    target.m_derivedStats.m_immunityAIType.clear();
    target.m_presence.m_bActiveImprisonment = false;
    EXPECT_EQ(seeker.GetTargetShare(), nullptr);
    target.m_presence.m_bActiveImprisonment = true;
    EXPECT_EQ(seeker.GetTargetShare(), &target);
}

// The marker shows one target at a time, and asking again for the same one changes nothing.
TEST_F(CreatureTargets, TheMarkerFollowsTheTarget) {
    CGameSprite& seeker = Seeker();
    CGameSprite& first = PlaceCreature(CAIObjectType::EA_ENEMY, {160, 100});
    CGameSprite& second = PlaceCreature(CAIObjectType::EA_ENEMY, {200, 100});
    seeker.GetTargetShare();
    seeker.GetTargetShare();
    EXPECT_EQ(first.m_marking.m_marker.m_nRecticleRequests, 1);
    EXPECT_EQ(seeker.m_marking.m_nMarkedTargetId, first.GetId());

    seeker.GetTargetShare(second.GetAIType());
    EXPECT_EQ(first.m_marking.m_marker.m_nRecticleRequests, 0);
    EXPECT_EQ(second.m_marking.m_marker.m_nRecticleRequests, 1);

    // Nothing found: the last one's marker is its own again.
    seeker.GetTargetShare(CAIObjectType::NOONE);
    EXPECT_EQ(second.m_marking.m_marker.m_nRecticleRequests, 0);
    EXPECT_EQ(seeker.m_marking.m_nMarkedTargetId, NO_OBJECT);

    // A creature that is not selected marks nothing, but remembers.
    seeker.m_presence.m_bSelected = false;
    seeker.UpdateTarget(&first);
    EXPECT_EQ(first.m_marking.m_marker.m_nRecticleRequests, 0);
    EXPECT_EQ(seeker.m_marking.m_nMarkedTargetId, first.GetId());
    seeker.UpdateTarget(nullptr);
    EXPECT_EQ(seeker.m_marking.m_nMarkedTargetId, NO_OBJECT);
}

}  // namespace
