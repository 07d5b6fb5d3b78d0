// The actions that only steer the running of scripts.
#include "world/actions/action_table.h"

namespace {

template <int16_t RESULT>
int16_t Answer(CGameAIBase&) {
    return RESULT;
}

int16_t SetInterrupt(CGameAIBase& actor) {
    actor.m_bNoInterrupt = actor.m_curAction.m_nParam1 == 0;
    return CGameAIBase::ACTION_DONE;
}

constexpr ActionRow ROWS[] = {
    {CAIAction::NO_ACTION, Answer<CGameAIBase::ACTION_NO_ACTION>},
    // The compiler turns it into the action that it wraps.
    {CAIAction::ACTIONOVERRIDE, Answer<CGameAIBase::ACTION_ERROR>},
    {CAIAction::CONTINUE, Answer<CGameAIBase::ACTION_DONE>},
    {CAIAction::SETINTERRUPT, SetInterrupt},
    {CAIAction::BREAKINSTANTS, Answer<CGameAIBase::ACTION_DONE>},
};

}  // namespace

ActionRows FlowActions() { return ROWS; }
