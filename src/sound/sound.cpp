#include "sound/sound.h"

#include "foundation/random.h"
#include "sound/mixer_hooks.h"
#include "sound/sound_extension.h"
#include "sound/sound_mixer.h"
#include "sound/voice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int FULL_VOLUME = CSoundChannel::FULL_VOLUME;
constexpr int LEAST_DEFAULT_RANGE = 768;
constexpr int64_t FARTHEST_RANGE = 1 << 24;  // beyond any area, and small enough to square
constexpr int PRIORITIES_PER_CHANNEL = 100;

bool MixerIsUp() { return CSound::m_pMixer && CSound::m_pMixer->GetMixerInitialized(); }

int DefaultRange() {
    return std::max(LEAST_DEFAULT_RANGE, CSound::m_pMixer ? CSound::m_pMixer->GetHooks().GetScreenHeight() : 0);
}

int LastChannel() {
    return CSound::m_pMixer ? CSound::m_pMixer->GetHooks().GetNumberSoundChannels() - 1 : SOUND_CHANNEL_ARMOR;
}

bool IsQueueChannel(int channel) { return CSound::m_pMixer->GetChannelType(channel) == CSoundChannel::TYPE_QUEUE; }

float ToGain(double percent) { return static_cast<float>(percent / FULL_VOLUME); }

}  // namespace

// ---- Life ----

CSound::CSound() { m_settings.range = DefaultRange(); }

CSound::CSound(const CResRef& name, int range, int channel, bool looping, int32_t priority)
    : m_settings{
          .channel = channel, .priority = priority, .range = range > 0 ? range : DefaultRange(), .looping = looping} {
    SetResRef(name);
}

CSound::CSound(const CSound& other) : m_settings(other.m_settings) { SetResRef(other.GetResRef()); }

CSound& CSound::operator=(const CSound& other) {
    if (this == &other) return *this;
    LeaveMixer();
    SetResRef(other.GetResRef());
    m_settings = other.m_settings;
    m_placement = {};
    m_created = m_ducksOthers = m_never3D = false;
    return *this;
}

CSound::~CSound() { LeaveMixer(); }

void CSound::LeaveMixer() {
    if (!m_pMixer) return;
    m_pMixer->ForgetSound(this);
    if (!m_voice) return;
    if (m_settings.fireForget) {
        m_pMixer->TransferBuffer(this);
    } else {
        ReleaseSound();
        m_pMixer->UpdateSoundList();
    }
}

// ---- The wave ----

uint32_t CSound::GetPlayTime() const {
    const CResWave* wave = m_wave.DemandRes();
    if (!wave) return 0;
    constexpr uint32_t MS_PER_SECOND = 1000;
    constexpr uint32_t LARGEST_EXACT_SIZE = 4294966;  // longer sounds are timed in whole seconds
    const uint32_t size = wave->GetWaveSize();
    const uint32_t rate = wave->GetWaveFormatPtr()->BytesPerSecond();
    return size > LARGEST_EXACT_SIZE ? size / rate * MS_PER_SECOND : size * MS_PER_SECOND / rate;
}

void CSound::ApplyExtension() {
    const SoundExtension extension = CSoundExtensionFile(GetResRef()).GetExtension();
    if (extension.flags & SoundExtension::USE_RANGE) SetRange(extension.range);
    if (extension.flags & SoundExtension::USE_PITCH_VARIANCE) SetPitchVariance(extension.pitchVariance);
    if (extension.flags & SoundExtension::USE_VOLUME_VARIANCE) SetVolumeVariance(extension.volumeVariance);
    m_ducksOthers = extension.flags & SoundExtension::DUCK_OTHERS;
    m_never3D = extension.flags & SoundExtension::NEVER_3D;
}

// ---- Playing ----

bool CSound::Play(bool restart) {
    if (!MixerIsUp() || (GetArea() != SOUND_AREA_NONE && GetArea() != m_pMixer->GetActiveArea())) return false;

    m_placement.positional = false;
    ApplyExtension();
    if (GetChannel() == SOUND_CHANNEL_INTERFACE && m_pMixer->GetHooks().CutsceneModeActive()) m_ducksOthers = true;
    if (GetLooping()) m_pMixer->AddToLoopingList(this);
    return PlayByChannelRule(restart);
}

bool CSound::Play(int x, int y, int z, bool restart) {
    if (!MixerIsUp() || GetArea() == SOUND_AREA_NONE || GetArea() != m_pMixer->GetActiveArea()) return false;

    ApplyExtension();
    m_placement = {.positional = true, .x = x, .y = y, .z = z};
    if (GetLooping()) m_pMixer->AddToLoopingList(this);

    const std::optional<int> rangeVolume = RangeVolumeAtListener();
    m_placement.rangeVolume = rangeVolume.value_or(0);
    return !rangeVolume || PlayByChannelRule(restart);
}

bool CSound::PlayWaiting() {
    return m_placement.positional ? Play(m_placement.x, m_placement.y, m_placement.z) : Play();
}

