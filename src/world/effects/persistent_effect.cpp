#include "world/effects/persistent_effect.h"

#include "net/messages/message.h"
#include "net/messages/sound_messages.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// The channel of the sounds that effects make at a creature.
constexpr uint8_t EFFECT_SOUND_CHANNEL = CMessagePlaySoundRef::DEFAULT_CHANNEL;

}  // namespace

void CPersistantEffect::SetPeriodCounter(uint32_t startTime) {
    if (m_period == 0) {
        m_periodCounter = 0;
        return;
    }
    const uint32_t seconds = (GameTime() - startTime) / TICKS_PER_SECOND;
    m_periodCounter = static_cast<int16_t>(seconds % static_cast<uint32_t>(static_cast<uint16_t>(m_period)));
}

void CPersistantEffect::PlaySound(const CResRef& sound, CGameSprite* creature) {
    CMessagePlaySoundRef forOthers(sound, false, creature->GetId(), creature->GetId());
    forOthers.m_channel = EFFECT_SOUND_CHANNEL;
    PostMessage(std::move(forOthers));

    CSound here;
    here.SetResRef(sound);
    if (!here.GetLooping()) here.SetFireForget(true);
    here.SetChannel(EFFECT_SOUND_CHANNEL,
                    creature->GetArea() ? creature->GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    here.Play(creature->GetPos().x, creature->GetPos().y, 0);
}

bool CPersistantEffect::HeldByTimeStop(const CGameSprite& creature) {
    const TimeStopState& timeStop = Game().m_timeStop;
    return timeStop.IsActive() && timeStop.casterId != creature.GetId() &&
           creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) == 0;
}

void CPersistantEffectList::RemoveAllOfType(CPersistantEffect::Type type) {
    for (const auto& effect : *this) {
        if (effect->m_type == type) effect->m_forceRemove = true;
    }
}

void CPersistantEffectList::SlowPoison(CPersistantEffect::Type type, int32_t factor) {
    for (const auto& effect : *this) {
        if (effect->m_type != type || effect->m_forceRemove) continue;
        if (auto* periodic = dynamic_cast<CPersistantEffectDamage*>(effect.get())) periodic->SlowPoison(factor);
    }
}

void CPersistantEffectList::AIUpdate(CGameSprite* creature, int32_t ticks) {
    for (auto it = begin(); it != end();) {
        CPersistantEffect& effect = **it;
        // One that is done or dropped acts no more; it only leaves.
        if (!effect.m_done && !effect.m_forceRemove) effect.AIUpdate(creature, ticks);
        it = effect.m_forceRemove || effect.m_done ? erase(it) : std::next(it);
    }
}

CPersistantEffectListRegenerated& CPersistantEffectListRegenerated::operator=(
    const CPersistantEffectListRegenerated& other) {
    if (this == &other) return *this;
    clear();
    for (const auto& effect : other) {
        if (auto copy = effect->Copy()) push_back(std::move(copy));
    }
    return *this;
}

void CPersistantEffectListRegenerated::AIUpdate(CGameSprite* creature, int32_t ticks) {
    for (const auto& effect : *this) effect->m_tickCount = m_tickCount;
    CPersistantEffectList::AIUpdate(creature, ticks);
    ++m_tickCount;
}
