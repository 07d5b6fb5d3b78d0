// When an effect starts and ends. Its timing only moves forward, and once started holds a tick of the game clock.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/globals.h"
#include "world/script/object_type.h"

namespace {

// The longest time whose ticks fit a signed word.
constexpr int32_t MAX_SECONDS = INT32_MAX / TICKS_PER_SECOND;

// A negative time wraps, and so ends in the past.
uint32_t SecondsToTicks(int32_t seconds) {
    return static_cast<uint32_t>(std::min(seconds, MAX_SECONDS)) * TICKS_PER_SECOND;
}

// The campaign's data gives some delays in ticks.
uint32_t DelayInTicks(const CGameEffect& effect) {
    if (!IsCampaignMode() || effect.m_timing == CGameEffect::EFFECTTYPE_DELAYEQUIPED) {
        return SecondsToTicks(effect.m_duration);
    }
    const bool inSpecial = effect.m_timing == CGameEffect::EFFECTTYPE_DELAYTIME && effect.m_special != 0;
    return static_cast<uint32_t>(inSpecial ? effect.m_special : effect.m_duration);
}

}  // namespace

void CGameEffect::SetDeadline(Timing timing, uint32_t tick) {
    m_timing = timing;
    m_duration = static_cast<int32_t>(tick);
}

bool CGameEffect::StartDuration(uint32_t now) {
    if (m_timing != EFFECTTYPE_TIME && m_timing != EFFECTTYPE_TIMEPRECISE) return false;
    const uint32_t ticks = m_timing == EFFECTTYPE_TIME ? SecondsToTicks(m_duration) : static_cast<uint32_t>(m_duration);
    SetDeadline(EFFECTTYPE_EXPIRE, now + ticks);
    return true;
}

CGameEffect::TimingStep CGameEffect::AdvanceTiming(uint32_t now) {
    // Even an effect of no duration applies on the rebuild that starts it.
    if (StartDuration(now)) return TimingStep::Apply;

    const auto startDelay = [&](Timing started) {
        SetDeadline(started, now + DelayInTicks(*this));
        return TimingStep::Wait;
    };
    const auto endDelay = [&](Timing next) {
        if (!IsDue(now)) return TimingStep::Wait;
        m_timing = next;
        return TimingStep::Begin;
    };

    switch (m_timing) {
        case EFFECTTYPE_DELAYTIME: return startDelay(EFFECTTYPE_STARTEDDELAYTIME);
        case EFFECTTYPE_DELAYPERMANENT: return startDelay(EFFECTTYPE_STARTEDDELAYPERMANENT);
        case EFFECTTYPE_DELAYEQUIPED: return startDelay(EFFECTTYPE_STARTEDDELAYEQUIPED);
        case EFFECTTYPE_STARTEDDELAYPERMANENT: return endDelay(EFFECTTYPE_PERMANENT);
        case EFFECTTYPE_STARTEDDELAYEQUIPED: return endDelay(EFFECTTYPE_EQUIPED);
        case EFFECTTYPE_STARTEDDELAYTIME:
            if (!IsDue(now)) return TimingStep::Wait;
            m_baseDuration = std::min(m_baseDuration, MAX_SECONDS);
            SetDeadline(EFFECTTYPE_EXPIRE, now + SecondsToTicks(m_baseDuration));
            return TimingStep::Begin;
        case EFFECTTYPE_EXPIRE:
            if (!IsDue(now)) return TimingStep::Apply;
            m_done = true;
            return TimingStep::End;
        default: return TimingStep::Apply;
    }
}

bool CGameEffect::ResolveEffect(CGameSprite* creature) {
    if (creature->GetAIType().IsSameObject(CAIObjectType::NOT_SPRITE)) return false;

    const TimingStep step = AdvanceTiming(GameTime());
    if (step == TimingStep::Wait || step == TimingStep::End) return true;
    if (step == TimingStep::Begin) {
        OnAdd(creature);
        DisplayString(creature);
    }
    return ApplyEffect(creature);
}

bool CGameEffect::CheckExpiration() { return CheckExpiration(GameTime()); }

bool CGameEffect::CheckExpiration(uint32_t now) {
    switch (m_timing) {
        case EFFECTTYPE_STARTEDDELAYTIME:
        case EFFECTTYPE_STARTEDDELAYPERMANENT:
        case EFFECTTYPE_STARTEDDELAYEQUIPED:
        case EFFECTTYPE_EXPIRE: return IsDue(now);
        default: StartDuration(now); return false;
    }
}
