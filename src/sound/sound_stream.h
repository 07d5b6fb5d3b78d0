// A voice for sounds too long to hold in memory. It keeps a few buffers queued, and fades its volume over time.
// No thread is involved: buffers are refilled in soundUpdate, and fades advance in fadeSounds.
#pragma once

#include "sound/audio_device.h"

#include <optional>

class SoundStream {
public:
    static constexpr int MAX_VOLUME = 32767;
    static constexpr size_t BUFFER_COUNT = 4;
    static constexpr size_t BUFFER_SIZE = 32768;  // 0.37 s of stereo at 22,050 Hz

    enum class Result { Ok = 0, NotPlaying = 27, AlreadyPaused = 28, NotPaused = 29, Refused = 32 };

    // What one read gave.
    struct Chunk {
        size_t size = 0;
        PcmFormat format;
        bool last = false;
    };

    class Client {
    public:
        virtual Chunk ReadStream(std::span<uint8_t> buffer) = 0;
        virtual void SeekStream(int64_t position) = 0;
        // The client may destroy the stream in either of these.
        virtual void OnStreamFinished() = 0;
        virtual void OnFadeEnded() = 0;

    protected:
        ~Client() = default;
    };

    enum class AfterFade {
        Stop,   // when the fade was to silence
        Pause,  // likewise; the volume goes back to where it began, ready to resume
        Continue,
    };

    explicit SoundStream(Client& client);
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;
    ~SoundStream();

    // Positions are in bytes, and are rounded down to a whole buffer.
    static int64_t RoundPosition(int64_t position);
    void SetPosition(int64_t position);
    void PlayFromPosition(int64_t position);
    // Bytes heard since the last positioning.
    int64_t GetPlayedBytes() const { return m_source.GetPlayedBytes(); }

    Result Stop();
    Result Pause();
    Result Unpause();
    // Refills the buffers that have been played.
    void Continue();

    void SetVolume(int volume);
    int GetVolume() const { return m_volume; }
    // Starts the stream from its top if it is not playing.
    void Fade(int milliseconds, int target, AfterFade after);
    void AdvanceFade();
    // Leaves the volume where it is.
    void ClearFade() { m_fade.reset(); }

    bool IsPlaying() const { return m_playing; }  // also while paused
    bool IsPaused() const { return m_paused; }
    bool IsFading() const { return m_fade.has_value(); }

private:
    struct FadeState {
        uint32_t endTime = 0;
        int duration = 1;
        int startVolume = 0;
        int target = 0;
        AfterFade after = AfterFade::Continue;
    };

    void Refill(size_t bytesPerBuffer);
    void FinishFade();

    Client& m_client;
    AudioSource m_source;
    Bytes m_unqueued;  // read, and waiting for the buffers of another format to play out
    PcmFormat m_unqueuedFormat;
    PcmFormat m_queuedFormat;
    bool m_endOfData = false;
    bool m_playing = false;
    bool m_paused = false;
    int m_volume = MAX_VOLUME;
    std::optional<FadeState> m_fade;
};

// ---- Over every stream ----

void soundUpdate();
void fadeSounds();
SoundStream::Result soundSetMasterVolume(int volume);
void soundPauseAll();
void soundUnpauseAll();
void soundPauseFadeAll(int milliseconds, int target);
void soundClearFades();
bool soundIsFading();
int numSoundsPlaying();