bool CSound::PlayByChannelRule(bool restart) {
    switch (m_pMixer->GetChannelType(GetChannel())) {
        case CSoundChannel::TYPE_PLAIN: break;
        case CSoundChannel::TYPE_SKIP:
            if (m_pMixer->IsChannelUsed(GetChannel())) return true;
            break;
        case CSoundChannel::TYPE_CLEAR: m_pMixer->ClearChannel(GetChannel()); break;
        case CSoundChannel::TYPE_QUEUE:
            if (!restart && !m_pMixer->AddToQueue(this)) {
                m_pMixer->UpdateQueue();
                return true;
            }
            break;
    }
    return ExclusivePlay(restart);
}

bool CSound::ExclusivePlay(bool restart) {
    if (!MixerIsUp() || !GetRes()) return false;

    CalcVariableVolume();
    CalcVariableFrequency();
    if (GetVolume() <= 0 || m_pMixer->GetChannelVolume(GetChannel(), false) <= 0) return true;

    // Restarting loops from here on could start this very sound, or take the voice that it has just been granted.
    const CSoundMixer::RefreshDelay delay(*m_pMixer);

    if (m_voice && m_voice->GetWave() != GetResRef() && (restart || !m_voice->IsSoundPlaying())) ReleaseSound();
    const bool isOnVoice = m_pMixer->SoundInList(this);
    if (!isOnVoice && !AcquireVoice()) return false;

    if (m_voice) {  // otherwise a nearer ambient sound of the same name speaks for this one
        AudioSource& source = m_voice->GetSource();
        source.SetGain(ToGain(std::trunc(GainPercent(isOnVoice || !m_voice->IsThreeDimensional()))));
        PlaceSource();
        if (m_voice->IsSoundPlaying() && !restart) return true;
        source.SetLooping(GetLooping());
        source.Play();
        m_voice->SetDuckedOthers(m_ducksOthers);
    }
    m_pMixer->RemoveWaiting(this);
    return true;
}

bool CSound::AcquireVoice() {
    const CResWave* wave = m_wave.DemandRes();
    if (wave && !m_pMixer->UpdateSoundList(GetPriority())) return false;
    std::unique_ptr<CVoice> voice = CreateBuffer();
    if (!wave || !CopyData(*wave, *voice)) {
        Stop();  // or a loop would try its damaged wave again on every tick
        return false;
    }

    m_settings.frequency = wave->GetWaveFormatPtr()->nSamplesPerSec;
    m_created = true;
    m_pMixer->AddSound(this, std::move(voice));
    return true;
}

// A source placed in the world, where OpenAL pans and attenuates it, or one that stays at the listener.
std::unique_ptr<CVoice> CSound::CreateBuffer() const {
    SoundMixerHooks& hooks = m_pMixer->GetHooks();
    const bool threeDimensional =
        m_placement.positional && !m_never3D && hooks.GetEAXActive() && hooks.Is3DSound(GetChannel());
    return std::make_unique<CVoice>(GetResRef(), threeDimensional);
}

// Decodes the whole wave into the voice's buffer.
bool CSound::CopyData(const CResWave& wave, CVoice& voice) const {
    Bytes samples(wave.GetWaveSize());
    return wave.CopyWaveData(samples) && voice.GetSource().Queue(samples, *wave.GetWaveFormatPtr());
}

bool CSound::Stop() {
    if (m_pMixer) m_pMixer->RemoveFromLoopingList(this);
    return ExclusiveStop();
}

bool CSound::ExclusiveStop() {
    if (!MixerIsUp()) return false;
    m_pMixer->RemoveWaiting(this);
    if (!m_voice) return false;
    StopSource(m_voice->GetSource());
    m_pMixer->UpdateSoundList();
    return true;
}

void CSound::ReleaseSound() {
    if (m_voice) m_pMixer->RemoveVoice(m_voice);
}

bool CSound::IsSoundPlaying(bool keepDucking) {
    if (!m_voice) return false;
    if (m_voice->IsSoundPlaying()) return true;
    if (!keepDucking) m_voice->SetDuckedOthers(false);
    return false;
}

bool CSound::SoundDuckedOthers() const { return m_voice && m_voice->GetDuckedOthers(); }

AudioSource::State CSound::GetSoundStatus() const {
    return m_voice ? m_voice->GetSource().GetState() : AudioSource::State::None;
}

bool CSound::IsSourcePlaying(const AudioSource& source) {
    return source.GetState() == AudioSource::State::Initial || source.GetState() == AudioSource::State::Playing;
}

// ---- Volume ----

// The change stays, so a sound that is played over and over drifts.
void CSound::CalcVariableVolume() {
    const int64_t variance = m_settings.volumeVariance;
    if (variance < 1) return;
    const int64_t change = ((Rand() * 2 * variance) >> 15) - variance;
    m_settings.volume = static_cast<int>(std::clamp<int64_t>(m_settings.volume + change, 1, FULL_VOLUME));
}

