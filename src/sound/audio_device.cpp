#include "sound/audio_device.h"

#include "foundation/log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace {

constexpr float REFERENCE_DISTANCE = 128;  // area pixels

AudioDevice::Opened (*g_opener)() = nullptr;

// OpenAL hands out the same names again on a new device, so a source remembers which one it was made on.
uint32_t g_devicesOpened = 0;
uint32_t g_openSerial = 0;  // 0 while none is open
int g_openCount = 0;

ALenum BufferFormat(const PcmFormat& format) {
    if (format.wBitsPerSample == 8) return format.nChannels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
    return format.nChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

}  // namespace

// ---- AudioDevice ----

void AudioDevice::SetOpener(Opened (*opener)()) { g_opener = opener; }

bool AudioDevice::IsOpen() { return g_openSerial != 0; }

int AudioDevice::CountOpen() { return g_openCount; }

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    const Opened opened = g_opener ? g_opener() : Opened{alcOpenDevice(nullptr)};
    auto* device = static_cast<ALCdevice*>(opened.device);
    ALCcontext* context = device ? alcCreateContext(device, opened.attributes) : nullptr;
    if (!context) {
        if (device) alcCloseDevice(device);
        Log("No sound device; running without sound");
        return nullptr;
    }
    alcMakeContextCurrent(context);
    g_openSerial = ++g_devicesOpened;
    ++g_openCount;

    std::unique_ptr<AudioDevice> result(new AudioDevice);
    result->m_device = device;
    result->m_context = context;
    return result;
}

AudioDevice::~AudioDevice() {
    g_openSerial = 0;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_context));
    if (alcCloseDevice(static_cast<ALCdevice*>(m_device))) {
        --g_openCount;
    } else {
        Log("The sound device would not close");
    }
}

void AudioDevice::ResetListener() {
    constexpr ALfloat FACING_AND_UP[] = {0, 0, -1, 0, 1, 0};
    alListener3f(AL_POSITION, 0, 0, 0);
    alListener3f(AL_VELOCITY, 0, 0, 0);
    alListenerfv(AL_ORIENTATION, FACING_AND_UP);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

void AudioDevice::SetListenerPosition(float x, float y, float z) { alListener3f(AL_POSITION, x, y, z); }

void AudioDevice::SetListenerGain(float gain) { alListenerf(AL_GAIN, std::max(gain, 0.0f)); }

// ---- AudioSource ----

AudioSource::AudioSource() {
    if (!AudioDevice::IsOpen()) return;
    alGetError();
    alGenSources(1, &m_name);
    if (alGetError() != AL_NO_ERROR) return;
    m_deviceSerial = g_openSerial;
    alSourcei(m_name, AL_SOURCE_RELATIVE, AL_TRUE);
}

AudioSource::~AudioSource() {
    if (!IsValid()) return;
    Clear();
    alDeleteSources(1, &m_name);
}

bool AudioSource::IsValid() const { return m_deviceSerial != 0 && m_deviceSerial == g_openSerial; }

int AudioSource::GetInteger(int parameter) const {
    ALint value = 0;
    if (IsValid()) alGetSourcei(m_name, parameter, &value);
    return value;
}

bool AudioSource::Queue(ByteSpan samples, const PcmFormat& format) {
    if (!IsValid() || !format.IsPlayable()) return false;
    Buffer buffer{.size = samples.size() - samples.size() % format.BytesPerFrame()};
    if (buffer.size == 0) return false;

    alGetError();
    alGenBuffers(1, &buffer.name);
    alBufferData(buffer.name, BufferFormat(format), samples.data(), static_cast<ALsizei>(buffer.size),
                 static_cast<ALsizei>(format.nSamplesPerSec));
    if (alGetError() == AL_NO_ERROR) {
        alSourceQueueBuffers(m_name, 1, &buffer.name);
        if (alGetError() == AL_NO_ERROR) {
            m_queued.push_back(buffer);
            return true;
        }
    }
    alDeleteBuffers(1, &buffer.name);
    return false;
}

void AudioSource::ReclaimPlayed() {
    if (!IsValid()) {
        m_queued.clear();
        return;
    }
    const bool ranDry = GetState() == State::Stopped;
    for (int count = GetInteger(AL_BUFFERS_PROCESSED); count > 0 && !m_queued.empty(); --count) {
        ALuint name = 0;
        alSourceUnqueueBuffers(m_name, 1, &name);
        alDeleteBuffers(1, &name);
        m_reclaimedBytes += static_cast<int64_t>(m_queued.front().size);
        m_queued.pop_front();
    }
    // A stopped source counts even newly queued buffers as played; one in its initial state does not.
    if (ranDry) alSourceRewind(m_name);
}

void AudioSource::Clear() {
    if (IsValid()) {
        alSourceRewind(m_name);
        alSourcei(m_name, AL_BUFFER, AL_NONE);
        for (const Buffer& buffer : m_queued) alDeleteBuffers(1, &buffer.name);
    }
    m_queued.clear();
    m_reclaimedBytes = 0;
}

int64_t AudioSource::GetPlayedBytes() const {
    const int offset = GetInteger(AL_BYTE_OFFSET);
    if (GetState() != State::Stopped) return m_reclaimedBytes + offset;

    int64_t played = m_reclaimedBytes;
    for (const Buffer& buffer : m_queued) played += static_cast<int64_t>(buffer.size);
    return played;
}

void AudioSource::Play() {
    if (IsValid()) alSourcePlay(m_name);
}

void AudioSource::KeepPlaying() {
    if (!m_queued.empty() && GetState() == State::Initial) Play();
}

void AudioSource::Pause() {
    if (IsValid()) alSourcePause(m_name);
}

void AudioSource::Stop() {
    if (IsValid()) alSourceStop(m_name);
}

AudioSource::State AudioSource::GetState() const {
    switch (GetInteger(AL_SOURCE_STATE)) {
        case AL_INITIAL: return State::Initial;
        case AL_PLAYING: return State::Playing;
        case AL_PAUSED: return State::Paused;
        case AL_STOPPED: return State::Stopped;
        default: return State::None;
    }
}

void AudioSource::SetGain(float gain) {
    if (IsValid()) alSourcef(m_name, AL_GAIN, std::max(gain, 0.0f));
}

float AudioSource::GetGain() const {
    ALfloat gain = 0;
    if (IsValid()) alGetSourcef(m_name, AL_GAIN, &gain);
    return gain;
}

void AudioSource::SetByteOffset(int offset) {
    if (IsValid()) alSourcei(m_name, AL_BYTE_OFFSET, offset);
}

void AudioSource::SetLooping(bool looping) {
    if (IsValid()) alSourcei(m_name, AL_LOOPING, looping);
}

void AudioSource::Place(float x, float y, float z) {
    if (!IsValid()) return;
    alSourcei(m_name, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(m_name, AL_POSITION, x, y, z);
    alSourcef(m_name, AL_REFERENCE_DISTANCE, REFERENCE_DISTANCE);
}
