// Poison, disease and regeneration act every second through a per-tick entry that each rebuild makes anew from the
// effect, so an entry lives exactly as long as its effect is listed. Whatever must survive a rebuild, such as the
// rhythm of the seconds, is worked out from the effect's creation time and duration, not kept in the entry.
#include "world/effects/opcodes/poison.h"

#include <algorithm>
#include <memory>

#include "world/creature/sprite.h"
#include "world/effects/persistent_effect.h"
#include "world/game/globals.h"

namespace {

using Stats = CDerivedStats;
using Damage = CPersistantEffectDamage;

constexpr uint32_t SPELL_STATE_DISEASED = 250;
constexpr uint32_t SPELL_STATE_DISEASE_DAMAGE = 46;
constexpr int32_t ICON_POISONED = 6;
constexpr int32_t SECONDS_MAX = 0x8888888;
constexpr uint32_t POISON_FOREVER = 0x7FFFFFFF;
constexpr uint32_t REGENERATION_FOREVER = 0x3FFFFFFF;
constexpr int16_t DISEASE_DAMAGE_PERIOD = 6;  // seconds
constexpr uint32_t DISEASE_DAMAGE_TICKS = 90;

enum Mode : int32_t {
    POINTS = 0,             // m_param1 points, one a second
    HP_SHARE = 1,           // a share of the current hit points, one a second
    PER_SECOND = 2,         // m_param1 a second
    PER_PERIOD = 3,         // one every m_param1 seconds
    AMOUNT_PER_PERIOD = 4,  // m_param3 every m_param1 seconds (poison only)
    DISEASE_STR = 4,
    DISEASE_CHR = 9,
    DISEASE_SLOW = 10,
    DISEASE_DAMAGE = 11,
    DISEASE_DAMAGE_LONG = 12,
    DISEASE_WEAKNESS = 13,
};

int32_t ModeOf(const CGameEffect& effect) { return effect.m_param2 & 0xFFFF; }

bool LastsForever(int32_t timing) {
    using E = CGameEffect;
    switch (timing) {
        case E::EFFECTTYPE_PERMANENT:
        case E::EFFECTTYPE_EQUIPED:
        case E::EFFECTTYPE_STARTEDDELAYPERMANENT:
        case E::EFFECTTYPE_STARTEDDELAYEQUIPED:
        case E::EFFECTTYPE_MORETHANPERMANENT: return true;
        default: return false;
    }
}

// An effect is admitted before its duration starts; the caps below are on the game clock, so start it here, at the
// tick where its first resolution would.
void StartClock(CGameEffect& effect, uint32_t now) {
    using E = CGameEffect;
    if (effect.m_timing != E::EFFECTTYPE_TIME && effect.m_timing != E::EFFECTTYPE_TIMEPRECISE) return;
    const uint32_t ticks = effect.m_timing == E::EFFECTTYPE_TIME
                               ? static_cast<uint32_t>(std::clamp(effect.m_duration, 0, SECONDS_MAX)) * TICKS_PER_SECOND
                               : static_cast<uint32_t>(effect.m_duration);
    effect.m_timing = E::EFFECTTYPE_EXPIRE;
    effect.m_duration = static_cast<int32_t>(now + ticks);
}

// When the effect is added: how long the damage or healing can last at most.
void CapDuration(CGameEffect& effect, const CGameSprite& creature, uint32_t forever) {
    const uint32_t now = GameTime();
    StartClock(effect, now);
    const uint32_t remaining = static_cast<uint32_t>(effect.m_duration) - now;
    switch (ModeOf(effect)) {
        case POINTS: {
            const uint32_t cap = static_cast<uint32_t>(std::min(effect.m_param1, SECONDS_MAX)) * TICKS_PER_SECOND;
            effect.m_duration = static_cast<int32_t>(now + std::min(remaining, cap));
            break;
        }
        case HP_SHARE: {
            // In ticks, not seconds, as it has always been.
            const auto cap = static_cast<uint32_t>(creature.m_baseStats.m_hitPoints * effect.m_param1 / 100);
            effect.m_duration = static_cast<int32_t>(now + std::min(remaining, cap));
            break;
        }
        case PER_SECOND:
        case PER_PERIOD:
            if (LastsForever(effect.m_timing)) effect.m_duration = static_cast<int32_t>(now + forever);
            break;
        default: break;
    }
}

// The modes that damage or heal, for poison, regeneration and the first four of disease. False for any other.
bool Fill(Damage& entry, const CGameEffect& effect, const CGameSprite& creature, bool withAmountPerPeriod) {
    switch (ModeOf(effect)) {
        case POINTS: entry.m_amount = static_cast<int16_t>(effect.m_param1); break;
        case HP_SHARE:
            entry.m_amount = static_cast<int16_t>(creature.m_baseStats.m_hitPoints * effect.m_param1 / 100);
            break;
        case PER_SECOND:
            entry.m_mode = Damage::MODE_PER_SECOND;
            entry.m_amount = 1;
            entry.m_periodAmount = static_cast<int16_t>(effect.m_param1);
            break;
        case PER_PERIOD:
            entry.m_mode = Damage::MODE_PER_PERIOD;
            entry.m_amount = 1;
            entry.m_period = static_cast<int16_t>(effect.m_param1);
            break;
        case AMOUNT_PER_PERIOD:
            if (!withAmountPerPeriod) return false;
            entry.m_mode = Damage::MODE_PER_PERIOD;
            entry.m_amount = 1;
            entry.m_periodAmount = static_cast<int16_t>(effect.m_param3);
            entry.m_period = static_cast<int16_t>(effect.m_param1);
            break;
        default: return false;
    }
    entry.m_remaining = static_cast<int32_t>(static_cast<uint32_t>(effect.m_duration) - GameTime());
    return true;
}

void Slow(Damage& entry, const CGameEffect& effect) {
    if (effect.m_special != 0) entry.SlowPoison(effect.m_special);
}

// Poison and regeneration build their entries alike.
template <class Entry>
void BuildEntry(const CGameEffect& effect, CGameSprite* creature, int32_t sourceId) {
    auto entry = std::make_unique<Entry>();
    entry->m_sourceId = sourceId;
    Fill(*entry, effect, *creature, true);
    Slow(*entry, effect);
    entry->SetPeriodCounter(static_cast<uint32_t>(effect.m_creationTime));
    creature->m_derivedStats.m_persistantEffects.push_back(std::move(entry));
}

void RemoveFromBoth(CGameSprite* creature, uint16_t opcode, int32_t param2 = CGameEffectList::ANY_PARAM2) {
    creature->m_equipedEffectList.RemoveAllOfType(creature, opcode, param2);
    creature->m_timedEffectList.RemoveAllOfType(creature, opcode, param2);
}

// The live entries go at once, the creature's own and those of the statistics.
void MarkEntries(CGameSprite* creature, CPersistantEffect::Type type) {
    creature->m_standingPersistantEffects.RemoveAllOfType(type);
    creature->m_derivedStats.m_persistantEffects.RemoveAllOfType(type);
}

}  // namespace

