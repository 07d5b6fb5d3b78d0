// Fifty of the sample's mages in its village, two sides in view of the party, casting at each other without pause:
// darts at a foe, embers and choking fog at the other side's ranks, with the missiles, bursts and clouds that result.
// What a tick of the world and a whole frame cost then: the tick's median and 95th percentile should stay under 5 ms,
// as a fight's do. The same crowd standing idle is measured beside them, for comparison only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "screens/view/zorbelin.h"
#include "support/game/test_game.h"
#include "video/vid_mode.h"
#include "world/creature/sprite.h"
#include "world/creature/world_tick.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile.h"
#include "world/script/action_ids.h"
#include "world/script/object_ids.h"

namespace {

constexpr CSize SCREEN{1280, 720};
constexpr int CASTERS = 50;
constexpr int ROWS = 5;           // of each side
constexpr CSize SPACING{40, 34};  // pixels
constexpr int GAP = 200;          // between the front ranks, in pixels
// Hit points, in place of those of their files: nobody falls while it is measured. A hundred times a mage's six was
// not enough, and one who fell dropped her pack, item by item, which is not what is measured here.
constexpr int16_t HARDY_HIT_POINTS = 30000;
constexpr int WARM_UP_TICKS = 300;  // till the first clouds lie and the casters are in their rhythm
constexpr int TICKS = 600;
constexpr int FRAMES = 120;
constexpr const char* DARTS = "SPWI101";
constexpr const char* FOG = "SPWI201";
constexpr const char* EMBERS = "SPWI301";

bool ContinueTheSample(TestGame& game) {
    game.SetOption("Window", "w", std::to_string(SCREEN.cx));
    game.SetOption("Window", "h", std::to_string(SCREEN.cy));
    game.SetOption("Game Options", "Auto Pause State", "0");
    return game.ContinueSavedGame(SAMPLE_FOLDER);
}

void MakeHardy(CGameSprite& creature) {
    creature.m_baseStats.m_maxHitPoints = HARDY_HIT_POINTS;
    creature.m_baseStats.m_hitPoints = HARDY_HIT_POINTS;
}

bool Alive(const CGameSprite* creature) { return FindObject<CGameSprite>(creature->GetId()) && !creature->IsDead(); }

int CountProjectiles(const CGameArea& area) {
    int flying = 0;
    for (const int32_t id : area.GetAllObjectsInArea())
        flying += dynamic_cast<const CProjectile*>(FindObject(id)) != nullptr;
    return flying;
}

// Apart, so that a profiler can count these ticks and nothing else.
[[gnu::noinline]] void CastingTick(CGameArea& area) { WorldTick(area); }

// The sample going on, the party made hardy, the two sides of mages mustered in view.
class Circle {
public:
    explicit Circle(bool casting) : m_casting(casting) {
        if (!ContinueTheSample(m_game)) return;
        m_village = Game().GetVisibleArea();
        const CRect shown = CRect::FromSize(m_village->GetView().m_ptViewPos, SCREEN);
        for (CGameSprite* member : Game().GetPartyMembers()) MakeHardy(*member);
        const int middle = shown.left + SCREEN.cx / 2;
        for (int i = 0; i < CASTERS; ++i) {
            const int side = i % 2;
            const int rank = i / 2;
            const int facing = side == 0 ? -1 : 1;
            const CPoint point = {middle + facing * (GAP / 2 + rank / ROWS * SPACING.cx),
                                  shown.top + 200 + rank % ROWS * SPACING.cy};
            CGameSprite* mage = CGameSprite::Create("mage", {.m_startPoint = point}, 0);
            if (!mage) return;
            CAIObjectType type = mage->GetAIType();
            type.m_nEA = side == 0 ? CAIObjectIds::EA_ENEMY : CAIObjectIds::EA_ALLY;
            mage->SetAIType(type, true, true);
            MakeHardy(*mage);
            mage->AddToArea(m_village, point, 0, mage->GetStartingList());
            m_sides[side].push_back(mage);
        }
        m_village->SortLists();
        Game().m_worldTime.m_bActive = true;
        for (int tick = 0; tick < WARM_UP_TICKS; ++tick) Tick();
        m_ready = true;
    }

