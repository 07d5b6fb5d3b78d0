// A long stretch of play in the sample: a hundred thousand ticks of the world, with the party going down to the cellar
// and back and the game saved now and then. What the game holds should stop growing once it has warmed up: the
// resident memory and the number of objects are taken at each tenth of the run, and the last against the first.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/trigger_region.h"
#include "world/rules/game_options.h"
#include "world/script/action.h"

namespace {

constexpr int TICKS = 100'000;
constexpr int TENTH = TICKS / 10;
constexpr int TRAVEL_EVERY = 2'500;
constexpr int SAVE_EVERY = 7'000;
constexpr int PARTY = 3;

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The party's own village, as the sample's first start leaves it, on the world screen.
bool ContinueTheSample(TestGame& game) { return game.ContinueSavedGame(SAMPLE_FOLDER); }

// One frame of the world as the main loop runs it, less the drawing: the objects deleted last frame are freed, the
// messages go round, and the frame counter that paces the objects' updates moves on.
void Tick(CTavoshMivrel& app, CScreenWorld& world) {
    Game().FreeDiscarded();
    app.GetMessageHandler()->AsynchronousUpdate();
    ++app.m_nAsyncCounter;
    world.AsynchronousUpdate(false);
    app.GetMessageHandler()->PostAsynchronousUpdate();
    Game().SynchronousUpdate();
}

CGameSprite* Member(int portrait) { return FindObject<CGameSprite>(Game().GetCharacterId(portrait)); }

// The party gathers at the area's exit and its leader is sent through it.
void TravelOn() {
    CGameSprite* leader = Member(0);
    CGameArea* area = leader ? leader->GetArea() : nullptr;
    const CVariable* exit = area ? area->m_objectNames.FindKey("Exit") : nullptr;
    const CGameTrigger* region = exit ? FindObject<CGameTrigger>(exit->m_nValue) : nullptr;
    if (!region) return;
    for (int portrait = 0; portrait < PARTY; ++portrait) {
        if (CGameSprite* member = Member(portrait)) member->JumpToPoint(region->GetPos() + CPoint{24 * portrait, 20});
    }
    leader->ClearActions();
    leader->InsertAction(CAIAction(CAIAction::LEAVEAREANAME, {}, region->GetId(), 0));
}

void HundredThousandTicks(benchmark::State& state) {
    TestGame game;
    if (!ContinueTheSample(game)) return state.SkipWithError("the saved game does not go on");
    CGameArea* village = Game().GetVisibleArea();
    // The fade between areas runs with the drawing, which this run leaves out.
    Options().m_bSmoothAreaTransitions = false;
    // and so does the start of the clock once the area has settled.
    Game().m_worldTime.StartTime();
    Game().m_lifecycle.saveName = "000000008-Long run";
    CScreenWorld& world = *game.App().GetEngineWorld();

    double firstMegabytes = 0, lastMegabytes = 0, mostMegabytes = 0;
    double firstObjects = 0, lastObjects = 0, mostObjects = 0;
    int journeys = 0, arrivals = 0, saves = 0;
    const CGameArea* wasIn = village;
    for (auto _ : state) {
        for (int tick = 1; tick <= TICKS; ++tick) {
            Tick(game.App(), world);
            if (const CGameSprite* leader = Member(0); leader && leader->GetArea() != wasIn) {
                arrivals += leader->GetArea() != nullptr;
                wasIn = leader->GetArea();
            }
            if (tick % TRAVEL_EVERY == 0) {
                TravelOn();
                ++journeys;
            }
            if (tick % SAVE_EVERY == 0) {
                saves += Game().SaveGame(true, false, true, false);
                Game().FinishPendingSave();
            }
            if (tick % TENTH == 0) {
                lastMegabytes = ResidentMegabytes();
                lastObjects = double(Game().GetObjectArray().GetCount());
                if (tick == TENTH) firstMegabytes = lastMegabytes, firstObjects = lastObjects;
                mostMegabytes = std::max(mostMegabytes, lastMegabytes);
                mostObjects = std::max(mostObjects, lastObjects);
            }
        }
    }
    const CGameSprite* leader = Member(0);
    state.counters["journeys"] = journeys;
    state.counters["saves"] = saves;
    state.counters["arrivals"] = arrivals;
    state.counters["in_an_area"] = leader && leader->GetArea();
    state.counters["resident_mb_first_tenth"] = firstMegabytes;
    state.counters["resident_mb_end"] = lastMegabytes;
    state.counters["resident_mb_most"] = mostMegabytes;
    state.counters["objects_first_tenth"] = firstObjects;
    state.counters["objects_end"] = lastObjects;
    state.counters["objects_most"] = mostObjects;
}
BENCHMARK(HundredThousandTicks)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
