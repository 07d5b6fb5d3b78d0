// What a frame of the world costs while Celestial Host plays its scene over a crowd, against the same frame without
// it: the area's update with every picture of the scene, its stars among them, and the messages that it sends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "net/messages/message_handler.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/celestial_host.h"
#include "writers/creature_writers.h"
#include "writers/image_writers.h"

namespace {

constexpr uint16_t CELESTIAL_HOST = 254;
constexpr CPoint CENTRE{960, 720};
constexpr int CROWD = 40;
constexpr int PER_ROW = 10;
constexpr int FRAMES_OF_A_PICTURE = 40;

// Pictures of a realistic length for every animation that the scene plays.
Bytes Picture() {
    AnimationArt art;
    std::vector<ArtFrame> frames;
    for (int i = 0; i < FRAMES_OF_A_PICTURE; ++i) frames.push_back({Image(96, 96, 0xFF80C0FF), {48, 48}});
    for (int sequence = 0; sequence < 3; ++sequence) art.AddSequence(frames);
    return WriteBam(art);
}

// 0: the crowd alone; 1: the frames of the scene, from its start.
void CelestialHostFrame(benchmark::State& state) {
    const bool scene = state.range(0) != 0;
    TestGame game;
    for (const char* name : {"s091gate", "s091deva", "s091dvat", "s091phnx", "s091htch", "s091asun", "s091appr",
                             "s091grly", "s091arrs", "s091blst", "s091rail", "s091smht"}) {
        game.AddResource(CString(name) + ".bam", Picture());
    }
    game.Start();
    CGameArea& area = MakeTestArea("AR0100", CSize{120, 120});
    Game().m_worldTime.m_bActive = true;

    const Bytes foe = WriteCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY));
    for (int i = 0; i < CROWD; ++i) {
        CGameSprite* creature = CGameSprite::Create(foe, {}, 0, true);
        const CPoint point = CENTRE + CPoint{(i % PER_ROW - PER_ROW / 2) * 40, (i / PER_ROW - 2) * 30};
        creature->AddToArea(&area, point, 0, creature->GetStartingList());
    }
    CGameSprite* caster = CGameSprite::Create(WriteCreature(MakeCreaturePlan(CAIObjectType::EA_PC)), {}, 0, true);
    caster->AddToArea(&area, CENTRE + CPoint{0, 160}, 0, caster->GetStartingList());
    area.SortLists();

    int32_t host = NO_OBJECT;
    int scenes = 0;
    const auto cast = [&] {
        CProjectile* made = CProjectile::DecodeProjectile(CELESTIAL_HOST, caster, 12, nullptr);
        made->Fire(&area, caster->GetId(), NO_OBJECT, CENTRE, 0, 0);
        host = made->GetId();
        ++scenes;
    };
    // The program counts its updates, which the objects' update masks go by.
    const auto frame = [&] {
        ++game.App().m_nAsyncCounter;
        area.AIUpdate();
        Messages().AsynchronousUpdate();
        Game().GetObjectArray().FreeDeleted();
    };
    int32_t deepest = 0;
    for (auto _ : state) {
        if (scene && !FindObject(host)) {
            state.PauseTiming();
            cast();
            state.ResumeTiming();
        }
        frame();
        if (const auto* running = dynamic_cast<COvSpellCelestialHost*>(FindObject(host)))
            deepest = std::max<int32_t>(deepest, running->m_stage);
    }
    state.counters["deepest_stage"] = deepest;
    state.counters["scenes"] = scenes;
    state.counters["objects"] = static_cast<double>(Game().GetObjectArray().GetCount());
}
BENCHMARK(CelestialHostFrame)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
