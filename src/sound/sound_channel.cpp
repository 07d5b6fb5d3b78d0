#include "sound/sound_channel.h"

void CSoundChannel::SetType(uint32_t type) {
    if (type <= TYPE_CLEAR) m_type = static_cast<Type>(type);
}

void CSoundChannel::SetVolumeInit(int volume) {
    if (volume >= 0 && volume <= FULL_VOLUME) m_initialVolume = volume;
    m_duckPercent = 0;
}

void CSoundChannel::SetVolume(int volume) {
    if (volume >= 0 && volume <= FULL_VOLUME) m_volume = volume * m_initialVolume / FULL_VOLUME;
    m_duckPercent = 0;
}

int CSoundChannel::GetVolume(bool isDucker) {
    if (m_ducked) m_duckPercent = isDucker ? 0 : DUCKING_PERCENTAGE;
    return m_volume * (FULL_VOLUME - m_duckPercent) / FULL_VOLUME;
}

void CSoundChannel::RecoverFromDucking() {
    if (!m_ducked && m_duckPercent > 0) --m_duckPercent;
}

void CSoundChannel::RemoveFromQueue(const CSound* sound) {
    if (m_queue.empty()) return;
    // The head keeps its place: whatever stands there is taken to have had its turn.
    if (m_queue.front() == sound) m_queue.front() = nullptr;
    std::erase(m_queue, sound);
}
