#include <gtest/gtest.h>

#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/objects/actor.h"
#include "world/rules/variable_hash.h"

namespace {

// An asker that does not see the invisible.
class Blind : public Actor {
public:
    bool GetCanSeeInvisible() const override { return false; }
};

// The centre of a search cell.
CPoint Cell(int x, int y) { return {x * 16 + 8, y * 12 + 6}; }

class PerceptionTriggers : public ObjectsTest {
protected:
    static bool Ask(CGameAIBase& asker, int16_t id, const CAIObjectType& about, int32_t param1 = 0,
                    const char* text = "") {
        CAITrigger trigger(id, about, param1);
        trigger.m_sString1 = text;
        return asker.EvaluateStatusTrigger(trigger);
    }
    static bool Ask(CGameAIBase& asker, int16_t id, const CGameObject& about, int32_t param1 = 0) {
        return Ask(asker, id, about.GetAIType(), param1);
    }
};

// Within p1 + 1 cells, by the squares of the cell differences: a diagonal neighbour is 2 away, beyond 1.
TEST_F(PerceptionTriggers, RangeCountsCellsByTheirSquares) {
    Actor& asker = Place<Actor>(Cell(10, 10));
    struct Case {
        CPoint at;
        int32_t param1;
        bool expected;
    };
    const Case cases[] = {
        {Cell(10, 10), 0, true},         {Cell(11, 10), 0, true},          {Cell(10, 9), 0, true},
        {Cell(11, 11), 0, false},        {Cell(12, 10), 0, false},         {Cell(12, 10), 1, true},
        {Cell(11, 11), 1, true},         {Cell(11, 10), -1, false},        {Cell(10, 10), -1, true},
        {Cell(79, 79), INT32_MAX, true}, {Cell(10, 10), INT32_MIN, false},
    };
    for (const Case& row : cases) {
        Actor& object = Place<Actor>(row.at);
        EXPECT_EQ(Ask(asker, CAITrigger::RANGE, object, row.param1), row.expected)
            << row.at.x << "," << row.at.y << " " << row.param1;
        object.Destroy();
    }
    // In sight as well, as far as the eye reaches.
    Actor& near = Place<Actor>(Cell(12, 10));
    EXPECT_TRUE(Ask(asker, CAITrigger::LOS, near, 1));
    EXPECT_FALSE(Ask(asker, CAITrigger::LOS, near, 0));
    near.m_pos = Cell(79, 79);
    EXPECT_FALSE(Ask(asker, CAITrigger::LOS, near, INT32_MAX));

    CGameArea& elsewhere = MakeTestArea("AR0200");
    Actor& away = *Game().GetObjectArray().Add(std::make_unique<Actor>());
    away.CGameObject::AddToArea(&elsewhere, Cell(10, 10), 0, CGameObject::LIST_FRONT);
    EXPECT_FALSE(Ask(asker, CAITrigger::RANGE, away, 5));
    EXPECT_TRUE(Ask(asker, CAITrigger::EXISTS, away));
    EXPECT_FALSE(Ask(asker, CAITrigger::EXISTS, CAIObjectType::WithInstance(0x7FFF0001)));
}

TEST_F(PerceptionTriggers, TheInvisibleAreSeenOnlyByThoseWhoSeeThemButAlwaysDetected) {
    Blind& blind = Place<Blind>(Cell(10, 10));
    Actor& seer = Place<Actor>(Cell(10, 11));
    CGameSprite& ghost = PlaceCreature(CAIObjectType::EA_ENEMY, Cell(12, 10));
    ghost.m_derivedStats.m_generalState = STATE_INVISIBLE;

    EXPECT_FALSE(Ask(blind, CAITrigger::SEE, ghost));
    EXPECT_TRUE(Ask(blind, CAITrigger::DETECT, ghost));
    EXPECT_TRUE(Ask(seer, CAITrigger::SEE, ghost));
    EXPECT_TRUE(seer.m_last.m_lSeen.IsSameObject(ghost.GetAIType()));

    ghost.m_presence.m_bActiveAI = false;
    EXPECT_FALSE(Ask(seer, CAITrigger::DETECT, ghost)) << "not taking part in the world";
    EXPECT_FALSE(Ask(seer, CAITrigger::OBJECTACTIVE, ghost));
    blind.Destroy();
}

// Found by a search, a member makes the party see the asker each time, even when the asker has it in mind already.
TEST_F(PerceptionTriggers, SeeingAMemberMakesThePartySeeTheAsker) {
    Actor& asker = Place<Actor>(Cell(10, 10));
    CGameSprite& member = PlaceMember(0, Cell(11, 10));
    const CAIObjectType members(CAIObjectType::EA_PC, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE);

    EXPECT_TRUE(Ask(asker, CAITrigger::SEE, members));
    EXPECT_EQ(asker.m_nVisibleTimer, 32);
    EXPECT_EQ(asker.m_last.m_lSeen.m_nInstance, member.GetId());
    asker.m_nVisibleTimer = 0;
    EXPECT_TRUE(Ask(asker, CAITrigger::SEE, members));
    EXPECT_EQ(asker.m_nVisibleTimer, 32);

    const CAIObjectType enemies(CAIObjectType::EA_ENEMY, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE);
    EXPECT_FALSE(Ask(asker, CAITrigger::SEE, enemies));
}

TEST_F(PerceptionTriggers, CreaturesInSightAreCountedBySelectorAsWritten) {
    Actor& asker = Place<Actor>(Cell(10, 10));
    const int32_t range = asker.GetVisualRange();
    PlaceCreature(CAIObjectType::EA_ENEMY, Cell(12, 10));
    PlaceCreature(CAIObjectType::EA_ENEMY, Cell(10, 12));
    PlaceCreature(CAIObjectType::EA_ENEMY, Cell(10, 10) + CPoint{range * 2, 0});
    PlaceMember(0, Cell(11, 11));
    PlaceMember(1, Cell(10, 12) + CPoint{range * 2, 0});
    const CAIObjectType enemies(CAIObjectType::EA_ENEMY, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE);
    const CAIObjectType anyone = CAIObjectType::ANYONE;
    const CAIObjectType members(CAIObjectType::EA_PC, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE);

    EXPECT_TRUE(Ask(asker, CAITrigger::NUMCREATUREVISIBLE, enemies, 2));
    EXPECT_TRUE(Ask(asker, CAITrigger::NUMCREATUREVISIBLEGT, enemies, 1));
    EXPECT_TRUE(Ask(asker, CAITrigger::NUMCREATUREVISIBLELT, enemies, 3));
    EXPECT_TRUE(Ask(asker, CAITrigger::NUMCREATUREVISIBLE, anyone, 3));
    // Three in sight, less the party of two, one of whom is out of sight.
    EXPECT_TRUE(Ask(asker, CAITrigger::NUMVISIBLEBEYONDPARTY, anyone, 1));
    EXPECT_TRUE(Ask(asker, CAITrigger::NUMVISIBLEBEYONDPARTYLT, anyone, 2));
    EXPECT_TRUE(Ask(asker, CAITrigger::NUMVISIBLEBEYONDPARTYGT, anyone, 0));
    EXPECT_TRUE(Ask(asker, CAITrigger::NUMVISIBLEBEYONDPARTY, members, -1));
    EXPECT_TRUE(Ask(asker, CAITrigger::NUMVISIBLEBEYONDPARTYLT, members, 0));
}

TEST_F(PerceptionTriggers, BusyIdleAndTimers) {
    Actor& asker = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    EXPECT_TRUE(Ask(asker, CAITrigger::ACTIONLISTEMPTY, asker));
    EXPECT_TRUE(Ask(asker, CAITrigger::ISIDLE, creature));
    creature.SetCurrAction(CAIAction(CAIAction::WAIT));
    EXPECT_TRUE(Ask(asker, CAITrigger::ISIDLE, creature)) << "waiting is idle too";

    // Looting the open container keeps it busy.
    WorldScreen().m_panels.m_bContainerShown = true;
    Game().m_pointer.containerUserId = asker.GetId();
    EXPECT_FALSE(Ask(asker, CAITrigger::ACTIONLISTEMPTY, asker));
    WorldScreen().m_panels.m_bContainerShown = false;
    asker.InsertAction(Actor::Mark(1));
    EXPECT_FALSE(Ask(asker, CAITrigger::ACTIONLISTEMPTY, asker));

    asker.m_timers.push_back({.seconds = 10, .id = 7});
    EXPECT_TRUE(Ask(asker, CAITrigger::TIMERRUNNING, asker, 7));
    EXPECT_FALSE(Ask(asker, CAITrigger::TIMERRUNNING, asker, 8));
}

TEST_F(PerceptionTriggers, BetweenIsNoFartherThanTheOtherAndWithinThirtyDegrees) {
    Actor& asker = Place<Actor>({100, 100});
    Actor& beyond = Place<Actor>({300, 100});
    m_area->m_objectNames.SetKeyValue("BEYOND", beyond.GetId());
    const std::pair<CPoint, bool> cases[] = {
        {{200, 100}, true}, {{200, 140}, true}, {{200, 180}, false}, {{350, 100}, false}, {{50, 100}, false},
    };
    for (auto [at, expected] : cases) {
        Actor& middle = Place<Actor>(at);
        CAITrigger trigger(CAITrigger::ISBETWEEN, middle.GetAIType(), 0);
        trigger.m_sString1 = "beyond";
        EXPECT_EQ(asker.EvaluateStatusTrigger(trigger), expected) << at.x << "," << at.y;
        middle.Destroy();
    }
}

TEST_F(PerceptionTriggers, PointsInVariablesAndNearness) {
    Actor& asker = Place<Actor>(Cell(10, 10));
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY, Cell(13, 10));
    Game().GetVariables().SetKeyValue("HOME", Cell(10, 10).x << 16 | Cell(10, 10).y);
    const auto near = [&](int32_t cells, const char* variable) {
        CAITrigger trigger(CAITrigger::NEARVARIABLEPOINT, creature.GetAIType(), cells);
        trigger.m_sString1 = variable;
        return asker.EvaluateStatusTrigger(trigger);
    };
    EXPECT_TRUE(near(3, "GLOBALhome"));
    EXPECT_FALSE(near(2, "GLOBALhome"));
    EXPECT_FALSE(near(99, "GLOBALnone")) << "no home point set";
    // The home point that the creature's own script gives it, and not where it happens to walk.
    RunAction(creature, CAIAction(CAIAction::SETHOMEPOINT, Cell(12, 10), 0, 0));
    creature.m_movement.destination = Cell(40, 10);
    EXPECT_TRUE(near(1, "GLOBALnone"));
    EXPECT_FALSE(near(99, "LOCALSnone"));

