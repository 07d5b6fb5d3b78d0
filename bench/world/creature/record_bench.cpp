// What the character record costs: a party of six, each of whom takes up a weapon and then has the record rebuilt, as
// the inventory screen has it done, with the full collection of Lua's garbage that closes every rebuild. And that the
// frames in between rebuild none: a record is built when something that it shows has changed, never per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "foundation/lua.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/creature/world_tick.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

constexpr int PARTY_SIZE = 6;
constexpr int ROUNDS = 50;  // of a rebuild for each member
constexpr int FRAMES = 90;  // three seconds of the game going on

// The sample's party of four, and two of the village who join it.
std::vector<CGameSprite*> PartyOfSix(TestGame& game) {
    if (!game.ContinueSavedGame(SAMPLE_FOLDER)) return {};
    CGameArea& village = *Game().GetVisibleArea();
    for (const char* name : {"elder", "smith"}) {
        const auto* found = village.m_objectNames.FindKey(name);
        if (!found || !Game().AddCharacterToParty(found->m_nValue, Game().GetNumCharacters())) return {};
    }
    return Game().GetPartyMembers();
}

double Percentile(std::vector<double> times, int percent) {
    std::ranges::sort(times);
    return times[std::min(times.size() - 1, times.size() * percent / 100)];
}

void RebuildPartyRecords(benchmark::State& state) {
    TestGame game;
    const std::vector<CGameSprite*> party = PartyOfSix(game);
    if (party.size() != PARTY_SIZE) return state.SkipWithError("the party is not of six");
    if (!LuaRun("characters = {}")) return state.SkipWithError("no Lua");

    std::vector<double> rebuilds;
    for (auto _ : state) {
        for (CGameSprite* member : party) {
            state.PauseTiming();
            member->SelectWeaponAbility(static_cast<uint8_t>(FirstSlotOf(SLOT_WEAPON)), 0, false, true);
            state.ResumeTiming();
            const Clock::time_point start = Clock::now();
            member->UpdateLuaStats();
            rebuilds.push_back(Milliseconds(Clock::now() - start));
        }
    }
    state.counters["rebuild_median_ms"] = Percentile(rebuilds, 50);
    state.counters["rebuild_p95_ms"] = Percentile(rebuilds, 95);

    // The records as they are, and then after the frames: any that a frame built anew is another table.
    LuaRun("kept, records = {}, 0; for id, record in pairs(characters) do kept[id], records = record, records + 1 end");
    game.Step(FRAMES);
    LuaRun(
        "rebuilt = 0; for id, record in pairs(kept) do if characters[id] ~= record then rebuilt = rebuilt + 1 end end");
    state.counters["records"] = LuaGetGlobal<int>("records");
    state.counters["frames"] = FRAMES;
    state.counters["rebuilt_by_frames"] = LuaGetGlobal<int>("rebuilt", -1);
}
BENCHMARK(RebuildPartyRecords)->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);

}  // namespace
