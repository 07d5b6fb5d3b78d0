// The triggers that ask about the game as a whole.
#include "world/actions/trigger_table.h"

namespace {

bool Always(const TriggerQuery&) { return true; }

constexpr TriggerRow ROWS[] = {
    {CAITrigger::AITRUE, Always},
};

}  // namespace

TriggerRows GameTriggers() { return ROWS; }
