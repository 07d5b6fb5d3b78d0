// Poison, disease, regeneration and repeated effect files: each turns the ticks that pass into whole seconds, and acts
// once a second or once a period.
#include <algorithm>

#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/effect_services.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// The damage types of poison, and of a disease's blows.
constexpr int32_t DAMAGE_POISON = 0x200000;
constexpr int32_t DAMAGE_MAGIC = 0x400000;
constexpr int32_t MAX_UNITS = 1000;
constexpr int32_t MAX_APPLICATIONS = 100;
// Poison acts a tick before the others.
constexpr int32_t POISON_PHASE = 2;
constexpr int32_t OTHER_PHASE = 1;
constexpr int32_t TICKS_PER_DISEASE_DIE = 90;

// A fresh effect of that opcode on the creature, landing at once whatever it faces.
void Land(CGameSprite* creature, CGameEffectBase record, int32_t sourceId, int32_t sourceTargetId) {
    std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeRecord(record);
    effect->m_sourceId = sourceId;
    effect->m_sourceTargetId = sourceTargetId;
    creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

void Heal(CGameSprite* creature, int32_t points) {
    Land(creature, {.m_opcode = OPCODE_HEAL, .m_param1 = points}, NO_OBJECT, NO_OBJECT);
}

int32_t CurrentHitPoints(const CGameSprite& creature) { return creature.m_baseStats.m_hitPoints; }

}  // namespace

void CPersistantEffectDamage::SlowPoison(int32_t factor) {
    if (factor <= 0) return;
    if (m_mode == MODE_PER_SECOND) {
        m_mode = MODE_PER_PERIOD;
        m_periodAmount = static_cast<int16_t>(std::max(1, m_periodAmount / factor));
    } else {
        m_amount = static_cast<int16_t>(std::max(1, m_amount / factor));
    }
    m_period = static_cast<int16_t>(m_period * factor);
}

bool CPersistantEffectDamage::MayAct(const CGameSprite& creature, bool duringCutScenes) const {
    if (HeldByTimeStop(creature)) return false;
    return duringCutScenes || !Game().m_gameSave.InCutScene();
}

int32_t CPersistantEffectDamage::CountUnits(int32_t ticks, int32_t phaseOffset, int32_t cap) {
    const int32_t phase = m_tickCount + phaseOffset;
    m_tickCount = phase;

    const int32_t before = m_remaining;
    // Wrapping past the smallest value would make it larger: that is the end.
    m_remaining = static_cast<int32_t>(static_cast<uint32_t>(before) - static_cast<uint32_t>(ticks));
    if (m_remaining > before) m_remaining = 0;
    int32_t counted = ticks;
    if (m_remaining < 1) {
        m_done = true;
        counted = before;
    }

    int32_t units = counted / TICKS_PER_SECOND;
    const bool atPhase = phase % TICKS_PER_SECOND == 0;
    if (units == 0) {
        if (!atPhase) return 0;
        units = 1;
        m_tickCount = 0;
    } else if (atPhase) {
        units += 1;
        m_tickCount = 0;
    }
    // A run that ends within the ticks has counted only the ticks it had left already: taking the overshoot off once
    // more would cancel every second that a rest skipped over.
    return std::min(units, cap);
}

bool CPersistantEffectDamage::PeriodDone() {
    if (++m_periodCounter < m_period) return false;
    m_periodCounter = 0;
    return true;
}

void CPersistantEffectDamage::Hurt(CGameSprite* creature, int32_t points) const {
    Land(creature, {.m_opcode = OPCODE_DAMAGE, .m_param1 = points, .m_param2 = DAMAGE_POISON}, m_sourceId,
         creature->GetId());
}

void CPersistantEffectPoison::AIUpdate(CGameSprite* creature, int32_t ticks) {
    if (!MayAct(*creature, false)) return;
    const int32_t units = CountUnits(ticks, POISON_PHASE, MAX_UNITS);
    for (int32_t unit = 0; unit < units; ++unit) {
        if (!ActOneSecond([&](int32_t points) { Hurt(creature, points); })) return;
        if (CurrentHitPoints(*creature) < 1) return;
    }
}

void CPersistantEffectDisease::AIUpdate(CGameSprite* creature, int32_t ticks) {
    if (!MayAct(*creature, false)) return;
    const int32_t units = CountUnits(ticks, OTHER_PHASE, MAX_UNITS);
    const bool blows = m_mode == MODE_DISEASE_DAMAGE || m_mode == MODE_DISEASE_DAMAGE_2;
    for (int32_t unit = 0; unit < units; ++unit) {
        if (!blows) {
            if (!ActOneSecond([&](int32_t points) { Hurt(creature, points); })) return;
        } else if (PeriodDone()) {
            Land(creature,
                 {.m_opcode = OPCODE_DAMAGE,
                  .m_param2 = DAMAGE_MAGIC,
                  .m_diceCount = m_remaining / TICKS_PER_DISEASE_DIE + 1,
                  .m_diceSize = m_amount},
                 m_sourceId, creature->GetId());
            auto* source = FindObject<CGameAIBase>(m_sourceId);
            (source ? source : creature)->FireSpell(m_spell, creature);
        }
        if (CurrentHitPoints(*creature) < 1) return;
    }
}

void CPersistantEffectRegeneration::AIUpdate(CGameSprite* creature, int32_t ticks) {
    if (!MayAct(*creature, true)) return;
    const int32_t units = CountUnits(ticks, OTHER_PHASE, MAX_UNITS);
    const int32_t maximum = creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
    for (int32_t unit = 0; unit < units; ++unit) {
        if (!ActOneSecond([&](int32_t points) { Heal(creature, points); })) return;
        if (CurrentHitPoints(*creature) >= maximum) return;
    }
}

CPersistantEffectApplyEffect::CPersistantEffectApplyEffect(const CGameEffect& creator)
    : m_effectFile(creator.m_resource),
      m_sourcePoint(creator.m_sourcePoint),
      m_targetPoint(creator.m_targetPoint),
      m_creatorSourceId(creator.m_sourceId),
      m_creatorSourceTargetId(creator.m_sourceTargetId) {
    m_type = TYPE_APPLY_EFFECT;
}

void CPersistantEffectApplyEffect::AIUpdate(CGameSprite* creature, int32_t ticks) {
    if (!MayAct(*creature, false)) return;
    const int32_t units = CountUnits(ticks, OTHER_PHASE, MAX_APPLICATIONS);
    if (units < 1) return;

    // One batch an update, however many seconds or periods the units fill.
    int32_t applications = 0;
    for (int32_t unit = 0; unit < units; ++unit) {
        if (!ActOneSecond([&](int32_t count) { applications = count; })) return;
    }
    for (int32_t i = 0; i < applications; ++i) {
        std::unique_ptr<CGameEffect> effect = LoadEffectFile(m_effectFile);
        if (!effect) continue;
        effect->m_sourcePoint = m_sourcePoint;
        effect->m_targetPoint = m_targetPoint;
        effect->m_sourceId = m_creatorSourceId;
        effect->m_sourceTargetId = m_creatorSourceTargetId;
        creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }
}
