// The actions that move the view and the pointer, on an area whose view is the world at its own scale unless a test
// says otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "screens/view/zorbelin.h"
#include "world/objects/actor.h"

namespace {

class InputActions : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        view().m_ptViewPos = {0, 0};
        view().m_rectScreen = view().m_rectView = {};
        pointer() = {0, 0};
        Messages().ClearMessages();
    }

    CZorbelin& view() const { return m_area->GetView(); }
    static CPoint& pointer() { return g_pTavoshMivrel->m_ptPointer; }

    static CAIAction Click(int16_t id, CPoint point, int32_t speed) { return CAIAction(id, point, speed, 0); }

    // Steps until the action is over; the steps it took, or -1 after `limit`.
    static int StepsUntilDone(CGameAIBase& actor, int limit = 200) {
        for (int steps = 1; steps <= limit; ++steps) {
            const int16_t result = actor.ExecuteAction();
            if (result != CGameAIBase::ACTION_INTERRUPTABLE) return result == CGameAIBase::ACTION_DONE ? steps : -1;
        }
        return -1;
    }
};

// From (0, 0) to (100, 50) at speed 2, whose box is 8 across and 6 down: eleven slanting steps of (6, 4) to (66, 44),
// then sideways by 8 to (98, 44), which lies in the box.
TEST_F(InputActions, ThePointerReallyComesToThePointAndOnlyThenClicks) {
    Actor& actor = Place<Actor>();
    actor.SetCurrAction(Click(CAIAction::CLICKLBUTTONPOINT, {100, 50}, 2));
    EXPECT_EQ(StepsUntilDone(actor), 16);
    EXPECT_EQ(pointer(), CPoint(98, 44));
    EXPECT_EQ(view().m_ptViewPos, CPoint(0, 0));

    // Already there: done at once, whatever the speed.
    actor.SetCurrAction(Click(CAIAction::MOVECURSORPOINT, {100, 50}, 32767));
    EXPECT_EQ(StepsUntilDone(actor), 1);
}

TEST_F(InputActions, ANegativeSpeedStepsTowardThePointAsItsSizeSays) {
    Actor& actor = Place<Actor>();
    actor.SetCurrAction(Click(CAIAction::MOVECURSORPOINT, {100, 50}, -2));
    EXPECT_EQ(StepsUntilDone(actor), 16);
    EXPECT_EQ(pointer(), CPoint(98, 44));
}

// A view that shows four world pixels in each of its own: a slanting step of (3, 2) lies inside one pixel, and the
// pointer still comes to the point.
TEST_F(InputActions, ThePointerArrivesUnderAViewThatShowsTheWorldSmaller) {
    view().m_rectScreen = {0, 0, 100, 100};
    view().m_rectView = {0, 0, 400, 400};
    Actor& actor = Place<Actor>();
    for (const CPoint point : {CPoint{300, 200}, CPoint{2, 397}, CPoint{0, 0}}) {
        SCOPED_TRACE(point.x);
        actor.SetCurrAction(Click(CAIAction::MOVECURSORPOINT, point, 1));
        ASSERT_NE(StepsUntilDone(actor, 1000), -1);
        // Within the box of speed 1, or on the point's own pixel.
        EXPECT_LE(std::abs(pointer().x * 4 - point.x), 4);
        EXPECT_LE(std::abs(pointer().y * 4 - point.y), 4);
    }
}

TEST_F(InputActions, SpeedZeroPutsTheViewsCornerOnThePointInOneStep) {
    Actor& actor = Place<Actor>();
    actor.SetCurrAction(Click(CAIAction::CLICKLBUTTONPOINT, {300, 200}, 0));
    EXPECT_EQ(StepsUntilDone(actor), 1);
    EXPECT_EQ(view().m_ptViewPos, CPoint(300, 200));
    EXPECT_EQ(pointer(), CPoint(0, 0));
}

TEST_F(InputActions, OnlyThePlainLeftClickOnAnObjectDoesNotWaitForThePointer) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY, {400, 300});
    struct Case {
        int16_t id;
        int16_t firstResult;
    };
    const Case cases[] = {
        {CAIAction::CLICKLBUTTONOBJECT, CGameAIBase::ACTION_DONE},
        {CAIAction::CLICKRBUTTONOBJECT, CGameAIBase::ACTION_INTERRUPTABLE},
        {CAIAction::DOUBLECLICKLBUTTONOBJECT, CGameAIBase::ACTION_INTERRUPTABLE},
        {CAIAction::DOUBLECLICKRBUTTONOBJECT, CGameAIBase::ACTION_INTERRUPTABLE},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        pointer() = {0, 0};
        m_area->m_input.m_idUnderPointer = NO_OBJECT;
        CAIAction action = Click(row.id, {}, 5);
        action.m_target = CAIObjectType::WithInstance(creature.GetId());
        actor.SetCurrAction(action);
        EXPECT_EQ(actor.ExecuteAction(), row.firstResult);
        if (row.firstResult == CGameAIBase::ACTION_DONE) {
            EXPECT_EQ(m_area->m_input.m_idUnderPointer, creature.GetId());
        } else {
            EXPECT_GT(StepsUntilDone(actor), 1);
            EXPECT_EQ(m_area->m_input.m_idUnderPointer, creature.GetId());
        }
    }
}

TEST_F(InputActions, WithoutATargetTheObjectFormsAreErrorsAndClickNothing) {
    Actor& actor = Place<Actor>();
    for (const int16_t id :
         {CAIAction::CLICKLBUTTONOBJECT, CAIAction::CLICKRBUTTONOBJECT, CAIAction::DOUBLECLICKLBUTTONOBJECT,
          CAIAction::DOUBLECLICKRBUTTONOBJECT, CAIAction::MOVEVIEWOBJECT}) {
        SCOPED_TRACE(id);
        CAIAction action = Click(id, {}, 0);
        action.m_target = CAIObjectType::WithInstance(0x7FFF0000);
        actor.SetCurrAction(action);
        EXPECT_EQ(actor.ExecuteAction(), CGameAIBase::ACTION_ERROR);
        EXPECT_EQ(m_area->m_input.m_idUnderPointer, NO_OBJECT);
        EXPECT_EQ(Messages().GetCount(), 0u);
    }
}

// No action id leads to the clicks at a screen point: each is one step, and the pointer stays where it was.
TEST_F(InputActions, TheClicksAtAScreenPointAreDoneAtOnceWithoutMovingThePointer) {
    Actor& actor = Place<Actor>();
    pointer() = {30, 20};
    const CPoint at = {200, 150};
    EXPECT_EQ(actor.ClickLButton(at), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(actor.DoubleClickLButton(at), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(actor.ClickRButton(at), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(actor.DoubleClickRButton(at), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(pointer(), CPoint(30, 20));
}

// The scroll is the world screen's to run; speed 0 is still a scroll, for everybody.
TEST_F(InputActions, AViewMoveIsOneMessageFromTheCentreToThePoint) {
    Actor& actor = Place<Actor>();
    view().m_ptViewPos = {40, 30};
    view().m_rectView = {0, 0, 200, 100};
    actor.SetCurrAction(Click(CAIAction::MOVEVIEWPOINT, {500, 400}, 0));
    EXPECT_EQ(actor.ExecuteAction(), CGameAIBase::ACTION_DONE);
    ASSERT_EQ(Messages().GetCount(), 1u);
    Messages().AsynchronousUpdate();
    // The view was centred on (140, 80) and scrolls toward a corner of (400, 350) at once.
    EXPECT_EQ(view().m_ptScrollDest, CPoint(400, 350));
}

}  // namespace
