#include <random>

#include "res/2da.h"
#include "res/tlk_table.h"
#include "support/allocations.h"
#include "support/installation.h"

namespace {

std::vector<CResRef> AddItems(TestInstallation& game, int64_t count) {
    std::vector<CResRef> names;
    for (int i = 0; i < count; ++i) {
        names.emplace_back(FormatString("ITM%05d", i));
        game.AddResource({names.back(), RES_ITM, Bytes(1)});
    }
    return names;
}

void MountResources(benchmark::State& state) {
    TestInstallation game;
    AddItems(game, state.range(0));
    game.Write();
    for (auto _ : state) dimmInit();
}
BENCHMARK(MountResources)->Arg(60'000)->Unit(benchmark::kMillisecond);

// Every name in turn, in no order, so that the larger index gets no help from the cache.
void LookUpAmong(benchmark::State& state, auto lookUp) {
    TestInstallation game;
    std::vector<CResRef> names = AddItems(game, state.range(0));
    game.Mount();
    for (const CResRef& name : names) lookUp(name);
    std::shuffle(names.begin(), names.end(), std::mt19937());

    size_t next = 0;
    const CountAllocations allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookUp(names[next]));
        if (++next == names.size()) next = 0;
    }
}
BENCHMARK_CAPTURE(LookUpAmong, exists, [](const CResRef& name) { return dimmResourceExists(name, RES_ITM); })
    ->Arg(1'000)
    ->Arg(60'000);
BENCHMARK_CAPTURE(LookUpAmong, object, [](const CResRef& name) { return dimmGetResObject(name, RES_ITM); })
    ->Arg(1'000)
    ->Arg(60'000);

void RuleTableCellByName(benchmark::State& state) {
    CString text = "2DA V1.0\n0\nFIRST_COLUMN_OF_THE_TABLE SECOND_COLUMN_OF_THE_TABLE\n";
    for (int row = 0; row < 500; ++row) text += FormatString("A_ROW_WITH_A_LONG_NAME_%d %d %d\n", row, row, -row);
    C2DArray table;
    table.Parse(text);

    const CountAllocations allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(&table.GetAt("second_column_of_the_table", "a_row_with_a_long_name_400"));
}
BENCHMARK(RuleTableCellByName);

void FetchStringWithTokens(benchmark::State& state) {
    const ScopedLua lua;
    CTlkTable talk;
    talk.SetTable(CTlkTable::TABLE_DEFAULT,
                  ResBytes(WriteTalkTable({{""}, {"<DAMAGER> did <AMOUNT> damage to <DAMAGEE>"}})));
    talk.m_tokens = {{"DAMAGER", "Wren"}, {"AMOUNT", "7"}, {"DAMAGEE", "Rat"}};
    for (auto _ : state) benchmark::DoNotOptimize(talk.FetchText(1));
}
BENCHMARK(FetchStringWithTokens);

}  // namespace
