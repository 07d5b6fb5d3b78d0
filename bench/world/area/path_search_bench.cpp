#include <benchmark/benchmark.h>

#include "foundation/random.h"
#include "support/game/test_area.h"
#include "world/area/search/path_search.h"
#include "world/area/search/search_bitmap.h"

namespace {

// The whole grid, strewn with obstacles but for a lane through the middle.
void Search(benchmark::State& state, CPoint goal, bool enclosed) {
    CSearchBitmap map;
    MakeOpenGround(map, {320, 320});
    SeedRandom(1);
    for (int i = 0; i < 1500; ++i) {
        const CPoint cell = {RandMod(320), RandMod(320)};
        if (std::abs(cell.y - 160) > 8) map.AddObject(cell, 3, false);
    }
    if (enclosed) map.AddObject(goal, 7, false);

    CPathSearch search;
    for (auto _ : state) {
        map.SnapshotInit(CGameObject::DEFAULT_TERRAIN_TABLE, nullptr, 3);
        search.FindPath(map, {{160, 160}, {&goal, 1}, 32000, true, true});
        benchmark::DoNotOptimize(search.GetPath());
        map.SnapshotEnd();
    }
}

BENCHMARK_CAPTURE(Search, TenCells, CPoint{170, 163}, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, UnreachableGoal, CPoint{200, 200}, true)->Unit(benchmark::kMillisecond);

}  // namespace