// ---- Poison (25)

void CGameEffectPoison::OnAddSpecific(CGameSprite* creature) { CapDuration(*this, *creature, POISON_FOREVER); }

bool CGameEffectPoison::ApplyEffect(CGameSprite* creature) {
    creature->m_derivedStats.m_generalState |= STATE_POISONED;
    BuildEntry<CPersistantEffectPoison>(*this, creature, m_sourceId);
    return true;
}

// ---- Regeneration (98)

void CGameEffectRegeneration::OnAddSpecific(CGameSprite* creature) {
    CapDuration(*this, *creature, REGENERATION_FOREVER);
}

bool CGameEffectRegeneration::ApplyEffect(CGameSprite* creature) {
    BuildEntry<CPersistantEffectRegeneration>(*this, creature, NO_OBJECT);
    return true;
}

// ---- Disease (78)

void CGameEffectDisease::OnAddSpecific(CGameSprite* creature) {
    const uint32_t now = GameTime();
    if (ModeOf(*this) == DISEASE_DAMAGE || ModeOf(*this) == DISEASE_DAMAGE_LONG) StartClock(*this, now);
    switch (ModeOf(*this)) {
        case DISEASE_DAMAGE: m_duration = static_cast<int32_t>(now + DISEASE_DAMAGE_TICKS); break;
        case DISEASE_DAMAGE_LONG:
            m_duration = static_cast<int32_t>(now + static_cast<uint32_t>(m_param1) * DISEASE_DAMAGE_TICKS);
            break;
        default: CapDuration(*this, *creature, POISON_FOREVER); break;
    }
}

