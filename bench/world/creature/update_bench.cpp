// What idle creatures cost the area's object pass, tick by tick.
#include "support/allocations.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "writers/creature_writers.h"

namespace {

// Standing about in an open area, awake and unseen, with the clock running.
void UpdateIdleCreatures(benchmark::State& state) {
    TestGame game;
    game.Start();
    CGameArea& area = MakeTestArea("AR0100", CSize{120, 120});
    Game().m_worldTime.m_bActive = true;

    CreatureFilePlan plan;
    plan.allegiance = CAIObjectType::EA_NEUTRAL;
    plan.general = 1;
    plan.race = 1;
    plan.klass = 2;
    const Bytes file = WriteCreature(plan);
    std::vector<CGameSprite*> creatures;
    for (int i = 0; i < state.range(0); ++i) {
        CGameSprite* creature = CGameSprite::Create(file, {}, 0, true);
        const CPoint point = {40 + i % 40 * 40, 40 + i / 40 * 30};
        creature->AddToArea(&area, point, 0, creature->GetStartingList());
        creatures.push_back(creature);
    }
    area.SortLists();

    uint32_t tick = 0;
    const CountAllocations allocations(state);
    for (auto _ : state) {
        ++tick;
        for (CGameSprite* creature : creatures) {
            if (creature->DoAIUpdate(true, tick)) creature->AIUpdate();
        }
    }
    state.counters["creatures"] = static_cast<double>(creatures.size());
}
BENCHMARK(UpdateIdleCreatures)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
