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

// Wanderers in an area of their own, which each of their ticks makes the visible one.
class Crowd {
public:
    Crowd(const CResRef& name, const WanderLayout& layout, int count) : m_area(MakeTestArea(name, layout.areaCells)) {
        // They stroll within half the view of where they stand, and the view is the screen's, as loading an area
        // makes it.
        m_area.GetView().m_rectView = {0, 0, CVidMode::SCREENWIDTH, CVidMode::SCREENHEIGHT};
        const Bytes file = WriteCreature(PersonPlan());
        for (int i = 0; i < count; ++i) {
            const CPoint at =
                layout.corner + CPoint{i % layout.columns * layout.spacing.cx, i / layout.columns * layout.spacing.cy};
            CGameSprite& creature = Spawn(m_area, file, at);
            creature.SetScript(CGameAIBase::SCRIPT_LEVEL_DEFAULT, WandererScript());
            m_wanderers.push_back(&creature);
        }
        m_area.SortLists();
    }

    // One tick of the world as the main loop runs it, begun where the loop's ends: the searches and messages that
    // the crowd asks for are served within its own tick, not in the other crowd's. Each crowd keeps its own count of
    // ticks, which paces its creatures' updates.
    void Tick() {
        Game().SetVisibleArea(m_area.m_id);
        g_pTavoshMivrel->m_nAsyncCounter = m_counter;
        const uint64_t allocations = AllocationCount();
        const Clock::time_point start = Clock::now();
        {
            const MessageBoxBatch batch;
            ++g_pTavoshMivrel->m_nAsyncCounter;
            m_area.AIUpdate();
            SearchThreadMain();
            Game().FreeDiscarded();
            Messages().AsynchronousUpdate();
        }
        const double spent = Milliseconds(Clock::now() - start);
        m_counter = g_pTavoshMivrel->m_nAsyncCounter;
        if (m_measuring) {
            m_allocations += AllocationCount() - allocations;
            m_total += spent;
            m_slowest = std::max(m_slowest, spent);
            ++m_ticks;
        }
    }

    void StartMeasuring() {
        m_measuring = true;
        m_before.clear();
        for (const CGameSprite* creature : m_wanderers) m_before.push_back(creature->GetPos());
    }

    double MeanMilliseconds() const { return m_ticks ? m_total / m_ticks : 0; }

    // Its figures, as counters that begin with `name`. False when the crowd stood still, which costs little and
    // proves nothing.
    bool Report(benchmark::State& state, const std::string& name) const {
        int moved = 0;
        for (size_t i = 0; i < m_wanderers.size(); ++i) moved += m_wanderers[i]->GetPos() != m_before[i];
        const auto walking =
            std::ranges::count_if(m_wanderers, [](const CGameSprite* c) { return !c->m_movement.path.empty(); });
        state.counters[name + "_ms"] = MeanMilliseconds();
        state.counters[name + "_slowest_ms"] = m_slowest;
        state.counters[name + "_moved"] = moved;
        state.counters[name + "_walking"] = double(walking);
        state.counters[name + "_allocations"] = m_ticks ? double(m_allocations) / m_ticks : 0;
        return moved >= int(m_wanderers.size()) / 2;
    }

private:
    CGameArea& m_area;
    std::vector<CGameSprite*> m_wanderers;
    std::vector<CPoint> m_before;
    uint32_t m_counter = g_pTavoshMivrel->m_nAsyncCounter;
    bool m_measuring = false;
    int m_ticks = 0;
    double m_total = 0;
    double m_slowest = 0;
    uint64_t m_allocations = 0;
};

constexpr int FEW = 200;
constexpr int MANY = 800;
constexpr int WARM_UP_TICKS = 30;
// The crowds take turns by runs of ticks, so that whatever else the machine does falls on both, while each finds
// what it uses in the processor's caches as it would alone: after the other's turn the first ticks of a turn cost more
// (a fifth more for the two hundred in runs of 50 ticks, against a twentieth in runs of 1,000). Both take as many
// ticks, since a crowd's tick costs less as it spreads out.
constexpr int TICKS_A_TURN = 1000;
constexpr int TURNS = 10;

// Two hundred and eight hundred wanderers, side by side in one game: "ratio" is the mean tick of the eight hundred
// against that of the two hundred, and should stay at or under 5; "few_ms" under 2.
void Wander(benchmark::State& state, WanderLayout (*layoutFor)(int count)) {
    TestGame game;
    game.Start();
    Game().m_worldTime.m_bActive = true;
    Crowd few("AR0100", layoutFor(FEW), FEW);
    Crowd many("AR0101", layoutFor(MANY), MANY);
    for (int tick = 0; tick < WARM_UP_TICKS; ++tick) {
        few.Tick();
        many.Tick();
    }
    few.StartMeasuring();
    many.StartMeasuring();
    for (auto _ : state) {
        for (Crowd* crowd : {&few, &many}) {
            for (int tick = 0; tick < TICKS_A_TURN; ++tick) crowd->Tick();
        }
    }
    const bool wander = few.Report(state, "few") && many.Report(state, "many");
    state.counters["ratio"] = many.MeanMilliseconds() / few.MeanMilliseconds();
    if (!wander) state.SkipWithError("the wanderers do not wander");
}

// In an area of 120 by 120 cells, forty to a row, close: eight hundred stand shoulder to shoulder, and most of their
// strolls end in a search that runs to its limit.
WanderLayout Close(int) { return {{120, 120}, 40, {46, 34}, {40, 40}}; }
BENCHMARK_CAPTURE(Wander, WithScripts, Close)->Iterations(TURNS)->Unit(benchmark::kMillisecond);

// Twenty to a row, four cells apart either way, in an area that grows with the crowd: each has as much room about it
// whatever their number, so that the cost of a tick is the cost of the crowd, not of its crush.
WanderLayout SpreadOut(int count) {
    constexpr int COLUMNS = 20;
    constexpr int SPACING_CELLS = 4;
    constexpr int MARGIN_CELLS = 32;  // half the view, the farthest a stroll goes
    const int rows = count / COLUMNS;
    const CSize cells = {COLUMNS * SPACING_CELLS + 2 * MARGIN_CELLS, rows * SPACING_CELLS + 2 * MARGIN_CELLS};
    const CSize spacing = {SPACING_CELLS * SearchGrid::GRID_SQUARE_SIZEX,
                           SPACING_CELLS * SearchGrid::GRID_SQUARE_SIZEY};
    return {cells, COLUMNS, spacing, SearchGrid::CenterOf({MARGIN_CELLS, MARGIN_CELLS})};
}
BENCHMARK_CAPTURE(Wander, SpreadOut, SpreadOut)->Iterations(TURNS)->Unit(benchmark::kMillisecond);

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
