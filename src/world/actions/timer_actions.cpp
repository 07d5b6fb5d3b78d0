// The actions that count time.
#include "foundation/containers.h"
#include "world/actions/action_table.h"

namespace {

int16_t StartTimer(CGameAIBase& actor) {
    const ScriptTimer timer = {.seconds = actor.m_curAction.m_nParam2,
                               .id = static_cast<uint8_t>(actor.m_curAction.m_nParam1)};
    if (ScriptTimer* running = FindIf(actor.m_timers, [&](const ScriptTimer& other) { return other.id == timer.id; })) {
        *running = timer;
    } else {
        actor.m_timers.push_back(timer);
    }
    return CGameAIBase::ACTION_DONE;
}

constexpr ActionRow ROWS[] = {
    {CAIAction::STARTTIMER, StartTimer},
};

}  // namespace

ActionRows TimerActions() { return ROWS; }
