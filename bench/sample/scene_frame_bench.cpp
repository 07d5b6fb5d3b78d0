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
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr CSize SCREEN{1280, 720};
constexpr uint16_t CONFLAGRATION = 270;
constexpr uint16_t POWER_WORD_KILL = 265;
constexpr int LEVEL = 20;
constexpr int SCENE_SETTLES = 20;  // frames after the cast before measuring: the freeze is granted by then

struct Stage {
    CGameSprite* caster = nullptr;
    CGameSprite* target = nullptr;
};

// The leader, and a villager a little way off in the view.
bool SetTheStage(TestGame& game, Stage& stage) {
    game.SetOption("Window", "w", std::to_string(SCREEN.cx));
    game.SetOption("Window", "h", std::to_string(SCREEN.cy));
    if (!game.ContinueSavedGame(SAMPLE_FOLDER)) return false;
    CGameArea& village = *Game().GetVisibleArea();
    stage.caster = FindObject<CGameSprite>(Game().GetCharacterId(0));
    if (!stage.caster) return false;
    const CPoint at = stage.caster->GetPos() + CPoint{200, 60};
    stage.target = CGameSprite::Create(CResRef("smith"), {.m_startPoint = at}, 0);
    if (!stage.target) return false;
    stage.target->AddToArea(&village, at, 0, stage.target->GetStartingList());
    village.SortLists();
    game.Step(30);
    return true;
}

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

void Report(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) return state.SkipWithError("no frame was measured");
    std::ranges::sort(frames);
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["slowest_ms"] = frames.back();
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
        const Clock::time_point start = Clock::now();
        game.Step();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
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
