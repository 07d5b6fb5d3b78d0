// Effects that come out of effect files. The file's effect is always a new object: it is applied in place and thrown
// away, handed to a list that owns it, or made anew each time by the per-tick entry. What the inner opcode keeps from
// one rebuild to the next lives in the wrapper, which copies it in and out.
#include "world/effects/opcodes/applied_effects.h"

#include <climits>
#include <memory>

#include "foundation/log.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_services.h"
#include "world/effects/opcodes/creature_filter.h"
#include "world/effects/persistent_effect.h"
#include "world/game/globals.h"

namespace {

using Damage = CPersistantEffectDamage;

constexpr int32_t TIMING_BITS = 0xFFFF;
constexpr int32_t MELEE_MARK_SPECIAL = 0x4;  // m_param2 of a melee effect, handed on to m_special of the file's effect

// The repeating modes, the low half of m_param2.
enum RepeatMode : int32_t {
    REPEAT_WHILE_AMOUNT = 0,       // once a second, m_param1 times
    REPEAT_PER_SECOND = 2,         // m_param1 times a second
    REPEAT_PER_PERIOD = 3,         // once every m_param1 seconds
    REPEAT_AMOUNT_PER_PERIOD = 4,  // m_param3 times every m_param1 seconds
};

bool Matches(const CGameEffect& effect, const CGameSprite& creature) {
    return CreatureFilterMatches(effect, creature, AllegianceTest::Pattern);
}

// The file's effect, or null: none when there is no such file, and none, with a log line, when files lead into
// each other too deeply.
std::unique_ptr<CGameEffect> LoadNested(const CGameEffect& wrapper, const CEffectFileNesting& nesting) {
    if (!nesting) {
        Log("The effect file %s leads back into itself too deeply and is not applied",
            wrapper.m_resource.GetResRefStr().c_str());
        return nullptr;
    }
    return LoadEffectFile(wrapper.m_resource);
}

// What both wrappers hand on to the file's effect, as if it had landed where the wrapper did.
void HandOn(const CGameEffect& wrapper, CGameEffect& inner) {
    inner.m_sourcePoint = wrapper.m_sourcePoint;
    inner.m_sourceTargetId = wrapper.m_sourceTargetId;
    inner.m_sourceId = wrapper.m_sourceId;
    inner.m_targetPoint = wrapper.m_targetPoint;
    inner.m_duration = wrapper.m_duration;
    inner.m_timing = wrapper.m_timing & TIMING_BITS;
    inner.m_firstCall = wrapper.m_firstCall;
    inner.m_creationTime = wrapper.m_creationTime;
}

bool EndsInTime(int32_t timing) {
    using E = CGameEffectBase;
    return timing == E::EFFECTTYPE_TIME || timing == E::EFFECTTYPE_DELAYTIME ||
           timing == E::EFFECTTYPE_STARTEDDELAYTIME || timing == E::EFFECTTYPE_EXPIRE;
}

void OnRemoveNested(const CGameEffect& wrapper, CGameSprite* creature) {
    const CEffectFileNesting nesting;
    if (auto inner = LoadNested(wrapper, nesting)) inner->OnRemove(creature);
}

// What both wrappers do before the file's effect has its way: the wrapper ends on a creature that its filter passes
// over, or where files lead too deep; otherwise `run` has the file's effect, handed on, while the nesting is held.
template <typename Run>
void ApplyNested(CGameEffect& wrapper, CGameSprite& creature, Run run) {
    if (!Matches(wrapper, creature)) {
        wrapper.m_done = true;
        return;
    }
    const CEffectFileNesting nesting;
    if (!nesting) wrapper.m_done = true;
    std::unique_ptr<CGameEffect> inner = LoadNested(wrapper, nesting);
    if (!inner) return;
    HandOn(wrapper, *inner);
    run(*inner);
}

}  // namespace

// ---- Applied in place

