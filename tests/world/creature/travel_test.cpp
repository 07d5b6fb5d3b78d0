// A creature's ways into another area: jumps, scripted exits to a point or to a named entry, and the walk that is only
// pretended.
#include "support/game/test_creature.h"

#include "net/messages/message_handler.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/objects/trigger_region.h"
#include "world/rules/move_list.h"
#include "world/script/action.h"

namespace {

class Travel : public CreatureTest {
protected:
    void SetUp() override {
        // Each row an area, each column an entry.
        m_game.AddResource("entries.2da", "2DA V1.0\n*\n     GOOD    NODOT WORD  HALF\n"
                                          "AR0200 320.240 320 x.240 320.y\n");
        CreatureTest::SetUp();
        m_elsewhere = &MakeTestArea("AR0200");
        m_elsewhere->m_entrances.push_back({.name = "Door", .x = 400, .y = 300, .facing = 4});
    }

    // A party member who is kept with the game.
    CGameSprite& Member(CPoint point = {100, 100}) {
        CGameSprite& member = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), point);
        Game().AddCharacterToParty(member.GetId(), -1);
        return member;
    }

    CGameTrigger& WayTo(const char* area, CPoint at) {
        STriggerObjectWrapper stored = {{}, {at, at + CPoint{32, 0}, at + CPoint{32, 24}, at + CPoint{0, 24}}};
        stored.record.type = CAreaFileTriggerObject::TRAVEL;
        stored.record.destinationArea = area;
        stored.record.entrance = "Door";
        stored.record.bounds = {CAreaPoint::From(at), CAreaPoint::From(at + CPoint{32, 24})};
        CGameTrigger& region = *CGameTrigger::Create(*m_area, stored);
        m_area->SortLists();
        return region;
    }

    static int16_t Run(CGameSprite& creature, CAIAction action) {
        creature.m_curAction = std::move(action);
        return creature.ExecuteAction();
    }

    CGameArea* m_elsewhere = nullptr;
};

TEST_F(Travel, AnEntryExitGoesToTheEntrysPointAndNoWhereWhenTheEntryIsNoPoint) {
    const std::pair<const char*, bool> cases[] = {{"GOOD", true}, {"NODOT", false}, {"WORD", false}, {"HALF", false}};
    for (const auto& [entry, moves] : cases) {
        CGameSprite& member = Member();
        CAIAction exit(CAIAction::LEAVEAREALUAENTRY, {}, 6, 0);
        exit.m_sString1 = "AR0200";
        exit.m_sString2 = entry;
        EXPECT_EQ(Run(member, exit), moves ? CGameAIBase::ACTION_DONE : CGameAIBase::ACTION_ERROR) << entry;
        EXPECT_EQ(member.GetArea(), moves ? m_elsewhere : m_area) << entry;
        // The first member stands on the entry itself: the middle of the cell of (320, 240).
        if (moves) {
            EXPECT_EQ(member.GetPos(), CPoint(328, 246)) << entry;
            EXPECT_EQ(member.m_pose.m_nDirection, 6) << entry;
        }
        member.RemoveFromArea();
        bool fromOverflow = false;
        Game().RemoveCharacterFromParty(member.GetId(), fromOverflow);
    }
}

TEST_F(Travel, AJumpArrivesAtOnceOrWaitsForItsAreaOrItsTime) {
    CGameSprite& creature = AddCreature();
    creature.m_szScriptName = "Runner";
    creature.AddAction(CAIAction(CAIAction::SMALLWAIT));
    const int32_t id = creature.GetId();

    // Into a loaded area, keeping what it was to do, and known there by its name.
    EXPECT_EQ(creature.JumpToArea("AR0200", {200, 150}, 3, 0, false, creature.GetPos()), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.GetArea(), m_elsewhere);
    EXPECT_EQ(creature.GetPos(), CPoint(200, 150));
    EXPECT_EQ(creature.m_queuedActions.size(), 1u);
    EXPECT_EQ(creature.m_placement.m_homePoint, CPoint(200, 150));
    ASSERT_NE(m_elsewhere->m_objectNames.FindKey("Runner"), nullptr);
    EXPECT_EQ(m_elsewhere->m_objectNames.FindKey("Runner")->m_nValue, id);

    // Later, and to an area that is not loaded: it is kept, in no area, on the list of its kind of move.
    const std::tuple<const char*, int16_t, CMoveList&> moves[] = {{"AR0300", 0, Game().GetWaitingMoves()},
                                                                  {"AR0100", 5, Game().GetDelayedMoves()}};
    for (const auto& [area, delay, list] : moves) {
        EXPECT_EQ(creature.JumpToArea(area, {60, 60}, 2, delay, false, {1, 2}), CGameAIBase::ACTION_DONE) << area;
        EXPECT_EQ(FindObject<CGameSprite>(id), &creature) << area;
        EXPECT_EQ(creature.GetArea(), nullptr) << area;
        ASSERT_EQ(list.GetEntries().size(), 1u) << area;
        const CMoveListEntry& entry = list.GetEntries().front();
        EXPECT_EQ(entry.area, CResRef(area));
        EXPECT_EQ(entry.destination, CPoint(60, 60));
        EXPECT_EQ(entry.origin, CPoint(1, 2));
        EXPECT_EQ(entry.delay, delay);
        list.ClearAll();
        // From nowhere it may go only when forced.
        EXPECT_EQ(creature.JumpToArea("AR0200", {60, 60}, 2, 0, false, {}), CGameAIBase::ACTION_ERROR) << area;
        EXPECT_EQ(creature.JumpToArea("AR0200", {60, 60}, 2, 0, true, {}), CGameAIBase::ACTION_DONE) << area;
        EXPECT_EQ(creature.GetArea(), m_elsewhere) << area;
    }
}

