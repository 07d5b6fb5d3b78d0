#include <benchmark/benchmark.h>

#include "res/dimm.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// The village, with a hundred each of doors, regions, containers, sounds and animations.
void LoadAreaOf500Objects(benchmark::State& state) {
    TestGame game;
    game.StartIn(SAMPLE_FOLDER);
    AreaContents file = *AreaContents::Read(CAreaFile("HAMLET").GetData());
    file.doors.resize(100, file.doors[0]);
    file.regions.resize(100, file.regions[0]);
    file.containers.resize(100, AreaContents::Read(CAreaFile("CELLAR").GetData())->containers[0]);
    file.sounds.resize(100);
    file.statics.resize(100);
    dimmServiceFromMemory("CROWDED", RES_ARE, *file.Write());

    for (auto _ : state) {
        CGameArea* area = Game().LoadArea("CROWDED");
        area->SortLists();
        Game().DeleteArea(area->m_id);
        Game().FreeDiscarded();
    }
}

BENCHMARK(LoadAreaOf500Objects)->Unit(benchmark::kMillisecond);

}  // namespace
