// What every creature pays for each rebuild of its statistics, before any effect has run.
#include "support/allocations.h"
#include "world/creature/derived_stats.h"

namespace {

// Should allocate nothing.
void CopyStatistics(benchmark::State& state) {
    const CDerivedStats stats{CCreatureFileHeader{}};
    const CountAllocations counter(state);
    for (auto _ : state) {
        CDerivedStats copy = stats;
        copy = stats;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyStatistics);

// Should allocate nothing.
void RebuildStatistics(benchmark::State& state) {
    const CCreatureFileHeader header;
    CDerivedStats derived;
    CDerivedStats bonus;
    CDerivedStats previous;
    const CountAllocations counter(state);
    for (auto _ : state) {
        previous = derived;
        derived.Reload(header);
        bonus.BonusInit();
        benchmark::DoNotOptimize(derived += bonus);
    }
}
BENCHMARK(RebuildStatistics);

}  // namespace