    bool Ready() const { return m_ready; }
    CGameArea& Village() const { return *m_village; }

    // Every idle caster is given its next spell: darts at a foe, or embers or fog at the foes' ranks.
    void Order() {
        if (!m_casting) return;
        for (int side = 0; side < 2; ++side) {
            const std::vector<CGameSprite*>& foes = m_sides[1 - side];
            for (CGameSprite* mage : m_sides[side]) {
                if (!Alive(mage) || !mage->IsIdle() || !mage->m_queuedActions.empty()) continue;
                CGameSprite* foe = foes[m_turn++ % foes.size()];
                if (!Alive(foe)) continue;
                // One in eight lays fog, three burst embers, the rest send darts.
                const int pick = static_cast<int>(m_turn % 8);
                const bool atPoint = pick < 4;
                CAIAction order(atPoint ? CAIAction::FORCESPELLPOINT : CAIAction::FORCESPELL, foe->GetPos(), 0, 0);
                order.m_sString1 = pick == 0 ? FOG : atPoint ? EMBERS : DARTS;
                if (!atPoint) order.m_target = foe->GetAIType();
                mage->AddAction(order);
                ++m_orders;
            }
        }
    }

    void Tick() {
        Order();
        CastingTick(*m_village);
    }

    // Times the step alone, each after the orders, and adds up the projectiles in the area after it.
    template <typename Step>
    size_t Time(benchmark::State& state, const std::string& name, Step step) {
        return TimeSteps(
            state, name, [&] { Order(); }, step,
            [&] {
                m_projectiles += CountProjectiles(*m_village);
                m_floaters += static_cast<double>(m_village->GetFloaters().size());
            });
    }

    void Report(benchmark::State& state, size_t steps) const {
        state.counters["casters"] = CASTERS;
        state.counters["orders"] = m_orders;  // spells ordered, warm-up included
        // Missiles, bursts and clouds, and floating texts, in the area on the mean step.
        state.counters["projectiles"] = m_projectiles / double(steps);
        state.counters["floaters"] = m_floaters / double(steps);
        state.counters["fallen"] = static_cast<double>(std::ranges::count_if(m_sides[0], std::not_fn(Alive)) +
                                                       std::ranges::count_if(m_sides[1], std::not_fn(Alive)));
    }

    double MeanProjectiles(size_t steps) const { return m_projectiles / double(steps); }

    TestGame m_game;

private:
    bool m_casting;
    CGameArea* m_village = nullptr;
    std::vector<CGameSprite*> m_sides[2];
    size_t m_turn = 0;
    int m_orders = 0;
    double m_projectiles = 0;
    double m_floaters = 0;
    bool m_ready = false;
};

// Argument 1 casts, 0 stands idle.
void CastersInTheVillage(benchmark::State& state) {
    Circle circle(state.range(0) != 0);
    if (!circle.Ready()) return state.SkipWithError("the casters are not mustered");
    const size_t ticks = circle.Time(state, "tick", [&] { CastingTick(circle.Village()); });
    circle.Report(state, ticks);
    if (state.range(0) != 0 && circle.MeanProjectiles(ticks) < 1) state.SkipWithError("nothing is cast");
}
BENCHMARK(CastersInTheVillage)->Arg(0)->Arg(1)->Iterations(TICKS)->Unit(benchmark::kMillisecond);

// Whole frames of the same: events, the tick and the drawing.
void CastersInTheVillageFrame(benchmark::State& state) {
    Circle circle(state.range(0) != 0);
    if (!circle.Ready()) return state.SkipWithError("the casters are not mustered");
    const size_t frames = circle.Time(state, "frame", [&] { circle.m_game.Step(); });
    circle.Report(state, frames);
}
BENCHMARK(CastersInTheVillageFrame)->Arg(0)->Arg(1)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