// The pitch never changes, but the draw is part of the game's sequence of chance.
void CSound::CalcVariableFrequency() {
    if (m_settings.pitchVariance >= 1) Rand();
}

// Full volume out to half the range, then falling with the square of the distance. Nothing when out of earshot.
std::optional<int> CSound::RangeVolumeAtListener() const {
    const CPoint listener = m_pMixer->GetCoordinates();
    const int64_t range = std::min<int64_t>(GetRange(), FARTHEST_RANGE);
    const int64_t dx = int64_t{m_placement.x} - listener.x;
    const int64_t dy = int64_t{m_placement.y} - listener.y;
    if (listener.x < 0 || std::abs(dx) > range || std::abs(dy) > range) return std::nullopt;

    const int64_t distanceSquared = dx * dx + dy * dy;
    const int64_t inner = range * range / 4;
    const int64_t outer = std::max(range * range, inner + 1);
    if (distanceSquared >= outer) return std::nullopt;
    if (distanceSquared <= inner) return FULL_VOLUME;
    return static_cast<int>((outer - distanceSquared) * FULL_VOLUME / (outer - inner));
}

int CSound::GetChannelVolume() const { return m_pMixer->GetChannelVolume(GetChannel(), m_ducksOthers); }

double CSound::GainPercent(bool withRange) const {
    const int rangeVolume = withRange && m_placement.positional ? m_placement.rangeVolume : FULL_VOLUME;
    return static_cast<double>(GetVolume()) * GetChannelVolume() * rangeVolume / (FULL_VOLUME * FULL_VOLUME);
}

bool CSound::IsAudible() const { return GetVolume() > 0 && GetChannelVolume() > 0; }

// A playing sound that has been turned down to nothing stops; a loop that has been turned up again comes back.
void CSound::StopOrRestart() {
    if (m_voice) {
        ExclusiveStop();
    } else if (GetLooping() && IsAudible()) {
        PlayWaiting();
    }
}

bool CSound::SetVolume(int volume) {
    if (!MixerIsUp()) return false;
    m_settings.volume = volume;
    if (m_voice && IsAudible()) {
        m_voice->GetSource().SetGain(ToGain(std::trunc(GainPercent(true))));
    } else {
        StopOrRestart();
    }
    return true;
}

bool CSound::ResetVolume() {
    if (!MixerIsUp()) return false;
    if (!m_voice || !IsAudible()) {
        StopOrRestart();
        return true;
    }

    const bool attenuate = m_placement.positional && !m_voice->IsThreeDimensional();
    if (attenuate) {
        if (GetArea() == SOUND_AREA_NONE) return false;
        if (m_pMixer->GetCoordinates().x < 0) return ExclusiveStop();

        const std::optional<int> rangeVolume = RangeVolumeAtListener();
        if (!rangeVolume && m_placement.rangeVolume == 0) return true;
        m_placement.rangeVolume = rangeVolume.value_or(0);
        if (!rangeVolume) return ExclusiveStop();
    }
    m_voice->GetSource().SetGain(ToGain(GainPercent(attenuate)));
    return true;
}

// ---- Position ----

void CSound::PlaceSource() {
    if (!m_placement.positional || !m_voice->IsThreeDimensional()) return;
    m_voice->GetSource().Place(static_cast<float>(m_placement.x), static_cast<float>(m_placement.y),
                               static_cast<float>(m_placement.z));
}

void CSound::SetCoordinates(int x, int y, int z) {
    if (!m_created || !MixerIsUp()) return;
    m_placement.x = x;
    m_placement.y = y;
    m_placement.z = z;
    if (!m_placement.positional || !m_voice || !m_voice->IsThreeDimensional()) {
        m_pMixer->UpdateSoundPositions();
    } else if (IsSoundPlaying()) {
        PlaceSource();
    }
}

// ---- Settings ----

bool CSound::SetChannel(int channel, SoundAreaId area) {
    m_settings.area = area;
    if (!MixerIsUp()) return false;

    if (channel < 0 || channel >= m_pMixer->GetMaxChannels()) channel = LastChannel();
    const bool refused = GetFireForget() && IsQueueChannel(channel);
    m_settings.channel = refused ? LastChannel() : channel;
    SetPriority(0);
    return !refused;
}

void CSound::SetPriority(uint8_t priority) {
    m_settings.priority =
        std::min<int>(priority, PRIORITIES_PER_CHANNEL - 1) + PRIORITIES_PER_CHANNEL * (LastChannel() - GetChannel());
}

bool CSound::SetLoopingFlag(bool looping) {
    if (GetFireForget()) return false;
    m_settings.looping = looping;
    return true;
}

bool CSound::SetFireForget(bool fireForget) {
    if (!MixerIsUp() || (fireForget && (GetLooping() || IsQueueChannel(GetChannel())))) return false;
    m_settings.fireForget = fireForget;
    return true;
}

void CSound::SetRange(int range) { m_settings.range = std::max(range, 1); }
