// A spell scene's freeze of a full area, and the thaw that gives every object back what it was doing; one frame is
// 25 ms at the usual 40 frames a second.
#include <benchmark/benchmark.h>

#include "campaign/ostravelle.h"
#include "support/engine_mode.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "writers/creature_writers.h"

namespace {

constexpr int32_t SCENE = 9001;  // the spell projectile that owns the freeze

void FreezeAndThawAFullArea(benchmark::State& state) {
    TestGame game;
    game.Start();
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    COstravelle rules;
    CGameArea& area = MakeTestArea("AR0100", CSize{120, 120});

    CreatureFilePlan plan;
    plan.allegiance = CAIObjectType::EA_NEUTRAL;
    plan.general = 1;
    const Bytes file = WriteCreature(plan);
    for (int i = 0; i < state.range(0); ++i) {
        CGameSprite* creature = CGameSprite::Create(file, {}, 0, true);
        const CPoint point = {40 + i % 40 * 40, 40 + i / 40 * 30};
        creature->AddToArea(&area, point, 0, creature->GetStartingList());
        creature->SetCurrAction(CAIAction(CAIAction::MOVETOPOINT, {point.x + 200, point.y}, 0, 0));
    }
    area.SortLists();

    for (auto _ : state) {
        rules.SetGameFreeze(&area, 1, false, SCENE);
        rules.SetGameFreeze(&area, 0, false, SCENE);
    }
    state.counters["objects"] = static_cast<double>(area.GetAllObjectsInArea().size());
}
BENCHMARK(FreezeAndThawAFullArea)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
