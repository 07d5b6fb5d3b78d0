#include "sound/voice.h"

#include "sound/sound.h"
#include "sound/sound_mixer.h"

void CVoice::SetSound(CSound* sound) {
    m_channel = GetChannel();
    m_priority = GetPriority();
    if (m_sound) m_sound->m_voice = nullptr;
    m_sound = sound;
    if (m_sound) m_sound->m_voice = this;
}

int CVoice::GetChannel() const { return m_sound ? m_sound->GetChannel() : m_channel; }

int32_t CVoice::GetPriority() const { return m_sound ? m_sound->GetPriority() : m_priority; }

bool CVoice::IsSoundPlaying() const {
    return m_sound ? m_source.GetState() == AudioSource::State::Playing : CSound::IsSourcePlaying(m_source);
}

bool CVoice::GetLooping() const { return m_sound && m_sound->GetLooping(); }

void CVoice::SetDuckedOthers(bool ducked) {
    if (ducked == m_duckedOthers) return;
    m_duckedOthers = ducked;
    CSound::m_pMixer->DuckAllSounds(ducked);
}
