// What walking creatures cost a tick of the world: the path search that the main loop runs first, then the area's
// objects, each of which runs its scripts, its effects and its action.
#include <algorithm>
#include <chrono>

#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "screens/view/zorbelin.h"
#include "support/allocations.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "video/vid_mode.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/creature/world_tick.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action_ids.h"
#include "world/script/object_ids.h"
#include "world/script/trigger_ids.h"
#include "writers/creature_writers.h"

namespace {

using Ids = CAIObjectIds;

// The sample's villagers walk as people do; a creature of animation 0 has no move scale and stands.
constexpr uint16_t PERSON_ANIMATION = 0x6000;

CreatureFilePlan PersonPlan(uint8_t allegiance = CAIObjectType::EA_NEUTRAL) {
    CreatureFilePlan plan = MakeCreaturePlan(allegiance);
    plan.animationId = PERSON_ANIMATION;
    return plan;
}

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

struct WanderLayout {
    CSize areaCells;
    int columns = 0;
    CSize spacing;  // pixels
    CPoint corner;  // pixels
};

// They stroll within half the view of where they stand, and the view is the screen's, as loading an area makes it.
void Wander(benchmark::State& state, const WanderLayout& layout) {
    TestGame game;
    game.Start();
    CGameArea& area = MakeTestArea("AR0100", layout.areaCells);
    area.GetView().m_rectView = {0, 0, CVidMode::SCREENWIDTH, CVidMode::SCREENHEIGHT};
    Game().m_worldTime.m_bActive = true;

    const Bytes file = WriteCreature(PersonPlan());
    const auto count = static_cast<int>(state.range(0));
    std::vector<CGameSprite*> wanderers;
    for (int i = 0; i < count; ++i) {
        const CPoint at =
            layout.corner + CPoint{i % layout.columns * layout.spacing.cx, i / layout.columns * layout.spacing.cy};
        CGameSprite& creature = Spawn(area, file, at);
        creature.SetScript(CGameAIBase::SCRIPT_LEVEL_DEFAULT, WandererScript());
        wanderers.push_back(&creature);
    }
    area.SortLists();
    for (int warm = 0; warm < 30; ++warm) WorldTick(area);
    std::vector<CPoint> before;
    for (const CGameSprite* creature : wanderers) before.push_back(creature->GetPos());

    double slowest = 0;
    const CountAllocations allocations(state);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        WorldTick(area);
        slowest = std::max(slowest, Milliseconds(Clock::now() - start));
    }
    int moved = 0;
    for (size_t i = 0; i < wanderers.size(); ++i) moved += wanderers[i]->GetPos() != before[i];
    const auto walking =
        std::ranges::count_if(wanderers, [](const CGameSprite* c) { return !c->m_movement.path.empty(); });
    state.counters["creatures"] = count;
    state.counters["moved"] = moved;
    state.counters["walking"] = double(walking);
    state.counters["slowest_ms"] = slowest;
    // A crowd that stands still costs little and proves nothing.
    if (state.iterations() >= 1000 && moved < count / 2) state.SkipWithError("the wanderers do not wander");
}

// In an area of 120 by 120 cells, forty to a row, close: eight hundred stand shoulder to shoulder, and most of their
// strolls end in a search that runs to its limit.
void WanderWithScripts(benchmark::State& state) { Wander(state, {{120, 120}, 40, {46, 34}, {40, 40}}); }
BENCHMARK(WanderWithScripts)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// Twenty to a row, four cells apart either way, in an area that grows with the crowd: each has as much room about it
// whatever their number, so that the cost of a tick is the cost of the crowd, not of its crush.
void WanderSpreadOut(benchmark::State& state) {
    constexpr int COLUMNS = 20;
    constexpr int SPACING_CELLS = 4;
    constexpr int MARGIN_CELLS = 32;  // half the view, the farthest a stroll goes
    const auto rows = static_cast<int>(state.range(0)) / COLUMNS;
    const CSize cells = {COLUMNS * SPACING_CELLS + 2 * MARGIN_CELLS, rows * SPACING_CELLS + 2 * MARGIN_CELLS};
    const CSize spacing = {SPACING_CELLS * SearchGrid::GRID_SQUARE_SIZEX,
                           SPACING_CELLS * SearchGrid::GRID_SQUARE_SIZEY};
    const CPoint corner = SearchGrid::CenterOf({MARGIN_CELLS, MARGIN_CELLS});
    Wander(state, {cells, COLUMNS, spacing, corner});
}
BENCHMARK(WanderSpreadOut)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// Forty allies on one side of a wall are sent through its one doorway, two cells wide, to the far side, and walk until
// each has arrived or given up: the tick that costs the most while they jostle there. Allies take each other for
// obstacles that give way; neutral creatures would block each other's paths and mostly give up.
void CrowdInADoorway(benchmark::State& state) {
    constexpr int CROWD = 40;
    constexpr int MOST_TICKS = 3000;
    constexpr int WALL_ROW = 30;
    TestGame game;
    game.Start();
    std::vector<std::string_view> rows(60, "................................................................");
    std::string wall(64, '#');
    wall.replace(31, 2, "..");
    rows[WALL_ROW] = wall;
    CGameArea& area = MakeTestArea("AR0200", DrawnMap(rows));
    Game().m_worldTime.m_bActive = true;
    const Bytes file = WriteCreature(PersonPlan(CAIObjectType::EA_ALLY));

    double slowest = 0;
    double total = 0;
    int ticks = 0;
    int fewestThrough = CROWD;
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

        const auto settled = [&] {
            return std::ranges::all_of(
                crowd, [](const CGameSprite* c) { return c->IsIdle() && c->m_queuedActions.empty() && !c->HasWalk(); });
        };
        for (int tick = 0; tick < MOST_TICKS && !settled(); ++tick, ++ticks) {
            const Clock::time_point start = Clock::now();
            WorldTick(area);
            const double spent = Milliseconds(Clock::now() - start);
            slowest = std::max(slowest, spent);
            total += spent;
        }

        state.PauseTiming();
        const auto through = std::ranges::count_if(crowd, [](const CGameSprite* c) {
            return c->GetPos().y >= (WALL_ROW + 1) * SearchGrid::GRID_SQUARE_SIZEY;
        });
        fewestThrough = std::min(fewestThrough, static_cast<int>(through));
        for (CGameSprite* creature : crowd) creature->RemoveFromArea();
        Game().FreeDiscarded();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_tick_ms"] = total / double(ticks);
    state.counters["ticks"] = double(ticks) / double(state.iterations());
    state.counters["through"] = fewestThrough;  // the fewest of any round
    // A doorway that nobody passes measures a crowd that stands about.
    if (fewestThrough < CROWD * 3 / 4) state.SkipWithError("the crowd does not get through the doorway");
}
BENCHMARK(CrowdInADoorway)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
