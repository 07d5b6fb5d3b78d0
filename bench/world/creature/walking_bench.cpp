// What walking creatures cost a tick of the world: the path search that the main loop runs first, then the area's
// objects, each of which runs its scripts, its effects and its action.
#include <algorithm>
#include <chrono>

#include "support/allocations.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action_ids.h"
#include "world/script/object_ids.h"
#include "world/script/trigger_ids.h"
#include "writers/creature_writers.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ids = CAIObjectIds;

void WorldTick(CGameArea& area) {
    SearchThreadMain();
    area.AIUpdate();
}

double Milliseconds(Clock::duration time) { return std::chrono::duration<double, std::milli>(time).count(); }

CPoint CenterOf(CPoint cell) { return {cell.x * 16 + 8, cell.y * 12 + 6}; }

// A villager's script: it looks out for enemies and for the alarm, and otherwise wanders.
std::unique_ptr<CAIScript> WandererScript() {
    const CAIObjectType enemy = MakeSelector({Ids::MYSELF, Ids::NEARESTENEMYOF});
    CAIAction attack(CAIAction::ATTACK);
    attack.m_target = enemy;
    CAITrigger alarm(CAITrigger::GLOBAL, 1);
    alarm.m_sString1 = "GLOBALalarm";
    return MakeScript({
        {{CAITrigger(CAITrigger::SEE, enemy, 0)}, {attack}},
        {{alarm}, {MakeAction(CAIAction::RUNAWAYFROM, 90)}},
        {{CAITrigger(CAITrigger::AITRUE, 0)}, {MakeAction(CAIAction::RANDOMWALK)}},
    });
}

CGameSprite& Spawn(CGameArea& area, const Bytes& file, CPoint point) {
    CGameSprite* creature = CGameSprite::Create(file, {.m_startPoint = point}, 0, true);
    creature->AddToArea(&area, point, 0, creature->GetStartingList());
    return *creature;
}

// Awake, with the clock running, in an open area of 120 by 120 cells, spread out on a grid.
void WanderWithScripts(benchmark::State& state) {
    TestGame game;
    game.Start();
    CGameArea& area = MakeTestArea("AR0100", CSize{120, 120});
    Game().m_worldTime.m_bActive = true;

    const Bytes file = WriteCreature(MakeCreaturePlan());
    const auto count = static_cast<int>(state.range(0));
    constexpr int columns = 40;
    std::vector<CGameSprite*> wanderers;
    for (int i = 0; i < count; ++i) {
        CGameSprite& creature = Spawn(area, file, {40 + i % columns * 46, 40 + i / columns * 34});
        creature.SetScript(CGameAIBase::SCRIPT_LEVEL_DEFAULT, WandererScript());
        wanderers.push_back(&creature);
    }
    area.SortLists();
    for (int warm = 0; warm < 30; ++warm) WorldTick(area);

    double slowest = 0;
    const CountAllocations allocations(state);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        WorldTick(area);
        slowest = std::max(slowest, Milliseconds(Clock::now() - start));
    }
    state.counters["creatures"] = count;
    state.counters["wandering"] = double(std::ranges::count_if(
        wanderers, [](const CGameSprite* c) { return c->m_curAction.OfType(CAIAction::RANDOMWALK); }));
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(WanderWithScripts)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// Forty creatures on one side of a wall are sent through its one doorway, two cells wide, to the far side: the
// tick that costs the most while they jostle there.
void CrowdInADoorway(benchmark::State& state) {
    constexpr int CROWD = 40;
    constexpr int TICKS = 300;
    TestGame game;
    game.Start();
    std::vector<std::string_view> rows(60, "................................................................");
    std::string wall(64, '#');
    wall.replace(31, 2, "..");
    rows[30] = wall;
    CGameArea& area = MakeTestArea("AR0200", DrawnMap(rows));
    Game().m_worldTime.m_bActive = true;
    const Bytes file = WriteCreature(MakeCreaturePlan());

    double slowest = 0;
    double total = 0;
    int through = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CGameSprite*> crowd;
        for (int i = 0; i < CROWD; ++i) {
            CGameSprite& creature = Spawn(area, file, CenterOf({22 + i % 10 * 2, 14 + i / 10 * 2}));
            CAIAction walk(CAIAction::MOVETOPOINT);
            walk.m_ptDest = CenterOf({24 + i % 10 * 2, 46 + i / 10 * 2});
            creature.AddAction(walk);
            crowd.push_back(&creature);
        }
        area.SortLists();
        state.ResumeTiming();

        for (int tick = 0; tick < TICKS; ++tick) {
            const Clock::time_point start = Clock::now();
            WorldTick(area);
            const double spent = Milliseconds(Clock::now() - start);
            slowest = std::max(slowest, spent);
            total += spent;
        }

        state.PauseTiming();
        through =
            static_cast<int>(std::ranges::count_if(crowd, [](CGameSprite* c) { return c->GetPos().y > 30 * 12; }));
        for (CGameSprite* creature : crowd) creature->RemoveFromArea();
        Game().FreeDiscarded();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_tick_ms"] = total / double(state.iterations() * TICKS);
    state.counters["through"] = through;  // of the last round
}
BENCHMARK(CrowdInADoorway)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
