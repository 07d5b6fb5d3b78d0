// What one pass of an area spell costs over a crowd: the search of the circle with its sight lines, and a hit
// projectile with a copy of the effect for each creature in it.
#include <algorithm>
#include <vector>

#include "net/messages/message_handler.h"
#include "res/projectile_file.h"
#include "support/allocations.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile_area.h"
#include "writers/creature_writers.h"

namespace {

constexpr CPoint CENTRE{960, 720};
constexpr int16_t REACH = 400;

// A crowd of `count` in rows, every one of them well inside the circle, around an area projectile that lies there.
void AreaPassOverCreatures(benchmark::State& state) {
    TestGame game;
    game.Start();
    CGameArea& area = MakeTestArea("AR0100", CSize{120, 120});
    Game().m_worldTime.m_bActive = true;

    const Bytes file = WriteCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY));
    const auto count = static_cast<int>(state.range(0));
    constexpr int PER_ROW = 20;
    std::vector<CGameSprite*> crowd;
    for (int i = 0; i < count; ++i) {
        CGameSprite* creature = CGameSprite::Create(file, {}, 0, true);
        crowd.push_back(creature);
        const CPoint point = CENTRE + CPoint{(i % PER_ROW - PER_ROW / 2) * 28, (i / PER_ROW - 5) * 20};
        creature->AddToArea(&area, point, 0, creature->GetStartingList());
    }

    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.area.explosionRange = REACH;
    record.area.hitProjectile = 1;  // strikes at once
    record.area.explosionType = CProjectileArea::NO_EXPLOSION;
    auto made = std::make_unique<CProjectileArea>(record, nullptr, "BURST");
    made->AddEffect(CGameEffect::Create({.opcode = OPCODE_BLUR, .targetType = 2, .duration = 60}));
    CProjectileArea* burst = Game().GetObjectArray().Add(std::move(made));
    burst->AddToArea(&area, CENTRE, 0, CGameObject::LIST_FRONT);
    burst->m_placed = true;
    area.SortLists();

    // Once for real, to show that the pass reaches the whole crowd.
    burst->AreaEffect(false);
    Messages().AsynchronousUpdate();
    const auto struck = std::ranges::count_if(crowd, [](const CGameSprite* creature) {
        return std::ranges::any_of(creature->m_timedEffectList,
                                   [](const auto& effect) { return effect->m_opcode == OPCODE_BLUR; });
    });

    for (auto _ : state) {
        benchmark::DoNotOptimize(burst->AreaEffect(false));
        // Delivering the effects is the creatures' business, not the pass's.
        state.PauseTiming();
        Messages().ClearMessages();
        state.ResumeTiming();
    }
    state.counters["creatures"] = static_cast<double>(count);
    state.counters["struck"] = static_cast<double>(struck);
}
BENCHMARK(AreaPassOverCreatures)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
