// A whole frame of the village at 1280 by 720 while Bladestorm runs (engine mode 3): the view zoomed and faded, the
// scene's own picture in place of the ground, and the ring of eight blades widening over a band of six foes, against
// the same frame without it. On whatever OpenGL the machine has (a software one where there is no graphics card).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "campaign/ostravelle.h"
#include "support/drawing.h"
#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/scenes/bladestorm.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr CSize SCREEN{1280, 720};
constexpr uint16_t BLADESTORM = 232;
constexpr int FRAMES = 300;
constexpr int FOES = 6;
constexpr int LONGEST_SCENE = 2000;  // frames

// The milliseconds of a frame, until its picture is finished.
double Frame(TestGame& game) {
    WaitForTheDrawing();  // of the frames before
    const Clock::time_point start = Clock::now();
    game.Step();
    WaitForTheDrawing();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorted. What else the machine does shows in the slow ones: the fastest tenth is what the frame costs.
double Median(const std::vector<double>& frames) { return frames.empty() ? 0 : frames[frames.size() / 2]; }
double Fastest(const std::vector<double>& frames) { return frames.empty() ? 0 : frames[frames.size() / 10]; }
double Slow(const std::vector<double>& frames) { return frames.empty() ? 0 : frames[frames.size() * 95 / 100]; }

void FrameDuringBladestorm(benchmark::State& state) {
    TestGame game;
    game.SetOption("Window", "w", std::to_string(SCREEN.cx));
    game.SetOption("Window", "h", std::to_string(SCREEN.cy));
    if (!game.ContinueSavedGame(SAMPLE_FOLDER)) return state.SkipWithError("the saved game does not go on");
    ScopedEngineMode campaign(3);
    COstravelle rules;
    COstravelle* const before = std::exchange(g_OVK, &rules);
    CGameArea& village = *Game().GetVisibleArea();
    CGameSprite* caster = Game().GetPartyMembers().front();
    const CPoint point = caster->GetPos() + CPoint{160, 0};
    for (int i = 0; i < FOES; ++i) {
        const CPoint at = point + CPoint{-150 + i * 60, i % 2 ? 50 : -40};
        CGameSprite* foe = CGameSprite::Create(CResRef(i % 2 ? "smith" : "fisher"), {.m_startPoint = at}, 0);
        if (!foe) return state.SkipWithError("no foe");
        CAIObjectType type = foe->GetAIType();
        type.m_nEA = CAIObjectType::EA_ENEMY;
        foe->SetAIType(type, true, true);
        foe->AddToArea(&village, at, 0, foe->GetStartingList());
    }
    village.SortLists();
    game.Step(30);

    for (auto _ : state) {
        std::vector<double> without;
        for (int i = 0; i < FRAMES; ++i) without.push_back(Frame(game));

        auto* storm = dynamic_cast<COvSpellBladestorm*>(CProjectile::DecodeProjectile(BLADESTORM, caster, 9, nullptr));
        if (!storm || !storm->Fire(&village, caster->GetId(), NO_OBJECT, point, 0, 0))
            return state.SkipWithError("no scene");
        const int32_t id = storm->GetId();
        std::vector<double> during;
        std::vector<double> ring;
        bool kept = false;
        for (int i = 0; i < LONGEST_SCENE && FindObject(id); ++i) {
            const bool blades = storm->m_stage == COvSpellBladestorm::BLADES;
            const double ms = Frame(game);
            during.push_back(ms);
            if (blades) ring.push_back(ms);
            if (blades && storm->m_radius > 200 && !std::exchange(kept, true))
                KeepPicture("bladestorm", game.App().GetVideoMode()->ReadScreen());
        }
        for (auto* frames : {&without, &during, &ring}) std::ranges::sort(*frames);
        state.counters["scene_frames"] = double(during.size());
        state.counters["without_ms"] = Median(without);
        state.counters["during_ms"] = Median(during);
        state.counters["ring_ms"] = Median(ring);
        state.counters["during_p95_ms"] = Slow(during);
        state.counters["fastest_without_ms"] = Fastest(without);
        state.counters["fastest_ring_ms"] = Fastest(ring);
    }
    g_OVK = before;
}
BENCHMARK(FrameDuringBladestorm)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
