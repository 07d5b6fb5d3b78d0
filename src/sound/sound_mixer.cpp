// The mixer's device, channels and listener.
#include "sound/sound_mixer.h"

#include "foundation/options.h"
#include "sound/mixer_hooks.h"
#include "sound/music_engine.h"
#include "sound/sound.h"
#include "sound/sound_stream.h"
#include "sound/voice.h"

#include <algorithm>

namespace {

constexpr float LISTENER_HEIGHT = -200;  // keeps a sound under the listener from jumping between the speakers

// The streaming voices that carry the music.
constexpr int MUSIC_BUFFERS = 4;
constexpr int MUSIC_BUFFER_SIZE = 32768;
constexpr int MUSIC_SAMPLE_RATE = 22050;

// Every music file is decoded.
bool DecodeEveryFile(CString&) { return true; }

void IgnoreMusicDebug(std::string_view) {}

}  // namespace

// ---- Set-up ----

CSoundMixer::CSoundMixer(SoundMixerHooks& hooks) : m_hooks(hooks) {
    for (size_t i = 0, root = 0; i < m_sqrtTable.size(); ++i) {
        while ((root + 1) * (root + 1) <= i) ++root;
        m_sqrtTable[i] = static_cast<uint8_t>(root);
    }
    CSound::m_pMixer = this;
}

CSoundMixer::~CSoundMixer() {
    CleanUp();
    CSound::m_pMixer = nullptr;
}

void CSoundMixer::Initialize(int maxVoices, int highestChannel) {
    m_maxVoices = std::max(maxVoices, 1);
    m_panRange = 1;
    m_activeArea = SOUND_AREA_NONE;
    InitializeChannels(highestChannel);

    if (TQGetPrivateProfileInt("Program Options", "Disable Sound", 0) != 0) return;
    if (!m_device) m_device = AudioDevice::Open();
    if (!m_device) return;

    m_initialized = true;
    const bool started = soundInit(MUSIC_BUFFERS, MUSIC_BUFFER_SIZE, MUSIC_SAMPLE_RATE) == SOUND_OK &&
                         musicInit(DecodeEveryFile) == MUSIC_OK;
    if (started) {
        musicSetDebugFunc(IgnoreMusicDebug);
        m_musicOn = true;
    }
    if (started || m_musicOn) m_hooks.OnMixerInitialize();
    m_device->ResetListener();
}

void CSoundMixer::InitializeChannels(int highestChannel) {
    m_channels.assign(static_cast<size_t>(std::max(highestChannel + 1, 0)), {});
}

void CSoundMixer::CleanUp() {
    m_initialized = false;
    m_channels.clear();
    if (m_musicOn) {
        musicClose();
        soundClose();
        m_musicOn = false;
        m_songCount = 0;
    }
    ReleaseAll();
    m_device.reset();
}

// ---- Channels ----

std::span<CSoundChannel> CSoundMixer::UsedChannels() {
    return std::span(m_channels).first(static_cast<size_t>(std::max(GetMaxChannels(), 0)));
}

void CSoundMixer::SetChannelType(int channel, uint32_t type) {
    if (channel == SOUND_CHANNEL_NARRATION || !HasChannel(channel)) return;
    m_channels[channel].SetType(type <= CSoundChannel::TYPE_CLEAR ? type : CSoundChannel::TYPE_PLAIN);
}

CSoundChannel::Type CSoundMixer::GetChannelType(int channel) const {
    return m_initialized && HasChannel(channel) ? m_channels[channel].GetType() : CSoundChannel::TYPE_PLAIN;
}

void CSoundMixer::SetChannelVolumeInit(int channel, int volume) {
    if (HasChannel(channel)) m_channels[channel].SetVolumeInit(volume);
}

void CSoundMixer::SetChannelVolume(int channel, int volume) {
    if (!HasChannel(channel)) return;
    m_channels[channel].SetVolume(std::clamp(volume, 0, CSoundChannel::FULL_VOLUME));
    for (CSound* sound : SoundsOnVoices()) {
        if (sound->GetChannel() == channel) sound->ResetVolume();
    }
}

int CSoundMixer::GetChannelVolume(int channel, bool isDucker) {
    return HasChannel(channel) ? m_channels[channel].GetVolume(isDucker) : 0;
}

void CSoundMixer::ClearChannel(int channel) {
    RemoveVoices([&](const CVoice& voice) { return voice.GetChannel() == channel; });
}

int CSoundMixer::NumOnChannel(int channel) const {
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [&](const auto& voice) {
        return voice->GetSound() && voice->GetChannel() == channel && voice->IsSoundPlaying();
    }));
}

void CSoundMixer::UpdateSoundChannels() {
    for (CSoundChannel& channel : UsedChannels()) channel.RecoverFromDucking();
}

void CSoundMixer::DuckAllSounds(bool duck) {
    const bool wasDucked = m_duckingCount > 0;
    m_duckingCount = std::max(m_duckingCount + (duck ? 1 : -1), 0);
    if (wasDucked == (m_duckingCount > 0)) return;

    for (CSoundChannel& channel : UsedChannels()) channel.SetDucked(duck);
    UpdateSoundPositions();
}

// ---- Listener and area ----

void CSoundMixer::SetListenPosition(int x, int y, int z) {
    m_listener = {x, y};
    m_listenerZ = z;
    if (m_device) m_device->SetListenerPosition(static_cast<float>(x), static_cast<float>(y), LISTENER_HEIGHT);
    UpdateSoundPositions();
}

void CSoundMixer::GetListenPosition(CPoint& position, int& z) const {
    position = m_listener;
    z = m_listenerZ;
}

void CSoundMixer::SetActiveArea(SoundAreaId area) {
    m_activeArea = area;
    UpdateSoundList();
}

void CSoundMixer::SetGlobalVolume(int volume) {
    m_globalVolume = volume;
    if (m_device) m_device->SetListenerGain(static_cast<float>(volume) / CSoundChannel::FULL_VOLUME);
}

// ---- Refreshing volumes ----

CSoundMixer::RefreshDelay::RefreshDelay(CSoundMixer& mixer) : m_mixer(mixer), m_outermost(!mixer.m_refreshHeld) {
    m_mixer.m_refreshHeld = true;
}

CSoundMixer::RefreshDelay::~RefreshDelay() {
    if (!m_outermost) return;
    // A refresh can start a loop that ducks the sounds already refreshed, which calls for one more.
    constexpr int MOST_PASSES = 2;
    for (int pass = 0; pass < MOST_PASSES && m_mixer.m_refreshWanted; ++pass) {
        m_mixer.m_refreshWanted = false;
        m_mixer.RefreshVolumes();
    }
    m_mixer.m_refreshHeld = false;
}

void CSoundMixer::UpdateSoundPositions() {
    const RefreshDelay delay(*this);
    m_refreshWanted = true;
}

void CSoundMixer::RefreshVolumes() {
    for (CSound* sound : std::vector(m_looping)) sound->ResetVolume();
    for (CSound* sound : SoundsOnVoices()) {
        if (!sound->GetLooping() && sound->IsSoundPlaying()) sound->ResetVolume();
    }
}
