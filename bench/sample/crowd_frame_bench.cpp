// A whole frame of the village at 1280 by 720 with a crowd of two hundred villagers in view, as the player sees it
// after going on with the sample's saved game: events, the path search, the world's tick and the drawing, on whatever
// OpenGL the machine has (a software one where there is no graphics card).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "screens/view/zorbelin.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "village_stage.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr int CROWD = 200;

void VillageFrameWithACrowd(benchmark::State& state) {
    TestGame game;
    if (!ContinueTheSample(game)) return state.SkipWithError("the saved game does not go on");
    CGameArea& village = *Game().GetVisibleArea();
    const CZorbelin& view = village.GetView();
    const CRect shown = CRect::FromSize(view.m_ptViewPos, SCREEN);

    // In rows round the party, where it sees them, two files taking turns.
    for (int i = 0; i < CROWD; ++i) {
        const CPoint point = {shown.left + 60 + i % 20 * 42, shown.top + 60 + i / 20 * 56};
        CGameSprite* villager = CGameSprite::Create(CResRef(i % 2 ? "smith" : "fisher"), {.m_startPoint = point}, 0);
        if (!villager) return state.SkipWithError("no villager");
        villager->AddToArea(&village, point, 0, villager->GetStartingList());
    }
    village.SortLists();
    game.Step(30);

    std::vector<double> frames;
    const DrawStatistics before = DrawGetStatistics();
    for (auto _ : state) {
        frames.push_back(TimedFrame(game));
    }
    const DrawStatistics& after = DrawGetStatistics();
    const double drawn = std::max(1.0, double(after.frames - before.frames));
    state.counters["draw_calls"] = double(after.drawCalls - before.drawCalls) / drawn;
    state.counters["uploads"] = double(after.uploads - before.uploads) / drawn;
    KeepPicture("village_crowd", game.App().GetVideoMode()->ReadScreen());
    int seen = 0;
    for (const int32_t id : village.GetAllObjectsInArea()) {
        const CGameSprite* creature = FindObject<CGameSprite>(id);
        seen += creature && creature->m_nVisibleTimer > 0 && shown.PtInRect(creature->GetPos());
    }
    state.counters["seen_in_view"] = seen;
    Report(state, frames);
}
BENCHMARK(VillageFrameWithACrowd)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
