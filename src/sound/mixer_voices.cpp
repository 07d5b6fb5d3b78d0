// Which sounds hold a voice, which wait for one, and whose turn it is on a queue channel.
//
// Nearly every call to a sound can come back and change these lists, so they are walked as copies. That is safe
// because nothing in here ever destroys a sound.
#include "sound/sound.h"
#include "sound/sound_mixer.h"
#include "sound/voice.h"

#include <algorithm>

namespace {

bool Contains(const auto& sounds, const CSound* sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

void AddAtHead(std::vector<CSound*>& sounds, CSound* sound) {
    if (!Contains(sounds, sound)) sounds.insert(sounds.begin(), sound);
}

bool IsAmbientChannel(int channel) {
    return channel == SOUND_CHANNEL_AMBIENT_LOOPING || channel == SOUND_CHANNEL_AMBIENT_OCCASIONAL;
}

}  // namespace

// ---- The lists ----

void CSoundMixer::AddToLoopingList(CSound* sound) { AddAtHead(m_looping, sound); }

void CSoundMixer::RemoveFromLoopingList(CSound* sound) { std::erase(m_looping, sound); }

void CSoundMixer::AddWaiting(CSound* sound) { AddAtHead(m_waiting, sound); }

void CSoundMixer::RemoveWaiting(CSound* sound) { std::erase(m_waiting, sound); }

bool CSoundMixer::IsSoundWaiting(const CSound* sound) const { return Contains(m_waiting, sound); }

void CSoundMixer::ForgetSound(CSound* sound) {
    RemoveFromLoopingList(sound);
    RemoveWaiting(sound);
    for (CSoundChannel& channel : m_channels) channel.RemoveFromQueue(sound);
}

std::vector<CSound*> CSoundMixer::SoundsOnVoices() const {
    std::vector<CSound*> sounds;
    for (const auto& voice : m_voices) {
        if (voice->GetSound()) sounds.push_back(voice->GetSound());
    }
    return sounds;
}

std::vector<CResRef> CSoundMixer::GetPlayingWaves() const {
    std::vector<CResRef> waves;
    for (const auto& voice : m_voices) {
        if (voice->IsSoundPlaying()) waves.push_back(voice->GetWave());
    }
    return waves;
}

CSound* CSoundMixer::GetPlayingSound(CSound* sound) const {
    if (sound) return sound->GetVoice() ? sound : nullptr;
    return m_voices.empty() ? nullptr : m_voices.front()->GetSound();
}

bool CSoundMixer::IsInEarshot(const CSound& sound) const {
    return m_activeArea == SOUND_AREA_NONE || sound.GetArea() == SOUND_AREA_NONE || sound.GetArea() == m_activeArea;
}

// ---- Granting voices ----

// Whether the sound is heard already: on its own voice, or through an ambient sound of the same name. Of two such
// ambient sounds the nearer one gets the voice.
bool CSoundMixer::SoundInList(CSound* sound) {
    if (sound->GetVoice()) return true;
    for (const auto& voice : m_voices) {
        CSound* held = voice->GetSound();
        if (!held || !IsAmbientChannel(held->GetChannel()) || voice->GetWave() != sound->GetResRef()) continue;
        if (!voice->IsSoundPlaying()) continue;
        if (held->GetRangeVolume() < sound->GetRangeVolume()) {
            voice->SetSound(sound);
            voice->GetSource().SetLooping(sound->GetLooping());
            RemoveWaiting(sound);
        }
        return true;
    }
    return false;
}

// Makes room for one more voice, if need be at the cost of the least important one below the priority.
bool CSoundMixer::UpdateSoundList(int32_t priority) {
    RemoveIdleVoices();
    if (GetVoiceCount() < m_maxVoices) return true;

    const CVoice& weakest = **std::min_element(m_voices.begin(), m_voices.end(), [](const auto& a, const auto& b) {
        return a->GetPriority() < b->GetPriority();
    });
    if (weakest.GetPriority() >= priority) return false;
    Displace(weakest);
    return true;
}

void CSoundMixer::AddSound(CSound* sound, std::unique_ptr<CVoice> voice) {
    voice->SetSound(sound);
    m_voices.insert(m_voices.begin(), std::move(voice));
}

void CSoundMixer::TransferBuffer(CSound* sound) {
    for (const auto& voice : m_voices) {
        if (voice->GetSound() == sound) voice->SetSound(nullptr);
    }
}

// ---- Taking them away ----

void CSoundMixer::RemoveVoices(const std::function<bool(const CVoice&)>& chosen) {
    const RefreshDelay delay(*this);  // the end of a voice's ducking must not reach back into the list
    for (auto& voice : m_voices) {
        if (!chosen(*voice)) continue;
        voice->SetDuckedOthers(false);
        voice.reset();
    }
    std::erase(m_voices, nullptr);
}

void CSoundMixer::RemoveVoice(const CVoice* voice) {
    RemoveVoices([&](const CVoice& other) { return &other == voice; });
}

void CSoundMixer::Displace(const CVoice& voice) {
    if (voice.GetLooping()) AddWaiting(voice.GetSound());
    RemoveVoice(&voice);
}

// Those that have finished, and those whose area has been left.
void CSoundMixer::RemoveIdleVoices() {
    RemoveVoices([&](const CVoice& voice) {
        if (!voice.IsSoundPlaying()) return true;
        if (!voice.GetSound() || IsInEarshot(*voice.GetSound())) return false;
        if (voice.GetLooping()) AddWaiting(voice.GetSound());
        return true;
    });
}

void CSoundMixer::RemoveSurplusVoices() {
    const RefreshDelay delay(*this);
    while (GetVoiceCount() > m_maxVoices) Displace(*m_voices.front());
}

// Loops stay on their lists, so they come back when a closed device does.
void CSoundMixer::ReleaseAll() {
    RemoveVoices([](const CVoice&) { return true; });
}

void CSoundMixer::StopAll() {
    for (CSoundChannel& channel : m_channels) channel.GetQueue().clear();
    m_waiting.clear();
    m_looping.clear();
    ReleaseAll();
}

// ---- Upkeep ----

void CSoundMixer::SetMaxVoices(int count) {
    m_maxVoices = std::max(count, 1);
    UpdateSoundList();
}

void CSoundMixer::UpdateSoundList() {
    if (m_rebuildingVoices) return;
    m_rebuildingVoices = true;
    if (!m_refreshHeld) {
        RemoveIdleVoices();
        RemoveSurplusVoices();
        for (CSound* sound : std::vector(m_looping)) {
            if (IsInEarshot(*sound)) sound->ResetVolume();
        }
    }
    StartWaitingSounds();
    m_rebuildingVoices = false;
}

void CSoundMixer::StartWaitingSounds() {
    for (CSound* sound : std::vector(m_waiting)) {
        if (GetVoiceCount() >= m_maxVoices) break;
        if (!IsSoundWaiting(sound)) continue;
        if (IsInEarshot(*sound)) {
            sound->PlayWaiting();
        } else if (!sound->GetLooping()) {
            RemoveWaiting(sound);
        }
    }
}

// ---- Queue channels ----

// True when it is the sound's turn at once.
bool CSoundMixer::AddToQueue(CSound* sound) {
    std::list<CSound*>& queue = m_channels[sound->GetChannel()].GetQueue();
    // A loop without a voice asks again on every tick.
    if (sound->GetLooping() && Contains(queue, sound)) return queue.front() == sound;
    queue.push_back(sound);
    return queue.size() == 1;
}

void CSoundMixer::UpdateQueue() {
    if (m_advancingQueues) return;
    m_advancingQueues = true;
    for (CSoundChannel& channel : UsedChannels()) {
        std::list<CSound*>& queue = channel.GetQueue();
        if (channel.GetType() != CSoundChannel::TYPE_QUEUE || queue.empty()) continue;
        if (queue.front() && queue.front()->IsSoundPlaying()) continue;
        queue.pop_front();
        if (!queue.empty()) queue.front()->ExclusivePlay(false);
    }
    m_advancingQueues = false;
}
