// A frame of the village at 1280 by 720 while Conflagration plays, and while a power word zooms in on its target,
// against the same frame with no scene: each spell is cast by the party's leader at a villager, with the game's
// content taken as the campaign's (engine mode 3) for the spell.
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
#include "world/projectiles/projectile.h"

namespace {

constexpr uint16_t CONFLAGRATION = 270;
constexpr uint16_t POWER_WORD_KILL = 265;
constexpr int LEVEL = 20;
constexpr int SCENE_SETTLES = 20;  // frames after the cast before measuring: the freeze is granted by then

// The scene cast now and under way; NO_OBJECT when it ended at once.
int32_t Cast(TestGame& game, const Stage& stage, uint16_t spell) {
    CProjectile* scene = CProjectile::DecodeProjectile(spell, stage.caster, LEVEL, nullptr);
    if (!scene->Fire(Game().GetVisibleArea(), stage.caster->GetId(), stage.target->GetId(), stage.target->GetPos(), 0,
                     0)) {
        return NO_OBJECT;
    }
    const int32_t id = scene->GetId();
    game.Step(SCENE_SETTLES);
    return FindObject(id) ? id : NO_OBJECT;
}

void Measure(benchmark::State& state, uint16_t spell, const char* picture) {
    ScopedEngineMode campaign(3);
    TestGame game;
    Stage stage;
    if (!SetTheStage(game, stage)) return state.SkipWithError("the village is not set");
    int32_t scene = spell ? Cast(game, stage, spell) : NO_OBJECT;
    if (spell && scene == NO_OBJECT) return state.SkipWithError("the scene ended before it was measured");
    std::vector<double> frames;
    for (auto _ : state) {
        if (spell && !FindObject(scene)) {
            state.PauseTiming();
            game.Step(60);  // the light comes back
            scene = Cast(game, stage, spell);
            state.ResumeTiming();
            if (scene == NO_OBJECT) return state.SkipWithError("a later scene ended before it was measured");
        }
        frames.push_back(TimedFrame(game));
    }
    if (picture) KeepPicture(picture, game.App().GetVideoMode()->ReadScreen());
    Report(state, frames);
}

void VillageFrameWithoutAScene(benchmark::State& state) { Measure(state, 0, nullptr); }
BENCHMARK(VillageFrameWithoutAScene)->Iterations(120)->Unit(benchmark::kMillisecond);

void VillageFrameDuringConflagration(benchmark::State& state) { Measure(state, CONFLAGRATION, "conflagration"); }
BENCHMARK(VillageFrameDuringConflagration)->Iterations(240)->Unit(benchmark::kMillisecond);

void VillageFrameDuringAPowerWord(benchmark::State& state) { Measure(state, POWER_WORD_KILL, "power_word"); }
BENCHMARK(VillageFrameDuringAPowerWord)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
