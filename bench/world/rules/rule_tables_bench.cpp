#include "support/allocations.h"
#include "support/game/test_rules.h"
#include "world/creature/derived_stats.h"

namespace {

// Forty rows of twenty numbers: more than most tables of a full game have.
CString LargeTable() {
    CString text;
    for (int column = 1; column <= 20; ++column) text += FormatString("%d ", column);
    for (int row = 0; row < 40; ++row) {
        text += row == 0 ? "\nDEATH" : FormatString("\nROW%d", row);
        for (int column = 0; column < 20; ++column) text += FormatString("    %d", row * column);
    }
    return text;
}

void MountEveryTable(TestInstallation& game) {
    const CString rows = LargeTable();
    for (int table = 0; table < CRuleTables::TABLE_COUNT; ++table)
        AddRuleTable(game, CRuleTables::TableId(table), rows);
    game.Mount();
}

// Should take under 50 ms.
void LoadRuleTables(benchmark::State& state) {
    TestInstallation game;
    MountEveryTable(game);
    for (auto _ : state) {
        const CRuleTables rules;
        benchmark::DoNotOptimize(&rules);
    }
}
BENCHMARK(LoadRuleTables)->Unit(benchmark::kMillisecond);

// Should allocate nothing.
void SavingThrowOfThreeClasses(benchmark::State& state) {
    TestInstallation game;
    MountEveryTable(game);
    const CRuleTables rules;
    const CAIObjectType type(0, 0, CAIObjectType::R_DWARF, CAIObjectType::C_FIGHTER_MAGE_THIEF, 0, 0, 0, -1);
    const CDerivedStats stats(CCreatureFileHeader{.m_level1 = 5, .m_level2 = 4, .m_level3 = 6});
    const CountAllocations counter(state);
    for (auto _ : state) benchmark::DoNotOptimize(rules.GetSavingThrow(type, stats, 16, CRuleTables::DEATH));
}
BENCHMARK(SavingThrowOfThreeClasses);

}  // namespace
