// Counts the program's calls of operator new, for the benchmarks of code that should make none.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

uint64_t AllocationCount();

// Made just before the timed loop, it reports the loop's allocations per iteration as the counter "allocations".
class CountAllocations {
public:
    explicit CountAllocations(benchmark::State& state) : m_state(state), m_before(AllocationCount()) {}
    ~CountAllocations() {
        const auto count = static_cast<double>(AllocationCount() - m_before);
        m_state.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    uint64_t m_before = 0;
};