bool CGameEffectDisease::ApplyEffect(CGameSprite* creature) {
    Stats& stats = creature->m_derivedStats;
    const int32_t mode = ModeOf(*this);
    if (mode > DISEASE_WEAKNESS) {
        stats.SetSpellState(SPELL_STATE_DISEASED);
        return true;
    }
    if (mode <= PER_PERIOD) {
        auto entry = std::make_unique<CPersistantEffectDisease>();
        entry->m_sourceId = m_sourceId;
        Fill(*entry, *this, *creature, false);
        entry->m_periodCounter = 0;
        if (mode == PER_PERIOD) entry->SetPeriodCounter(static_cast<uint32_t>(m_creationTime));
        Slow(*entry, *this);
        stats.m_persistantEffects.push_back(std::move(entry));
        stats.SetSpellState(SPELL_STATE_DISEASED);
        return true;
    }
    if (mode >= DISEASE_STR && mode <= DISEASE_CHR) {
        constexpr int16_t ATTRIBUTES[] = {Stats::OFFSET_STR, Stats::OFFSET_DEX, Stats::OFFSET_CON,
                                          Stats::OFFSET_INT, Stats::OFFSET_WIS, Stats::OFFSET_CHR};
        creature->m_bonusStats.AddAtOffset(ATTRIBUTES[mode - DISEASE_STR], -static_cast<int16_t>(m_param1));
        stats.SetSpellState(SPELL_STATE_DISEASED);
        return true;
    }
    if (mode == DISEASE_WEAKNESS) {
        const auto loss = static_cast<int16_t>(m_param1 & 0xFFFF);
        for (int16_t id : {Stats::OFFSET_STR, Stats::OFFSET_DEX, Stats::OFFSET_CHR}) {
            creature->m_bonusStats.AddAtOffset(id, -loss);
        }
    }
    if (mode == DISEASE_SLOW || mode == DISEASE_WEAKNESS) {
        stats.m_generalState |= STATE_SLOWED;
        stats.SetSpellState(SPELL_STATE_DISEASED);
        return true;
    }
    // The two damage modes hit every six seconds with a spell of their own.
    if (m_param1 < 1) {
        m_done = true;
        return true;
    }
    auto entry = std::make_unique<CPersistantEffectDisease>();
    entry->m_mode = static_cast<int16_t>(mode);
    entry->m_amount = DISEASE_DAMAGE_PERIOD;
    entry->m_period = DISEASE_DAMAGE_PERIOD;
    entry->m_sourceId = m_sourceId;
    entry->m_remaining = static_cast<int32_t>(static_cast<uint32_t>(m_duration) - GameTime());
    entry->m_periodCounter = static_cast<int16_t>((GameTime() - static_cast<uint32_t>(m_creationTime)) /
                                                  TICKS_PER_SECOND % static_cast<uint32_t>(DISEASE_DAMAGE_PERIOD));
    if (m_resource.IsValid()) {
        entry->m_spell = m_resource;
    } else {
        CString name = m_sourceRes.GetResRefStr();
        name += "B";
        entry->m_spell = CResRef(name);
    }
    Damage& added = *entry;
    stats.m_persistantEffects.push_back(std::move(entry));
    stats.SetSpellState(SPELL_STATE_DISEASE_DAMAGE);
    Slow(added, *this);
    stats.SetSpellState(SPELL_STATE_DISEASED);
    return true;
}

// ---- The cures

bool CGameEffectCurePoison::ApplyEffect(CGameSprite* creature) {
    RemoveFromBoth(creature, OPCODE_POISON);
    MarkEntries(creature, CPersistantEffect::TYPE_POISON);
    RemoveFromBoth(creature, OPCODE_PORTRAIT_ICON, ICON_POISONED);
    creature->m_derivedStats.m_generalState &= ~STATE_POISONED;
    creature->m_baseStats.m_generalState &= ~STATE_POISONED;
    m_done = true;
    return true;
}

// Curing disease cures feeblemindedness too.
bool CGameEffectCureDisease::ApplyEffect(CGameSprite* creature) {
    RemoveFromBoth(creature, OPCODE_DISEASE);
    MarkEntries(creature, CPersistantEffect::TYPE_DISEASE);
    creature->m_baseStats.m_generalState &= ~STATE_FEEBLEMINDED;
    creature->m_derivedStats.m_generalState &= ~STATE_FEEBLEMINDED;
    RemoveFromBoth(creature, OPCODE_FEEBLEMINDEDNESS);
    m_done = true;
    return true;
}

// ---- Slow poison (329)

bool CGameEffectSlowPoison::ApplyEffect(CGameSprite* creature) {
    const int32_t factor = m_param1;
    m_done = true;
    // The slow-down divides by its factor: one below 1 would stop every poison or divide by zero.
    if (factor < 1) return true;
    creature->m_equipedEffectList.ModifyAllOfType(creature, OPCODE_POISON, factor);
    creature->m_timedEffectList.ModifyAllOfType(creature, OPCODE_POISON, factor);
    for (auto& entry : creature->m_standingPersistantEffects) {
        if (entry->m_type != CPersistantEffect::TYPE_POISON || entry->m_forceRemove) continue;
        if (auto* damage = dynamic_cast<Damage*>(entry.get())) damage->SlowPoison(factor);
    }
    creature->m_derivedStats.m_persistantEffects.SlowPoison(CPersistantEffect::TYPE_POISON, factor);
    return true;
}
