// The world's tick as the main loop runs it, for the benchmarks of crowds in an area, and the timing of ticks and
// frames one by one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/search/search_request.h"
#include "world/game/game.h"
#include "world/game/globals.h"

using Clock = std::chrono::steady_clock;

// One tick: the path search, the objects deleted last tick freed, the messages of the last tick run (paths arrive in
// them), the counter that paces the objects' updates moved on, and the area's objects; the message box's text goes to
// Lua once, at the end.
inline void WorldTick(CGameArea& area) {
    const MessageBoxBatch batch;
    SearchThreadMain();
    Game().FreeDiscarded();
    Messages().AsynchronousUpdate();
    ++g_pTavoshMivrel->m_nAsyncCounter;
    area.AIUpdate();
}

inline double Milliseconds(Clock::duration time) { return std::chrono::duration<double, std::milli>(time).count(); }

inline double Percentile(std::vector<double> times, int percent) {
    std::ranges::sort(times);
    return times[std::min(times.size() - 1, times.size() * percent / 100)];
}

// Each iteration readies the step, takes it and looks at what it did, and only the step is timed: its median and 95th
// percentile become the counters NAME_median_ms and NAME_p95_ms. Gives the number of steps taken.
template <typename Ready, typename Step, typename Look>
size_t TimeSteps(benchmark::State& state, const std::string& name, Ready ready, Step step, Look look) {
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        ready();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        step();
        times.push_back(Milliseconds(Clock::now() - start));
        state.PauseTiming();
        look();
        state.ResumeTiming();
    }
    state.counters[name + "_median_ms"] = Percentile(times, 50);
    state.counters[name + "_p95_ms"] = Percentile(times, 95);
    return times.size();
}
