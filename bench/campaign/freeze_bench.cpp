#include <benchmark/benchmark.h>

#include "campaign/ostravelle.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

// As many creatures as a crowded area holds, each walking somewhere, and a few more objects that only act.
constexpr int CREATURES = 200;
constexpr int32_t SCENE = 9001;  // the spell projectile that owns the freeze

CGameSprite& AddWalker(CGameArea& area, CPoint at) {
    CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    creature.CGameObject::AddToArea(&area, at, 0, CGameObject::LIST_FRONT);
    creature.m_baseStats.m_hitPoints = creature.m_baseStats.m_maxHitPoints = 10;
    creature.SetCurrAction(CAIAction(CAIAction::MOVETOPOINT, at + CPoint{300, 200}, 0, 0));
    creature.InsertAction(CAIAction(CAIAction::WAIT, {-1, -1}, 2, 0));
    creature.m_movement.destination = at + CPoint{300, 200};
    return creature;
}

// The whole area frozen and thawed again, as a spell's scene does at its start and its end.
void FreezeAFullArea(benchmark::State& state) {
    TestGame game;
    game.Start();
    CGameArea& area = MakeTestArea("AR0100");
    for (int i = 0; i < CREATURES; ++i) AddWalker(area, {40 + 20 * (i % 40), 40 + 30 * (i / 40)});
    area.SortLists();
    COstravelle rules;
    for (auto _ : state) {
        rules.SetGameFreeze(&area, 1, true, SCENE);
        benchmark::DoNotOptimize(rules.m_freezeList.size());
        rules.SetGameFreeze(&area, 0, false, SCENE);
    }
    state.counters["objects"] = static_cast<double>(area.GetAllObjectsInArea().size());
}
BENCHMARK(FreezeAFullArea)->Unit(benchmark::kMillisecond);

}  // namespace
