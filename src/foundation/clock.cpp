#include "foundation/clock.h"

#include <SDL_timer.h>

#include <utility>

namespace {

SteppedClock* g_steppedClock = nullptr;

}  // namespace

uint32_t ClockMilliseconds() { return g_steppedClock ? g_steppedClock->Now() : SDL_GetTicks(); }

void ClockSleep(uint32_t milliseconds) {
    if (g_steppedClock) {
        g_steppedClock->Advance(milliseconds);
    } else {
        SDL_Delay(milliseconds);
    }
}

SteppedClock::SteppedClock(uint32_t start) : m_now(start), m_outer(std::exchange(g_steppedClock, this)) {}

SteppedClock::~SteppedClock() { g_steppedClock = m_outer; }
