// A full rebuild of a creature's statistics, with all that follows from it, for a creature under thirty effects.
#include "support/allocations.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

// Lasting modifiers of many statistics, timed and worn, as a well-prepared party member carries them.
void AddThirtyEffects(CGameSprite& creature) {
    constexpr uint16_t OPCODES[] = {OPCODE_AC,
                                    OPCODE_LORE,
                                    OPCODE_LUCK,
                                    OPCODE_RESIST_FIRE,
                                    OPCODE_RESIST_COLD,
                                    OPCODE_SAVE_VS_DEATH,
                                    OPCODE_SAVE_VS_SPELL,
                                    OPCODE_THAC0,
                                    OPCODE_SKILL_STEALTH,
                                    OPCODE_HIT_MOD,
                                    OPCODE_THAC0_RIGHT,
                                    OPCODE_DAMAGE_MOD,
                                    OPCODE_MELEE_THAC0_BONUS,
                                    OPCODE_RESISTANCE_TO_MAGIC,
                                    OPCODE_MENTAL_SPEED};
    for (int i = 0; i < 30; ++i) {
        const uint16_t opcode = OPCODES[i % std::size(OPCODES)];
        const bool worn = i % 2 != 0;
        auto effect = CGameEffect::Create({.opcode = opcode,
                                           .param1 = 1 + i % 3,
                                           .timing = worn ? uint16_t{CGameEffect::EFFECTTYPE_EQUIPED} : uint16_t{0},
                                           .duration = 3600});
        creature.AddEffect(std::move(effect), worn ? CGameAIBase::EFFECT_LIST_EQUIPED : CGameAIBase::EFFECT_LIST_TIMED,
                           true, false);
    }
}

void RebuildCreatureWithThirtyEffects(benchmark::State& state) {
    TestGame game;
    game.Start();
    Game().m_worldTime.m_gameTime = 100;
    CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    CCreatureFileHeader& file = creature.m_baseStats;
    file.m_hitPoints = file.m_maxHitPoints = 30;
    file.m_level1 = 5;
    file.m_strength = file.m_dexterity = file.m_constitution = 12;
    file.m_intelligence = file.m_wisdom = file.m_charisma = 12;
    file.m_numberOfAttacks = 1;
    AddThirtyEffects(creature);
    creature.m_rebuild.m_bEffectsChanged = true;
    creature.ProcessEffectList(true);

    const CountAllocations allocations(state);
    for (auto _ : state) {
        creature.m_rebuild.m_bEffectsChanged = true;
        benchmark::DoNotOptimize(creature.ProcessEffectList(true));
    }
}
BENCHMARK(RebuildCreatureWithThirtyEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
