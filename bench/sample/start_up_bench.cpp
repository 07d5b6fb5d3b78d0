// From the program's start to the title menu, as a player waits for it.
#include <benchmark/benchmark.h>

#include "support/game/test_game.h"
#include "ui/menu_stack.h"

namespace {

constexpr int MAX_FRAMES = 60;

void StartToTitleMenu(benchmark::State& state) {
    TestGame game;
    for (auto _ : state) {
        game.StartIn(SAMPLE_FOLDER);
        if (!game.StepUntil([] { return uiIsMenuOnStack("START"); }, MAX_FRAMES))
            state.SkipWithError("the title menu did not open");
        state.PauseTiming();
        game.Stop();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(StartToTitleMenu)->Unit(benchmark::kMillisecond)->Iterations(5);
