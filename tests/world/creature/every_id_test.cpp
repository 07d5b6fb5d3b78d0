// Every action and every status trigger, with arguments that are empty, name nothing, or lie at the ends of their
// ranges, run on a creature, a door and the area's script holder: each step returns, and nothing is left behind for
// the sanitizers to find.
#include <gtest/gtest.h>

#include <climits>

#include "support/game/test_objects.h"
#include "world/objects/door.h"
#include "world/objects/game_object.h"
#include "world/objects/script_holders.h"

namespace {

constexpr int16_t LAST_ACTION_ID = 471;
constexpr int16_t FIRST_STATUS_TRIGGER_ID = 0x4000;
constexpr int16_t LAST_STATUS_TRIGGER_ID = 0x4110;
// Enough for an action that waits a step or two before it does its work.
constexpr int STEPS = 4;

CAIObjectType Named(const char* name) {
    CAIObjectType selector;
    selector.m_sName = name;
    return selector;
}

struct Arguments {
    const char* what;
    CAIObjectType target;
    int32_t param1, param2, param3;
    const char* string1;
    const char* string2;
    CPoint point;
};

const Arguments ARGUMENTS[] = {
    {"empty", {}, 0, 0, 0, "", "", {0, 0}},
    {"missing", Named("NOBODY_AT_ALL"), -1, -1, -1, "NOSUCH", "NOSUCH:NOTHING", {-1, -1}},
    {"largest",
     CAIObjectType::OBJECT_MYSELF,
     INT_MAX,
     32767,
     INT_MAX,
     "../../outside/ABCDEFGHIJKLMNOPQRSTUVWXYZ",
     "GLOBALABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
     {32767, 32767}},
    {"smallest", CAIObjectType::OBJECT_MYSELF, INT_MIN, -32768, INT_MIN, "/", "LOCALS", {-32768, -32768}},
};

CAIAction ActionWith(int16_t id, const Arguments& arguments) {
    CAIAction action = MakeAction(id, arguments.param1, arguments.param2);
    action.m_target = arguments.target;
    action.m_target2 = arguments.target;
    action.m_nParam3 = arguments.param3;
    action.m_sString1 = arguments.string1;
    action.m_sString2 = arguments.string2;
    action.m_ptDest = arguments.point;
    return action;
}

CAITrigger TriggerWith(int16_t id, const Arguments& arguments) {
    CAITrigger trigger(id, arguments.target, arguments.param1);
    trigger.m_nParam2 = arguments.param2;
    trigger.m_nParam3 = arguments.param3;
    trigger.m_sString1 = arguments.string1;
    trigger.m_sString2 = arguments.string2;
    return trigger;
}

class EveryId : public ObjectsTest, public testing::WithParamInterface<int16_t> {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        PlaceMember(0, {200, 200});
        PlaceCreature(CAIObjectType::EA_ENEMY, {260, 220});
    }

    // A creature, a door and the area's script holder, new for each id.
    void PlaceActors() {
        for (CGameAIBase* actor : Actors()) actor->RemoveFromArea();
        m_area->m_nAIId = Place<CGameAIArea>({0, 0}).GetId();
        CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
        door.CGameObject::AddToArea(m_area, {150, 150}, 0, CGameObject::LIST_FRONT);
        m_area->SortLists();
        m_doorId = door.GetId();
        m_creatureId = PlaceCreature(CAIObjectType::EA_NEUTRAL, {120, 120}).GetId();
    }

    // The actors that are still there: an action may well remove its own.
    std::vector<CGameAIBase*> Actors() {
        std::vector<CGameAIBase*> actors;
        for (int32_t id : {m_creatureId, m_doorId, m_area->m_nAIId}) {
            CGameObject* object = nullptr;
            if (Game().GetObjectArray().GetShare(id, &object) == CGameObjectArray::SUCCESS && object &&
                object->GetObjectType() & CGameObject::TYPE_AIBASE) {
                actors.push_back(static_cast<CGameAIBase*>(object));
            }
        }
        return actors;
    }

    int32_t m_doorId = 0;
    int32_t m_creatureId = 0;
};

// A game is set up for each block of ids, not for each id, which would take minutes under the sanitizers; the actors
// are placed again for each id.
constexpr int16_t IDS_PER_BLOCK = 8;

TEST_P(EveryId, EveryActionAndStatusTriggerReturnsOnEveryKindOfActorWithAnyArguments) {
    for (int16_t id = GetParam(); id < GetParam() + IDS_PER_BLOCK && id <= LAST_ACTION_ID; ++id) {
        PlaceActors();
        for (const Arguments& arguments : ARGUMENTS) {
            for (CGameAIBase* actor : Actors()) {
                SCOPED_TRACE(testing::Message() << "action " << id << ", " << arguments.what << ", actor type "
                                                << int(actor->GetObjectType()));
                actor->SetCurrAction(ActionWith(id, arguments));
                for (int step = 0; step < STEPS; ++step) {
                    const int16_t result = actor->ExecuteAction();
                    if (result == CGameAIBase::ACTION_DONE || result == CGameAIBase::ACTION_ERROR ||
                        result == CGameAIBase::ACTION_STOPPED) {
                        break;
                    }
                }
                actor->ClearActions();
            }
        }
        const int trigger = FIRST_STATUS_TRIGGER_ID + id;
        if (trigger > LAST_STATUS_TRIGGER_ID) continue;
        for (const Arguments& arguments : ARGUMENTS) {
            for (CGameAIBase* actor : Actors()) {
                SCOPED_TRACE(testing::Message() << "trigger " << trigger << ", " << arguments.what);
                actor->EvaluateStatusTrigger(TriggerWith(int16_t(trigger), arguments));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, EveryId, testing::Range<int16_t>(0, LAST_ACTION_ID + 1, IDS_PER_BLOCK));

}  // namespace
