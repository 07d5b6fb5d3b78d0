// Where the frame benchmarks of the sample play: its saved game continued in a window of 1280 by 720, the party in its
// own village, and a villager a little way off from the leader for a spell to be cast at.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/drawing.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

inline constexpr CSize SCREEN{1280, 720};

inline bool ContinueTheSample(TestGame& game) {
    game.SetOption("Window", "w", std::to_string(SCREEN.cx));
    game.SetOption("Window", "h", std::to_string(SCREEN.cy));
    return game.ContinueSavedGame(SAMPLE_FOLDER);
}

struct Stage {
    CGameSprite* caster = nullptr;
    CGameSprite* target = nullptr;
};

// The leader, and a villager a little way off in the view.
inline bool SetTheStage(TestGame& game, Stage& stage) {
    if (!ContinueTheSample(game)) return false;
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

// The milliseconds of one frame of the game.
inline double TimedFrame(TestGame& game) {
    WaitForTheDrawing();  // of the frames before
    const auto start = std::chrono::steady_clock::now();
    game.Step();
    WaitForTheDrawing();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median, the 95th percentile and the slowest of the frames measured.
inline void Report(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) return state.SkipWithError("no frame was measured");
    std::ranges::sort(frames);
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["slowest_ms"] = frames.back();
}
