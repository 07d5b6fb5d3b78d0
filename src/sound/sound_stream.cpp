#include "sound/sound_stream.h"

#include "foundation/clock.h"
#include "sound/music_debug.h"

#include <algorithm>

namespace {

std::vector<SoundStream*> g_streams;
int g_masterVolume = SoundStream::MAX_VOLUME;

// The action may destroy streams and make new ones.
void ForEachStream(const auto& action) {
    for (SoundStream* stream : std::vector(g_streams)) {
        if (std::find(g_streams.begin(), g_streams.end(), stream) != g_streams.end()) action(*stream);
    }
}

}  // namespace

SoundStream::SoundStream(Client& client) : m_client(client) { g_streams.push_back(this); }

SoundStream::~SoundStream() { std::erase(g_streams, this); }

// ---- Streaming ----

int64_t SoundStream::RoundPosition(int64_t position) {
    return std::max<int64_t>(position, 0) / int64_t{BUFFER_SIZE} * int64_t{BUFFER_SIZE};
}

void SoundStream::SetPosition(int64_t position) {
    musicDebug("Set Position %d\n", static_cast<int>(position));
    m_source.Clear();
    m_unqueued.clear();
    m_endOfData = false;
    m_client.SeekStream(RoundPosition(position));
    // Music often starts just before something slow, so the first buffers are larger.
    Refill(BUFFER_SIZE * BUFFER_COUNT);
}

void SoundStream::PlayFromPosition(int64_t position) {
    SetPosition(position);
    SetVolume(m_volume);
    m_source.KeepPlaying();
    m_playing = true;
    m_paused = false;
}

void SoundStream::Refill(size_t bytesPerBuffer) {
    for (size_t slot = m_source.GetQueuedCount(); slot < BUFFER_COUNT; ++slot) {
        if (m_unqueued.empty()) {
            if (m_endOfData) return;
            m_unqueued.resize(bytesPerBuffer);
            const Chunk chunk = m_client.ReadStream(m_unqueued);
            m_unqueued.resize(chunk.size);
            m_unqueuedFormat = chunk.format;
            m_endOfData = chunk.last;
        }
        if (m_unqueuedFormat != m_queuedFormat && m_source.GetQueuedCount() > 0) return;
        m_queuedFormat = m_unqueuedFormat;
        m_source.Queue(m_unqueued, m_queuedFormat);
        m_unqueued.clear();
    }
}

void SoundStream::Continue() {
    if (!m_playing || m_paused) return;
    m_source.ReclaimPlayed();
    Refill(BUFFER_SIZE);
    m_source.KeepPlaying();
    if (m_endOfData && m_source.GetQueuedCount() == 0) {
        Stop();
        m_client.OnStreamFinished();
    }
}

SoundStream::Result SoundStream::Stop() {
    if (!m_playing) return Result::NotPlaying;
    m_source.Stop();
    m_playing = m_paused = false;
    return Result::Ok;
}

SoundStream::Result SoundStream::Pause() {
    if (!m_playing) return Result::NotPlaying;
    if (m_paused) return Result::AlreadyPaused;
    m_source.Pause();
    m_paused = true;
    return Result::Ok;
}

SoundStream::Result SoundStream::Unpause() {
    if (!m_paused) return Result::NotPaused;
    // A source that ran dry before the pause would play its old buffers again; the next refill restarts that one.
    if (m_source.GetState() == AudioSource::State::Paused) m_source.Play();
    m_paused = false;
    return Result::Ok;
}

// ---- Volume ----

void SoundStream::SetVolume(int volume) {
    m_volume = volume;
    const int64_t level = std::min<int64_t>(int64_t{volume} * g_masterVolume / MAX_VOLUME, MAX_VOLUME);
    m_source.SetGain(static_cast<float>(level) / MAX_VOLUME);
}

void SoundStream::Fade(int milliseconds, int target, AfterFade after) {
    const int duration = std::max(milliseconds, 1);
    m_fade = FadeState{ClockMilliseconds() + static_cast<uint32_t>(duration), duration, m_volume, target, after};
    if (!m_playing) PlayFromPosition(0);
}

void SoundStream::AdvanceFade() {
    if (!m_fade) return;
    const int64_t timeLeft = static_cast<int32_t>(m_fade->endTime - ClockMilliseconds());
    if (timeLeft > 0) {
        SetVolume(m_fade->target +
                  static_cast<int>((m_fade->startVolume - m_fade->target) * timeLeft / m_fade->duration));
    } else {
        FinishFade();
    }
}

void SoundStream::FinishFade() {
    const FadeState fade = *m_fade;
    m_fade.reset();
    SetVolume(fade.target);
    if (fade.target == 0 && fade.after == AfterFade::Stop) Stop();
    if (fade.target == 0 && fade.after == AfterFade::Pause) {
        Pause();
        SetVolume(fade.startVolume);
    }
    m_client.OnFadeEnded();
}

// ---- Over every stream ----

void soundUpdate() {
    ForEachStream([](SoundStream& stream) { stream.Continue(); });
}

void fadeSounds() {
    ForEachStream([](SoundStream& stream) { stream.AdvanceFade(); });
}

SoundStream::Result soundSetMasterVolume(int volume) {
    if (volume < 0 || volume > SoundStream::MAX_VOLUME) return SoundStream::Result::Refused;
    g_masterVolume = volume;
    for (SoundStream* stream : g_streams) stream->SetVolume(stream->GetVolume());
    return SoundStream::Result::Ok;
}

void soundPauseAll() {
    for (SoundStream* stream : g_streams) stream->Pause();
}

void soundUnpauseAll() {
    for (SoundStream* stream : g_streams) stream->Unpause();
}

void soundPauseFadeAll(int milliseconds, int target) {
    for (SoundStream* stream : g_streams) stream->Fade(milliseconds, target, SoundStream::AfterFade::Pause);
}

void soundClearFades() {
    for (SoundStream* stream : g_streams) stream->ClearFade();
}

bool soundIsFading() {
    return std::any_of(g_streams.begin(), g_streams.end(),
                       [](const SoundStream* stream) { return stream->IsFading(); });
}

int numSoundsPlaying() {
    return static_cast<int>(std::count_if(g_streams.begin(), g_streams.end(),
                                          [](const SoundStream* stream) { return stream->IsPlaying(); }));
}
