// The signalling, presentation and miscellaneous actions, and every status trigger, given empty, missing and extreme
// arguments by a creature, a door, and the area's and the game's script holders: each answers, and nothing breaks.
#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "world/area/area.h"
#include "world/objects/actor.h"
#include "world/objects/door.h"
#include "world/objects/script_holders.h"

namespace {

using OddArguments = ObjectsTest;

constexpr int16_t ACTIONS[] = {
    CAIAction::SENDTRIGGER,
    CAIAction::SHOUT,
    CAIAction::SHOUTTOAREA,
    CAIAction::CHANGEAISCRIPT,
    CAIAction::CLEARACTIONS,
    CAIAction::CLEARALLACTIONS,
    CAIAction::FLOATTEXT,
    CAIAction::FLOATTEXTATPOINT,
    CAIAction::FLOATLISTEDTEXT,
    CAIAction::FLOATLISTEDTEXTATPOINT,
    CAIAction::KILLFLOATMESSAGE,
    CAIAction::PLAYSOUND,
    CAIAction::PLAYSOUNDATVIEW,
    CAIAction::SETGABBER,
    CAIAction::ADDGLOBALS,
    CAIAction::CREATEVISUALEFFECT,
    CAIAction::CREATEVISUALEFFECTOBJECT,
    CAIAction::ADDXP2DA,
    CAIAction::SETUPWISH,
    CAIAction::SETUPWISHBYWISDOM,
    CAIAction::FORCEAISCRIPT,
};

struct Arguments {
    int32_t number;
    CAIObjectType selector;
    const char* text;
};

std::vector<Arguments> OddOnes(const CGameObject& somebody) {
    const CAIObjectType missing = CAIObjectType::WithInstance(0x7FFF0001);
    std::vector<Arguments> rows;
    for (const int32_t number : {0, -1, 32767, INT32_MIN, INT32_MAX}) {
        for (const CAIObjectType& selector :
             {missing, CAIObjectType::NOONE, CAIObjectType::ANYONE, somebody.GetAIType()}) {
            for (const char* text : {"", "GLOBALnothing_at_all_here_and_much_too_long_for_a_name", "MYAREA"}) {
                rows.push_back({number, selector, text});
            }
        }
    }
    return rows;
}

std::vector<CGameAIBase*> Askers(CGameArea& area) {
    CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    creature.CGameObject::AddToArea(&area, {100, 100}, 0, CGameObject::LIST_FRONT);
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    door.CGameObject::AddToArea(&area, {150, 100}, 0, CGameObject::LIST_FRONT);
    area.SortLists();
    auto* holder = FindObject<CGameAIBase>(area.m_nAIId);
    if (!holder) {
        holder = Game().GetObjectArray().Add(std::make_unique<CGameAIArea>());
        holder->CGameObject::AddToArea(&area, {}, 0, CGameObject::LIST_BACK);
        area.m_nAIId = holder->GetId();
    }
    std::vector<CGameAIBase*> askers = {&creature, &door, holder};
    if (CGameAIBase* game = Game().GetGameAI()) askers.push_back(game);
    return askers;
}

TEST_F(OddArguments, ActionsAnswerWhateverTheyAreGiven) {
    const std::vector<CGameAIBase*> askers = Askers(*m_area);
    for (CGameAIBase* actor : askers) {
        for (const Arguments& odd : OddOnes(*askers.front())) {
            for (const int16_t id : ACTIONS) {
                CAIAction action = MakeAction(id, odd.number, odd.number);
                action.m_nParam3 = odd.number;
                action.m_target = odd.selector;
                action.m_sString1 = odd.text;
                action.m_sString2 = odd.text;
                action.m_ptDest = {odd.number, odd.number};
                actor->m_curAction = action;
                actor->m_nActionTicks = 0;
                const int16_t result = actor->ExecuteAction();
                EXPECT_TRUE(result >= CGameAIBase::ACTION_STOPPED && result <= CGameAIBase::ACTION_NO_ACTION) << id;
            }
            Messages().AsynchronousUpdate();
        }
    }
}

TEST_F(OddArguments, TriggersAnswerWhateverTheyAreAsked) {
    const std::vector<CGameAIBase*> askers = Askers(*m_area);
    for (CGameAIBase* asker : askers) {
        for (const Arguments& odd : OddOnes(*askers.front())) {
            for (int id = CAITrigger::ALIGNMENT; id <= CAITrigger::NEAROWNSAVEDLOCATION + 1; ++id) {
                CAITrigger trigger(static_cast<int16_t>(id), odd.selector, odd.number);
                trigger.m_nParam2 = odd.number;
                trigger.m_nParam3 = odd.number;
                trigger.m_sString1 = odd.text;
                trigger.m_sString2 = odd.text;
                asker->EvaluateStatusTrigger(trigger);
            }
        }
        Messages().AsynchronousUpdate();
    }
}

}  // namespace