TEST_F(Travel, APretendedWalkIsGoneForAsLongAsTheWalkWouldTake) {
    CGameSprite& creature = AddCreature({}, {100, 100});
    WayTo("AR0200", {260, 100});
    // A figure that does not move would never arrive.
    creature.m_animation->SetMoveScale(0);
    EXPECT_EQ(creature.FakeWalkToArea("AR0200"), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(creature.GetArea(), m_area);

    creature.m_animation->SetMoveScale(9);
    EXPECT_EQ(creature.FakeWalkToArea("AR0200"), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.GetArea(), nullptr);
    ASSERT_EQ(Game().GetDelayedMoves().GetEntries().size(), 1u);
    const CMoveListEntry& entry = Game().GetDelayedMoves().GetEntries().front();
    // From cell 6 to the region's middle in cell 17: eleven cells of 16 units, at 9 a tick.
    EXPECT_EQ(entry.delay, 19);
    EXPECT_EQ(entry.destination, CPoint(400, 300));
    EXPECT_EQ(entry.facing, 4);
}

TEST_F(Travel, AScriptedExitThatTheHostRunsEndsWhenItsAreaIsHere) {
    CGameSprite& member = Member();
    OpenSession(false);
    member.m_travel.luaExitPending = true;
    CAIAction exit(CAIAction::LEAVEAREALUA, {50, 50}, 0, 0);
    exit.m_sString1 = "AR0300";
    EXPECT_EQ(Run(member, exit), CGameAIBase::ACTION_NORMAL);
    MakeTestArea("AR0300");
    EXPECT_EQ(Run(member, exit), CGameAIBase::ACTION_DONE);
    EXPECT_FALSE(member.m_travel.luaExitPending);
    // The host has moved it on every machine: it is not moved a second time.
    EXPECT_EQ(member.GetArea(), m_area);
}

TEST_F(Travel, AnEdgeExitWaitsForTheWholeParty) {
    const CPoint edge = {100, 600};
    CGameSprite& leader = Member(edge);
    CGameSprite& other = Member(edge + CPoint{100, 0});
    struct Case {
        CPoint otherAt;
        bool otherElsewhere;
        int16_t expected;
    };
    const Case cases[] = {
        {edge + CPoint{300, 0}, false, CGameAIBase::ACTION_ERROR},  // too far to come along
        {edge + CPoint{100, 0}, true, CGameAIBase::ACTION_ERROR},   // in another area
    };
    for (const Case& c : cases) {
        if (c.otherElsewhere) {
            other.RemoveFromArea();
            other.AddToArea(m_elsewhere, c.otherAt, 0, CGameObject::LIST_FRONT);
        } else {
            other.JumpToPoint(c.otherAt);
        }
        EXPECT_EQ(Run(leader, CAIAction(CAIAction::LEAVEAREA, edge, 8, 0)), c.expected);
    }
    // One who may not lead, or stands too far from where it was told to leave, does nothing.
    EXPECT_EQ(Run(leader, CAIAction(CAIAction::LEAVEAREA, edge + CPoint{300, 0}, 8, 0)), CGameAIBase::ACTION_DONE);
    leader.m_presence.m_bActiveAI = false;
    EXPECT_EQ(Run(leader, CAIAction(CAIAction::LEAVEAREA, edge, 8, 0)), CGameAIBase::ACTION_DONE);
}

TEST_F(Travel, TheProtagonistsFamiliarIsSentOnAWaitingExitOnce) {
    CGameSprite& protagonist = Member();
    CGameSprite& familiar = AddCreature(MakeCreaturePlan(CAIObjectType::EA_FAMILIAR), {140, 100});
    Game().AddCharacterToFamiliars(familiar.GetId());
    familiar.ClearActions();
    // Waiting for the host to bring the area, tick after tick.
    protagonist.m_travel.luaExitPending = true;
    CAIAction exit(CAIAction::LEAVEAREALUA, {50, 60}, 3, 1);
    exit.m_sString1 = "AR0300";
    exit.m_sString2 = "PARCH";
    const auto wait = [&](int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            protagonist.m_nActionTicks = tick;
            EXPECT_EQ(Run(protagonist, exit), CGameAIBase::ACTION_NORMAL) << tick;
        }
        Messages().AsynchronousUpdate();
    };
    wait(3);
    ASSERT_EQ(familiar.m_queuedActions.size(), 1u);
    const CAIAction& sent = familiar.m_queuedActions.front();
    EXPECT_EQ(sent.m_nActionID, CAIAction::LEAVEAREALUA);
    EXPECT_EQ(sent.m_sString1, "AR0300");
    EXPECT_EQ(sent.m_sString2, "PARCH");
    EXPECT_EQ(sent.m_ptDest, CPoint(50, 60));
    EXPECT_EQ(sent.m_nParam1, 3);
    EXPECT_EQ(sent.m_nParam2, 1);

    // The wait is given up, and the exit ordered again: the familiar, which has forgotten it, is sent once more.
    familiar.ClearActions();
    wait(2);
    EXPECT_EQ(familiar.m_queuedActions.size(), 1u);
}

