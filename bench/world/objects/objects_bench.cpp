#include <benchmark/benchmark.h>

#include "support/allocations.h"
#include "support/game/test_objects.h"

namespace {

void ResolveId(benchmark::State& state) {
    CZorGame game;
    std::vector<int32_t> ids;
    for (int i = 0; i < state.range(0); ++i)
        ids.push_back(game.GetObjectArray().Add(std::make_unique<CGameObject>())->GetId());
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindObject(ids[next]));
        next = (next + 7919) & (ids.size() - 1);
    }
}

// Half of the blocks fail on a status, and half on an event that has not happened.
void ScriptPassOfFalseBlocks(benchmark::State& state) {
    TestGame game;
    game.Start();
    Game().m_worldTime.m_gameTime = 100;
    CAITrigger never(CAITrigger::AITRUE, 0);
    never.m_nFlags = CAITrigger::FLAG_NEGATED;
    never.m_sString1 = "GLOBALA_NAME_TOO_LONG_TO_BE_HELD_INLINE";
    std::vector<TestBlock> blocks;
    for (int i = 0; i < 100; ++i)
        blocks.push_back({{i % 2 ? never : CAITrigger(CAITrigger::HELP, 0)}, {CAIAction(CAIAction::WAIT)}});

    CGameAIBase& object = *Game().GetObjectArray().Add(std::make_unique<CGameAIBase>());
    object.m_pScripts[CGameAIBase::SCRIPT_LEVEL_DEFAULT] = MakeScript(blocks);
    const CountAllocations allocations(state);
    for (auto _ : state) {
        object.m_bForceScriptPass = true;
        object.ProcessAI();
    }
}

BENCHMARK(ResolveId)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(ScriptPassOfFalseBlocks);

}  // namespace
