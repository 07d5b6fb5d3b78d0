// What lasting effects cost: a forced rebuild of a creature under fifty of them, and the world's tick of a crowd that
// carries them, with each creature's check whether one has run out, against the same crowd without them and against
// a crowd four times as large.
#include <chrono>

#include "support/allocations.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/creature/world_tick.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "writers/creature_writers.h"

namespace {

struct Lasting {
    uint16_t opcode = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
};

// Fifty effects of four families, as a party member carries them in a long fight: modifiers of statistics, states,
// protections and immunities. Nothing that summons, copies or reads a file.
constexpr Lasting FIFTY[] = {
    // statistics
    {OPCODE_AC, 2},
    {OPCODE_THAC0, 1},
    {OPCODE_LUCK, 1},
    {OPCODE_LORE, 5},
    {OPCODE_SAVE_VS_DEATH, 1},
    {OPCODE_SAVE_VS_WANDS, 1},
    {OPCODE_SAVE_VS_POLY, 1},
    {OPCODE_SAVE_VS_BREATH, 1},
    {OPCODE_SAVE_VS_SPELL, 1},
    {OPCODE_HIT_MOD, 1},
    {OPCODE_DAMAGE_MOD, 1},
    {OPCODE_THAC0_RIGHT, 1},
    {OPCODE_MELEE_THAC0_BONUS, 1},
    {OPCODE_SKILL_STEALTH, 10},
    {OPCODE_MENTAL_SPEED, 1},
    {OPCODE_STR, 1},
    {OPCODE_DEX, 1},
    {OPCODE_CON, 1},
    {OPCODE_MORALE, 1},
    {OPCODE_AC, 1, 16},
    // states
    {OPCODE_BLUR},
    {OPCODE_SANCTUARY},
    {OPCODE_DEAFNESS},
    {OPCODE_SILENCE},
    {OPCODE_INVISIBLE},
    {OPCODE_MOVEMENT_RATE, 2},
    {OPCODE_CHANGE_GENERAL_STATE, 0x40000},
    {OPCODE_BLINDNESS},
    {OPCODE_ENTANGLE},
    {OPCODE_BLUR},
    // protections
    {OPCODE_RESIST_FIRE, 20},
    {OPCODE_RESIST_COLD, 20},
    {OPCODE_RESIST_ACID, 20},
    {OPCODE_RESIST_ELECTRICITY, 20},
    {OPCODE_RESIST_MAGIC, 10},
    {OPCODE_RESIST_SLASHING, 10},
    {OPCODE_RESIST_CRUSHING, 10},
    {OPCODE_RESIST_PIERCING, 10},
    {OPCODE_RESIST_MISSILE, 10},
    {OPCODE_RESISTANCE_TO_POISON, 25},
    // immunities
    {OPCODE_MINOR_GLOBE},
    {OPCODE_SHIELD_GLOBE},
    {OPCODE_IMMUNITY_TO_EFFECT, 0, OPCODE_POISON},
    {OPCODE_IMMUNITY_TO_EFFECT, 0, OPCODE_SLEEP},
    {OPCODE_IMMUNITY_TO_EFFECT, 0, OPCODE_PANIC},
    {OPCODE_IMMUNITY_TO_SPELL_LEVEL, 1},
    {OPCODE_IMMUNITY_TO_SPELL_LEVEL, 2},
    {OPCODE_IMMUNITY_SCHOOL, 0, 2},
    {OPCODE_IMMUNITY_SECONDARY_TYPE, 0, 4},
    {OPCODE_IMMUNITY_TO_PROJECTILE, 0, 1},
};
static_assert(std::size(FIFTY) == 50);

// An hour: none runs out while it is measured, but every one is looked at.
constexpr int32_t HOUR = 3600;

class Crowd {
public:
    Crowd(int count, bool withEffects) {
        m_game.Start();
        m_area = &MakeTestArea("AR0100", CSize{120, 120});
        Game().m_worldTime.m_bActive = true;
        const Bytes file = WriteCreature(MakeCreaturePlan(CAIObjectType::EA_NEUTRAL));
        for (int i = 0; i < count; ++i) {
            const CPoint point = {40 + i % 40 * 40, 40 + i / 40 * 30};
            CGameSprite* creature = CGameSprite::Create(file, {.m_startPoint = point}, 0, true);
            creature->AddToArea(m_area, point, 0, creature->GetStartingList());
            if (withEffects) Burden(*creature);
            m_creatures.push_back(creature);
        }
        m_area->SortLists();
        for (int warm = 0; warm < 30; ++warm) Tick();
    }

    void Tick() {
        ++Game().m_worldTime.m_gameTime;
        WorldTick(*m_area);
    }
    const std::vector<CGameSprite*>& Creatures() const { return m_creatures; }

private:
    static void Burden(CGameSprite& creature) {
        for (const Lasting& lasting : FIFTY) {
            creature.AddEffect(CGameEffect::Create({.opcode = lasting.opcode,
                                                    .param1 = lasting.param1,
                                                    .param2 = lasting.param2,
                                                    .timing = CGameEffect::EFFECTTYPE_TIME,
                                                    .duration = HOUR}),
                               CGameAIBase::EFFECT_LIST_TIMED, true, false);
        }
        creature.m_rebuild.m_bEffectsChanged = true;
        creature.ProcessEffectList(true);
    }

    TestGame m_game;
    CGameArea* m_area = nullptr;
    std::vector<CGameSprite*> m_creatures;
};

// Goal: under 50 µs a creature.
void RebuildCreatureWithFiftyLastingEffects(benchmark::State& state) {
    Crowd crowd(100, true);
    const auto& creatures = crowd.Creatures();
    size_t next = 0;
    const CountAllocations allocations(state);
    for (auto _ : state) {
        CGameSprite& creature = *creatures[next];
        next = (next + 1) % creatures.size();
        creature.m_rebuild.m_bEffectsChanged = true;
        benchmark::DoNotOptimize(creature.ProcessEffectList(true));
    }
    state.counters["effects"] = static_cast<double>(std::size(FIFTY));
}
BENCHMARK(RebuildCreatureWithFiftyLastingEffects)->Unit(benchmark::kMicrosecond);

// Goals: with the effects at most twice the tick without them; 400 creatures at most five times 100.
void TickCrowd(benchmark::State& state, bool withEffects) {
    Crowd crowd(static_cast<int>(state.range(0)), withEffects);
    const CountAllocations allocations(state);
    for (auto _ : state) crowd.Tick();
    state.counters["creatures"] = static_cast<double>(crowd.Creatures().size());
}
void TickCrowdWithFiftyLastingEffects(benchmark::State& state) { TickCrowd(state, true); }
void TickCrowdWithoutEffects(benchmark::State& state) { TickCrowd(state, false); }
BENCHMARK(TickCrowdWithoutEffects)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(TickCrowdWithFiftyLastingEffects)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
