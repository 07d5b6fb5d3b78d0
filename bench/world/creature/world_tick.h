// The world's tick as the main loop runs it, for the benchmarks of crowds in an area.
#pragma once

#include <chrono>

#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "world/area/area.h"
#include "world/area/search/search_request.h"
#include "world/game/game.h"
#include "world/game/globals.h"

using Clock = std::chrono::steady_clock;

// One tick: the path search, the objects deleted last tick freed, the messages of the last tick run (paths arrive in
// them), the counter that paces the objects' updates moved on, and the area's objects.
inline void WorldTick(CGameArea& area) {
    SearchThreadMain();
    Game().FreeDiscarded();
    Messages().AsynchronousUpdate();
    ++g_pTavoshMivrel->m_nAsyncCounter;
    area.AIUpdate();
}

inline double Milliseconds(Clock::duration time) { return std::chrono::duration<double, std::milli>(time).count(); }
