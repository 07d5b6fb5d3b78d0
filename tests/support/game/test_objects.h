// A running game with one area, and bare objects to put in it: for tests of scripts, actions and triggers.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/script/script.h"

class ObjectsTest : public testing::Test {
protected:
    // The clock runs. CONTINUE, STARTTIMER, SETINTERRUPT and LEAVEAREALUA are instant, ATTACKREEVALUATE is not decoded,
    // and OPENED sets the last trigger.
    void SetUp() override;

    // Registered, and listed in the area at once.
    template <class T>
    T& Place(CPoint point = {100, 100}) {
        T& object = *Game().GetObjectArray().Add(std::make_unique<T>());
        object.CGameObject::AddToArea(m_area, point, 0, CGameObject::LIST_FRONT);
        m_area->SortLists();
        return object;
    }
    CGameSprite& PlaceCreature(uint8_t allegiance, CPoint point = {100, 100});
    // In the next portrait, and in that character slot.
    CGameSprite& PlaceMember(int slot, CPoint point = {100, 100});

    // This machine becomes player 1 of a session, which is no more than a flag: nothing is sent.
    static void OpenSession(bool host);

    TestGame m_game;
    CGameArea* m_area = nullptr;
};

CAIAction MakeAction(int16_t id, int32_t param1 = 0, int32_t param2 = 0);
// An action aimed at that object by its id.
CAIAction MakeAimedAction(int16_t id, const CGameObject& target, int32_t param1 = 0);
// One step of the action, as the actor's current one on its first tick.
int16_t RunAction(CGameAIBase& actor, CAIAction action);
CAIObjectType MakeSelector(const CAIObjectType::SpecialCase& functions);

struct TestBlock {
    std::vector<CAITrigger> triggers;
    std::vector<CAIAction> actions;
};
std::unique_ptr<CAIScript> MakeScript(const std::vector<TestBlock>& blocks);
