// The actions that switch spawn points and static animations: a message only when something must change, and the
// change once it has run.
#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "world/game/object_array.h"
#include "world/objects/actor.h"
#include "world/objects/door.h"
#include "world/objects/spawn_point.h"
#include "world/objects/static_animation.h"

namespace {

class FixtureActions : public ObjectsTest {
protected:
    // In the area, beside the actor.
    template <class T, class Record>
    T& Register(Record record) {
        T& object = *Game().GetObjectArray().Add(std::make_unique<T>(record));
        object.CGameObject::AddToArea(m_area, {120, 100}, 0, CGameObject::LIST_BACK);
        m_area->SortLists();
        return object;
    }
};

int16_t RunOn(Actor& actor, CAIAction action, const CGameObject& target) {
    action.m_target = CAIObjectType::WithInstance(target.GetId());
    actor.SetCurrAction(action);
    Messages().ClearMessages();
    return actor.ExecuteAction();
}

TEST_F(FixtureActions, SpawnPointsAreSwitchedOnlyWhenTheyAreNotSoAlready) {
    Actor& actor = Place<Actor>();
    struct Case {
        uint16_t enabled;
        int16_t action;
        size_t messages;
        uint16_t enabledAfter;
    };
    const Case cases[] = {
        {0, CAIAction::SPAWNPT_ACTIVATE, 1, 1},   {1, CAIAction::SPAWNPT_ACTIVATE, 0, 1},
        {1, CAIAction::SPAWNPT_DEACTIVATE, 1, 0}, {0, CAIAction::SPAWNPT_DEACTIVATE, 0, 0},
        {0, CAIAction::SPAWNPT_SPAWN, 0, 0},  // an inactive point spawns nothing, and is done
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.action << " on " << row.enabled);
        CGameSpawning& point = Register<CGameSpawning>(CGameSpawning::Record{.enabled = row.enabled});
        EXPECT_EQ(RunOn(actor, MakeAction(row.action), point), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(Messages().GetCount(), row.messages);
        Messages().AsynchronousUpdate();
        EXPECT_EQ(point.GetRecord().enabled, row.enabledAfter);
    }
    CGameSpawning& active = Register<CGameSpawning>(CGameSpawning::Record{.enabled = 1});
    RunOn(actor, MakeAction(CAIAction::SPAWNPT_SPAWN), active);
    EXPECT_EQ(Messages().GetCount(), 1u);
    Messages().ClearMessages();
}

TEST_F(FixtureActions, StaticsStartStopAndChangeOnlyWhenThatIsNew) {
    Actor& actor = Place<Actor>();
    CGameStatic& animation = Register<CGameStatic>(CGameStatic::Record{.flags = 1, .palette = "GREENS"});
    const auto action = [](int16_t id, int32_t first = 0, const char* name = "") {
        CAIAction made = MakeAction(id, first);
        made.m_sString1 = name;
        return made;
    };
    struct Case {
        CAIAction action;
        size_t messages;
    };
    const Case cases[] = {
        {action(CAIAction::STATIC_START), 0},  // it runs already
        {action(CAIAction::STATIC_STOP), 1},
        {action(CAIAction::STATIC_STOP), 0},
        {action(CAIAction::STATIC_START), 1},
        {action(CAIAction::STATICSEQUENCE, 0), 0},
        {action(CAIAction::STATICSEQUENCE, 3), 1},
        {action(CAIAction::STATICSEQUENCE, 3), 0},
        {action(CAIAction::STATICPALETTE, 0, "greens"), 0},  // the same resource name in other letters
        {action(CAIAction::STATICPALETTE, 0, "REDS"), 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.action.m_nActionID);
        EXPECT_EQ(RunOn(actor, row.action, animation), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(Messages().GetCount(), row.messages);
        Messages().AsynchronousUpdate();
    }
    EXPECT_EQ(animation.GetHeaderFlags() & CGameStatic::Record::FLAG_FROZEN, 0u);
    EXPECT_EQ(animation.GetRecord().sequence, 3);
    EXPECT_EQ(animation.GetRecord().palette, CResRef("REDS"));
}

TEST_F(FixtureActions, AnyOtherTargetIsAnError) {
    Actor& actor = Place<Actor>();
    CGameDoor& door = Register<CGameDoor>(SAreaFileDoorWrapper{});
    for (const int16_t id :
         {CAIAction::SPAWNPT_ACTIVATE, CAIAction::SPAWNPT_DEACTIVATE, CAIAction::SPAWNPT_SPAWN, CAIAction::STATIC_START,
          CAIAction::STATIC_STOP, CAIAction::STATICSEQUENCE, CAIAction::STATICPALETTE}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(RunOn(actor, MakeAction(id), door), CGameAIBase::ACTION_ERROR);
        actor.SetCurrAction(MakeAction(id));
        EXPECT_EQ(actor.ExecuteAction(), CGameAIBase::ACTION_ERROR);  // no target at all
        EXPECT_EQ(Messages().GetCount(), 0u);
    }
}

}  // namespace