bool CGameEffectApplyEffect::ApplyEffect(CGameSprite* creature) {
    ApplyNested(*this, *creature, [&](CGameEffect& inner) {
        if (m_firstCall == 0) {
            inner.m_special = m_special;
            inner.m_param3 = m_param3;
            inner.m_param4 = m_param4;
        }
        // Admitted once: what the creature gains afterwards no longer keeps the file's effect out.
        if (m_param5 == 0 && !inner.CheckAdd(creature, creature->m_saveRolls, true)) {
            m_done = true;
            return;
        }
        m_param5 = 1;
        inner.ApplyEffect(creature);
        if (inner.m_done) m_done = true;
        m_special = inner.m_special;
        m_param3 = inner.m_param3;
        m_param4 = inner.m_param4;
        m_firstCall = inner.m_firstCall;
    });
    return true;
}

void CGameEffectApplyEffect::OnRemove(CGameSprite* creature) { OnRemoveNested(*this, creature); }

// A curse is never refused, and keeps of its inner effect only whether it has begun.
bool CGameEffectCurseApplyEffect::ApplyEffect(CGameSprite* creature) {
    ApplyNested(*this, *creature, [&](CGameEffect& inner) {
        inner.ApplyEffect(creature);
        m_done = inner.m_done;
        m_firstCall = inner.m_firstCall;
        m_creationTime = inner.m_creationTime;
    });
    return true;
}

void CGameEffectCurseApplyEffect::OnRemove(CGameSprite* creature) { OnRemoveNested(*this, creature); }

// ---- Delivered by weapon hits, from the statistics that the rebuild empties again

bool CGameEffectMeleeEffect::ApplyEffect(CGameSprite* creature) {
    std::unique_ptr<CGameEffect> delivered = LoadEffectFile(m_resource);
    if (!delivered) return true;
    if (m_param2 & MELEE_MARK_SPECIAL) delivered->m_special |= MELEE_MARK_SPECIAL;
    creature->m_derivedStats.m_meleeEffects.emplace_back(std::move(delivered));
    return true;
}

bool CGameEffectRangeEffect::ApplyEffect(CGameSprite* creature) {
    std::unique_ptr<CGameEffect> delivered = LoadEffectFile(m_resource);
    if (delivered) creature->m_derivedStats.m_rangedEffects.emplace_back(std::move(delivered));
    return true;
}

// ---- Again and again, through an entry that each rebuild makes anew in the rhythm of the effect's first tick

bool CGameEffectRepeatingApplyEffect::ApplyEffect(CGameSprite* creature) {
    auto entry = std::make_unique<CPersistantEffectApplyEffect>(*this);
    entry->m_sourceId = m_sourceId;
    const uint32_t now = GameTime();
    const int32_t mode = m_param2 & 0xFFFF;
    switch (mode) {
        case REPEAT_WHILE_AMOUNT: entry->m_amount = static_cast<int16_t>(m_param1); break;
        case REPEAT_PER_SECOND:
            entry->m_mode = Damage::MODE_PER_SECOND;
            entry->m_periodAmount = static_cast<int16_t>(m_param1);
            break;
        case REPEAT_PER_PERIOD:
            entry->m_mode = Damage::MODE_PER_PERIOD;
            entry->m_period = static_cast<int16_t>(m_param1);
            break;
        case REPEAT_AMOUNT_PER_PERIOD:
            entry->m_mode = Damage::MODE_PER_PERIOD;
            entry->m_periodAmount = static_cast<int16_t>(m_param3);
            entry->m_period = static_cast<int16_t>(m_param1);
            break;
        default: break;  // an entry without time, which ends at its first update
    }
    if (mode == REPEAT_WHILE_AMOUNT || mode == REPEAT_PER_SECOND || mode == REPEAT_PER_PERIOD ||
        mode == REPEAT_AMOUNT_PER_PERIOD) {
        const int32_t end = EndsInTime(m_timing) ? m_duration : INT32_MAX;
        entry->m_remaining = static_cast<int32_t>(static_cast<uint32_t>(end) - now);
    }
    if (mode != REPEAT_WHILE_AMOUNT && mode != REPEAT_PER_SECOND)
        entry->SetPeriodCounter(static_cast<uint32_t>(m_creationTime));
    if (m_special != 0) entry->SlowPoison(m_special);
    creature->m_derivedStats.m_persistantEffects.push_back(std::move(entry));
    return true;
}
