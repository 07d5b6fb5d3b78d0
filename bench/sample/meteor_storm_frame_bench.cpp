// A frame of the village at 1280 by 720 while Meteor Storm Bombardment's forty to sixty meteors fly in and strike,
// against the same frame without them: the campaign's spell is cast by the party's leader at a villager, with the
// game's content taken as the campaign's (engine mode 3) for the spell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/vid_mode.h"
#include "village_stage.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/scenes/meteor_storm.h"

namespace {

using Storm = COvSpellMeteorStormBombardment;

constexpr uint16_t METEOR_STORM = 249;
constexpr int STORM_LEVEL = 20;

// A storm cast now, and stepped on until its meteors are in the air; null when it ended first.
Storm* StormInFlight(TestGame& game, const Stage& stage) {
    auto* storm = dynamic_cast<Storm*>(CProjectile::DecodeProjectile(METEOR_STORM, stage.caster, STORM_LEVEL, nullptr));
    if (!storm || !storm->Fire(Game().GetVisibleArea(), stage.caster->GetId(), stage.target->GetId(),
                               stage.target->GetPos(), 0, 0)) {
        return nullptr;
    }
    const int32_t id = storm->GetId();
    for (int i = 0; i < 3000 && FindObject(id) && storm->m_awaited.empty(); ++i) game.Step();
    return FindObject(id) && !storm->m_awaited.empty() ? storm : nullptr;
}

void VillageFrameWithoutTheStorm(benchmark::State& state) {
    ScopedEngineMode campaign(3);
    TestGame game;
    Stage stage;
    if (!SetTheStage(game, stage)) return state.SkipWithError("the village is not set");
    std::vector<double> frames;
    for (auto _ : state) {
        frames.push_back(TimedFrame(game));
    }
    Report(state, frames);
}
BENCHMARK(VillageFrameWithoutTheStorm)->Iterations(120)->Unit(benchmark::kMillisecond);

void VillageFrameDuringTheMeteors(benchmark::State& state) {
    ScopedEngineMode campaign(3);
    TestGame game;
    Stage stage;
    if (!SetTheStage(game, stage)) return state.SkipWithError("the village is not set");
    Storm* storm = StormInFlight(game, stage);
    if (!storm) return state.SkipWithError("the storm ended before its meteors flew");
    int32_t stormId = storm->GetId();
    std::vector<double> frames;
    size_t mostInFlight = 0;
    for (auto _ : state) {
        if (!FindObject(stormId) || storm->m_awaited.empty()) {
            state.PauseTiming();
            for (int i = 0; i < 3000 && FindObject(stormId); ++i) game.Step();
            storm = StormInFlight(game, stage);
            state.ResumeTiming();
            if (!storm) return state.SkipWithError("a later storm ended before its meteors flew");
            stormId = storm->GetId();
        }
        mostInFlight = std::max(mostInFlight, storm->m_awaited.size());
        frames.push_back(TimedFrame(game));
    }
    KeepPicture("meteor_storm", game.App().GetVideoMode()->ReadScreen());
    state.counters["meteors_in_flight"] = static_cast<double>(mostInFlight);
    Report(state, frames);
}
BENCHMARK(VillageFrameDuringTheMeteors)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
