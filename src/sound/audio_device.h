// The OpenAL device and its sources. Only the matching .cpp file talks to OpenAL.
#pragma once

#include "foundation/bytes.h"
#include "sound/pcm_format.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <span>

class AudioDevice {
public:
    // An open ALCdevice and the attributes to create its context with.
    struct Opened {
        void* device = nullptr;
        const int* attributes = nullptr;
    };
    // Sends the sound somewhere other than the default device, from the next Open on. Null undoes it.
    static void SetOpener(Opened (*opener)());

    // Null when the machine has no sound. One device may be open at a time.
    static std::unique_ptr<AudioDevice> Open();
    static bool IsOpen();
    // Devices opened and not yet closed.
    static int CountOpen();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    void ResetListener();
    void SetListenerPosition(float x, float y, float z);
    void SetListenerGain(float gain);

private:
    AudioDevice() = default;

    void* m_device = nullptr;
    void* m_context = nullptr;
};

// A source and the buffers queued on it: one that holds a whole sound, or a stream of them. It is safe to use, and
// silent, when made without a device or kept after its device has closed.
class AudioSource {
public:
    enum class State { None, Initial, Playing, Paused, Stopped };

    // The source starts out at the listener, and moves with it.
    AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource();

    bool IsValid() const;

    // Appends samples. All that are queued at one time must have the same format.
    bool Queue(ByteSpan samples, const PcmFormat& format);
    // For streams, once a frame: frees the buffers that have been played, and appends through Queue after it.
    void ReclaimPlayed();
    // Stops, and frees every buffer.
    void Clear();
    size_t GetQueuedCount() const { return m_queued.size(); }
    // Bytes heard since the last Clear.
    int64_t GetPlayedBytes() const;

    // Starts a playing source over; resumes a paused one.
    void Play();
    // Starts a stream that has not begun yet or has run dry, provided that it has something to play.
    void KeepPlaying();
    void Pause();
    void Stop();
    State GetState() const;

    void SetGain(float gain);
    float GetGain() const;
    // Moves the playback within the queued buffers.
    void SetByteOffset(int offset);
    void SetLooping(bool looping);
    // Fixes the source in the world, where OpenAL pans and attenuates it.
    void Place(float x, float y, float z);

private:
    struct Buffer {
        uint32_t name = 0;
        size_t size = 0;
    };

    int GetInteger(int parameter) const;

    uint32_t m_name = 0;
    uint32_t m_deviceSerial = 0;
    std::deque<Buffer> m_queued;
    int64_t m_reclaimedBytes = 0;
};
