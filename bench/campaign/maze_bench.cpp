#include <benchmark/benchmark.h>

#include "campaign/vodiru_maze.h"
#include "foundation/random.h"
#include "res/dimm.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// A maze of eight by eight drawn again, in a game whose save set holds the state of every room of the last one and
// its record, which the new maze drops.
void GenerateLargestMaze(benchmark::State& state) {
    TestGame game;
    game.Start();
    CVodiruMaze& maze = Game().GetVodiruMaze();
    const Bytes room(4096, 0x5A);
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        for (int number = 1; number <= 64; ++number)
            dimmServiceFromMemory(CResRef(FormatString("AR13%02d", number)), RES_ARE, room);
        maze.Marshal();
        SeedRandom(seed++);
        state.ResumeTiming();
        maze.GenerateMaze(2);
        benchmark::DoNotOptimize(maze.GetEntranceRoom());
    }
}
BENCHMARK(GenerateLargestMaze)->Unit(benchmark::kMillisecond);

}  // namespace
