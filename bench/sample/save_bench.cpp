#include <benchmark/benchmark.h>

#include "foundation/files.h"
#include "res/dimm.h"
#include "screens/front/load_screen.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/save_files.h"

namespace {

constexpr const char* SLOT = "000000007-Twelve areas";

// The sample game with every area slot taken: the village twelve times over, under names of their own.
void VisitTwelveAreas(TestGame& game) {
    game.StartIn(SAMPLE_FOLDER);
    Game().NewGame(false, false);
    const Bytes village = *AreaContents::Read(CAreaFile("HAMLET").GetData())->Write();
    for (int area = 0; area < CZorGame::MAX_AREAS; ++area) {
        const CResRef name(FormatString("VISIT%02d", area));
        dimmServiceFromMemory(name, RES_ARE, village);
        if (CGameArea* loaded = Game().LoadArea(name)) Game().SetVisibleArea(loaded->m_id);
    }
    Game().m_lifecycle.saveName = SLOT;
}

void SaveWithTwelveAreas(benchmark::State& state) {
    TestGame game;
    VisitTwelveAreas(game);
    for (auto _ : state) {
        if (!Game().SaveGame(true, false, true, false)) state.SkipWithError("the save failed");
        Game().FinishPendingSave();
    }
}

void LoadWithTwelveAreas(benchmark::State& state) {
    TestGame game;
    VisitTwelveAreas(game);
    if (!Game().SaveGame(true, false, true, false)) state.SkipWithError("the save failed");
    for (auto _ : state) {
        for (int area = 0; area < CZorGame::MAX_AREAS; ++area)
            Game().LoadArea(CResRef(FormatString("VISIT%02d", area)));
        Game().m_lifecycle.saveName = SLOT;
        if (!Game().LoadGame(true, false)) state.SkipWithError("the load failed");
    }
}

// What the load screen does to show the list: every save's header and pictures are read.
void ListSaves(benchmark::State& state) {
    TestGame game;
    VisitTwelveAreas(game);
    if (!Game().SaveGame(true, false, true, false)) state.SkipWithError("the save failed");
    Game().FinishPendingSave();
    const CString source = JoinPath("home:/save", SLOT);
    for (int64_t copy = 0; copy < state.range(0); ++copy) {
        const CString folder = JoinPath("home:/save", FormatString("%09d-Copy", int(100 + copy)));
        for (const FileInfo& file : CFileFind(JoinPath(source, "*"))) {
            if (!CopyFile(JoinPath(source, file.name), JoinPath(folder, file.name))) state.SkipWithError("no copy");
        }
    }
    CScreenLoad& screen = *game.App().GetEngineLoad();
    for (auto _ : state) benchmark::DoNotOptimize(screen.StartLoad(CScreenLoad::MODE_IN_GAME));
    state.counters["saves"] = static_cast<double>(screen.m_nNumGameSlots);
}

BENCHMARK(SaveWithTwelveAreas)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWithTwelveAreas)->Unit(benchmark::kMillisecond);
BENCHMARK(ListSaves)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