TEST_F(Travel, AnEscapeNobodySeesEndsAtOnceInTheNamedAreaOrWithTheCreatureGone) {
    struct Case {
        int16_t kind;
        int32_t seconds;  // the first integer: a time limit for ESCAPEAREADESTROY
        int32_t seenFor;
        const char* area;
    };
    const Case cases[] = {
        {CAIAction::ESCAPEAREA, 0, 0, ""},          // unseen
        {CAIAction::ESCAPEAREA, 0, 0, "AR0200"},    // unseen, and expected elsewhere
        {CAIAction::ESCAPEAREADESTROY, 0, 30, ""},  // seen, but out of time at once
    };
    for (const Case& c : cases) {
        CGameSprite& creature = AddCreature({}, {200, 200});
        creature.m_nVisibleTimer = c.seenFor;
        CAIAction escape(c.kind, {}, c.area[0] ? 120 : c.seconds, c.area[0] ? 90 : 0);
        escape.m_nParam3 = 5;
        escape.m_sString1 = c.area;
        const int16_t result = Run(creature, escape);
        EXPECT_EQ(result, CGameAIBase::ACTION_DONE) << c.kind << c.area;
        if (c.area[0]) {
            EXPECT_EQ(creature.GetArea(), m_elsewhere);
            EXPECT_EQ(creature.GetPos(), CPoint(120 / 16 * 16 + 8, 90 / 12 * 12 + 6));
            EXPECT_EQ(creature.m_pose.m_nDirection, 5);
            EXPECT_FALSE(creature.m_presence.m_bRemoveRequest);
            EXPECT_FALSE(creature.m_presence.m_bEscapingArea);
        } else {
            EXPECT_TRUE(creature.m_presence.m_bRemoveRequest) << c.kind;
        }
    }
}

TEST_F(Travel, AnEscapeInSightMakesForTheNearerCornerOffTheScreen) {
    // Wide enough for a figure's largest picture to pass out of sight on every side.
    CGameArea& wide = MakeTestArea("WIDE", {240, 240});
    CZorbelin& view = wide.GetView();
    view.m_rectView = {0, 0, 320, 240};
    view.SetViewPosition(1600, 1200);
    // Whether or not it is to arrive somewhere (and where there), it heads up and to the left, out of sight.
    for (const char* area : {"", "AR0200"}) {
        CGameSprite* creature = MakeCreature(MakeCreaturePlan());
        ASSERT_NE(creature, nullptr);
        creature->AddToArea(&wide, {1700, 1250}, 0, CGameObject::LIST_FRONT);
        creature->m_nVisibleTimer = 30;
        CAIAction escape(CAIAction::ESCAPEAREAOFFSCREEN, {}, area[0] ? 120 : 0, 90);
        escape.m_sString1 = area;
        if (!area[0]) escape.m_nParam2 = 0;
        EXPECT_EQ(Run(*creature, escape), CGameAIBase::ACTION_NORMAL) << area;
        const CPoint target = creature->m_curAction.m_ptDest;
        EXPECT_LT(target.x, 1600) << area;
        EXPECT_LT(target.y, 1200) << area;
        EXPECT_EQ(creature->GetArea(), &wide) << area;
    }
}

TEST_F(Travel, AnEscapeWhoseWalkFailsIsGoneWhereverItWasToGo) {
    // The whole area is in view, and no point of it can be walked to.
    CZorbelin& view = m_area->GetView();
    view.m_rectView = {0, 0, 640, 480};
    view.SetViewPosition(0, 0);
    view.m_nAreaWidth = 0;
    view.m_nAreaHeight = 0;
    for (const char* area : {"AR0200", ""}) {
        CGameSprite& creature = AddCreature({}, {200, 200});
        creature.m_nVisibleTimer = 30;
        CAIAction escape(CAIAction::ESCAPEAREAOFFSCREEN, {}, 120, 90);
        escape.m_sString1 = area;
        EXPECT_EQ(Run(creature, escape), CGameAIBase::ACTION_ERROR) << area;
        EXPECT_EQ(creature.GetArea(), m_area) << area;
        EXPECT_TRUE(creature.m_presence.m_bRemoveRequest) << area;
    }
}

}  // namespace