    // Steps between the cells, a diagonal counting one; two creatures of one-cell figures add nothing.
    EXPECT_TRUE(Ask(asker, CAITrigger::ISNEAR, creature, 3));
    EXPECT_FALSE(Ask(asker, CAITrigger::ISNEAR, creature, 2));
    EXPECT_TRUE(Ask(asker, CAITrigger::ISINOWNAREA, creature));
    EXPECT_TRUE(Ask(asker, CAITrigger::ISINVISIBLEAREA, creature));
}

TEST_F(PerceptionTriggers, TheAreaItsTypeAndItsFights) {
    Actor& asker = Place<Actor>();
    m_area->m_header.type = AreaHeader::TYPE_DUNGEON;
    EXPECT_TRUE(Ask(asker, CAITrigger::AREACHECK, asker.GetAIType(), 0, "ar0100"));
    EXPECT_FALSE(Ask(asker, CAITrigger::AREACHECK, asker.GetAIType(), 0, ""));
    EXPECT_TRUE(Ask(asker, CAITrigger::AREAHASTYPE, asker, AreaHeader::TYPE_DUNGEON | AreaHeader::TYPE_CITY));
    EXPECT_FALSE(Ask(asker, CAITrigger::AREAHASTYPE, asker, AreaHeader::TYPE_CITY));
    EXPECT_FALSE(Ask(asker, CAITrigger::INAREASERIES30, asker));
    EXPECT_FALSE(Ask(asker, CAITrigger::AREAHASALLEGIANCE, asker, CAIObjectType::EA_ENEMY));
    PlaceCreature(CAIObjectType::EA_ENEMY);
    EXPECT_TRUE(Ask(asker, CAITrigger::AREAHASALLEGIANCE, asker, CAIObjectType::EA_ENEMY));

    // Fresh counters: -45 and 0, a quiet area.
    EXPECT_FALSE(Ask(asker, CAITrigger::AREAINCOMBAT, asker));
    EXPECT_TRUE(Ask(asker, CAITrigger::COMBATCOUNTERS, asker, 0));
    EXPECT_TRUE(Ask(asker, CAITrigger::COMBATCOUNTERSLT, asker, 1));
    m_area->m_activity.m_nCombatCounter = 5;
    EXPECT_TRUE(Ask(asker, CAITrigger::AREAINCOMBAT, asker));
    EXPECT_FALSE(Ask(asker, CAITrigger::COMBATCOUNTERS, asker, 0));
    EXPECT_TRUE(Ask(asker, CAITrigger::COMBATCOUNTERSGT, asker, -46));
    EXPECT_FALSE(Ask(asker, CAITrigger::COMBATCOUNTERSLT, asker, 5));
    m_area->m_music.m_nBattleSongCounter = 5;
    EXPECT_TRUE(Ask(asker, CAITrigger::COMBATCOUNTERS, asker, 5));
}

}  // namespace
