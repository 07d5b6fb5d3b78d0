// A scriptable object with two actions of its own, by which a test sees what ran and holds the object busy.
#pragma once

#include "support/game/test_objects.h"

class Actor : public CGameAIBase {
public:
    // Done at once, and not instant.
    static CAIAction Mark(int32_t mark) { return MakeAction(CAIAction::PLAYSOUND, mark); }
    static CAIAction InstantMark(int32_t mark) { return MakeAction(CAIAction::LEAVEAREALUA, mark); }
    // Each answers that at every step.
    static CAIAction Endless(int16_t result) { return MakeAction(CAIAction::PANIC, 0, result); }
    static CAIAction EndlessInstant(int16_t result) { return MakeAction(CAIAction::CONTINUE, 1, result); }

    int16_t ExecuteAction() override {
        const CAIAction& action = m_curAction;
        if (action.OfType(CAIAction::PLAYSOUND) || action.OfType(CAIAction::LEAVEAREALUA)) {
            marks.push_back(action.m_nParam1);
            return m_nActionResult = ACTION_DONE;
        }
        if (action.OfType(CAIAction::PANIC) || (action.OfType(CAIAction::CONTINUE) && action.m_nParam1 != 0)) {
            return m_nActionResult = static_cast<int16_t>(action.m_nParam2);
        }
        return CGameAIBase::ExecuteAction();
    }
    void OnActionRemoval(CAIAction&) override { ++removals; }
    void AutoPause(uint32_t reason) override { pauses |= reason; }

    void Turns(int count) {
        while (count-- > 0) ProcessAI();
    }

    std::vector<int32_t> marks;
    int removals = 0;
    uint32_t pauses = 0;
};

using Marks = std::vector<int32_t>;
