#include "support/allocations.h"
#include "world/rules/variable_hash.h"

namespace {

// Should allocate nothing. The names are too long for a string to hold in itself.
void FindVariable(benchmark::State& state, std::string_view name) {
    CVariableHash table(2048);
    for (int quest = 0; quest < 1000; ++quest) table.SetKeyValue(FormatString("ProgressOfQuestNumber%d", quest), quest);
    const CountAllocations counter(state);
    for (auto _ : state) benchmark::DoNotOptimize(table.FindKey(name));
}
BENCHMARK_CAPTURE(FindVariable, Hit, "Progress of quest number 500");
BENCHMARK_CAPTURE(FindVariable, Miss, "Progress of quest number 5000");

}  // namespace
