#include "sound/sound_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <new>
#include <optional>
#include <vector>

#include "foundation/clock.h"
#include "sound/audio_device.h"
#include "sound/music_debug.h"
#include "sound/music_engine.h"

struct SoundVoice {
    struct Fade {
        enum Mode { Stop, Pause, Continue };

        uint32_t endTime = 0;
        int target = 0;
        int startVolume = 0;
        int duration = 1;
        Mode mode = Stop;
    };

    SoundFileIO io;
    // Which voice this is, of all that were made: a deleted voice's block may be handed to the next one made.
    uint64_t serial = 0;
    int file = -1;
    uint8_t* readBuffer = nullptr;
    std::optional<AudioSource> source;
    int filled = 0;
    uint32_t status = 0;
    uint32_t state = 0;
    uint32_t type = 0;
    int volume = SOUND_MAX_VOLUME;
    int minReadBuffers = 1;
    int fileSize = 0;
    int position = 0;
    int readLimit = 0;
    int bufferCount = 0;
    int bufferSize = 0;
    int userData = 0;
    PcmFormat format{2, 22050};  // of the data queued last
    SoundEventFunc callback = nullptr;
    void* callbackData = nullptr;
    SoundDeleteFunc deleteCallback = nullptr;
    int deleteData = 0;
    std::optional<Fade> fade;
    // Read, and waiting their turn: buffers of another format wait for those queued to play out, since one source
    // plays one format at a time.
    struct Piece {
        std::vector<uint8_t> bytes;
        PcmFormat format;
    };
    std::deque<Piece> held;
};

namespace {

constexpr const char* ERROR_TEXTS[] = {
    "sound: No error",
    "sound: SOS driver not loaded",
    "sound: SOS invalid pointer",
    "sound: SOS detect initialized",
    "sound: SOS fail on file open",
    "sound: SOS memory fail",
    "sound: SOS invalid driver ID",
    "sound: SOS no driver found",
    "sound: SOS detection failure",
    "sound: SOS driver loaded",
    "sound: SOS invalid handle",
    "sound: SOS no handles",
    "sound: SOS paused",
    "sound: SOS not paused",
    "sound: SOS invalid data",
    "sound: SOS drv file fail",
    "sound: SOS invalid port",
    "sound: SOS invalid IRQ",
    "sound: SOS invalid DMA",
    "sound: SOS invalid DMA IRQ",
    "sound: no device",
    "sound: not initialized",
    "sound: no sound",
    "sound: function not supported",
    "sound: no buffers available",
    "sound: file not found",
    "sound: already playing",
    "sound: not playing",
    "sound: already paused",
    "sound: not paused",
    "sound: invalid handle",
    "sound: no memory available",
    "sound: unknown error",
};
static_assert(std::size(ERROR_TEXTS) == SOUND_ERR_UNKNOWN + 1);

// How soundLoad opens a file: for reading, as bytes.
constexpr int OPEN_BINARY = 0x8000;

// ---- The operating system's files, until the audio files take over ----

// Only ever for reading.
int OpenFd(const char* name, int) { return ::open(name, O_RDONLY); }
int CloseFd(int handle) { return ::close(handle); }
int ReadFd(int handle, void* destination, int length) {
    return static_cast<int>(::read(handle, destination, static_cast<size_t>(std::max(length, 0))));
}
int WriteFd(int handle, const void* source, int length) {
    return static_cast<int>(::write(handle, source, static_cast<size_t>(std::max(length, 0))));
}
int SeekFd(int handle, int offset, int whence) { return static_cast<int>(::lseek(handle, offset, whence)); }
int TellFd(int handle) { return static_cast<int>(::lseek(handle, 0, SEEK_CUR)); }
int SizeFd(int handle) {
    const off_t here = ::lseek(handle, 0, SEEK_CUR);
    const off_t end = ::lseek(handle, 0, SEEK_END);
    ::lseek(handle, here, SEEK_SET);
    return static_cast<int>(end);
}

CString SameName(const CString& name) { return name; }

struct Library {
    bool initialized = false;
    bool fadesEnabled = false;
    std::vector<SoundVoice*> voices;  // newest first
    uint64_t voicesMade = 0;
    int bufferCount = 4;
    int bufferSize = 32768;
    int sampleRate = 22050;
    int masterVolume = SOUND_MAX_VOLUME;
    int playing = 0;
    int lastError = SOUND_OK;
    SoundFileIO defaultIO{OpenFd, CloseFd, ReadFd, WriteFd, SeekFd, TellFd, SizeFd};
    SoundAllocFunc allocate = std::malloc;
    SoundReallocFunc reallocate = std::realloc;
    SoundFreeFunc release = std::free;
    SoundNameMangler mangler = SameName;
};

Library g_library;

int Answer(int code) {
    g_library.lastError = code;
    return code;
}

bool Exists(const SoundVoice* voice) {
    return std::find(g_library.voices.begin(), g_library.voices.end(), voice) != g_library.voices.end();
}

// Across a callback, which may delete the voice and make another at its address.
bool IsStill(const SoundVoice* voice, uint64_t serial) { return Exists(voice) && voice->serial == serial; }

// The walk survives voices that the action deletes or makes, and passes over those made during it.
void ForEachVoice(const auto& action) {
    std::vector<std::pair<SoundVoice*, uint64_t>> walk;
    for (SoundVoice* voice : g_library.voices) walk.emplace_back(voice, voice->serial);
    for (const auto& [voice, serial] : walk) {
        if (IsStill(voice, serial)) action(voice);
    }
}

// 21 or 22 when the voice cannot be played, else 0.
int CheckPlayable(const SoundVoice* voice) {
    if (!g_library.initialized) return SOUND_ERR_NOT_INITIALIZED;
    if (!voice || !voice->source || !voice->source->IsValid()) return SOUND_ERR_NO_SOUND;
    return SOUND_OK;
}

int CheckVoice(const SoundVoice* voice) {
    if (!g_library.initialized) return SOUND_ERR_NOT_INITIALIZED;
    return voice ? SOUND_OK : SOUND_ERR_NO_SOUND;
}

void SetPlaying(SoundVoice& voice, bool playing) {
    if (playing == ((voice.state & SOUND_STATE_PLAYING) != 0)) return;
    voice.state ^= SOUND_STATE_PLAYING;
    g_library.playing += playing ? 1 : -1;
}

void ApplyGain(SoundVoice& voice) {
    if (!voice.source) return;
    const int64_t level =
        std::min<int64_t>(int64_t{voice.volume} * g_library.masterVolume / SOUND_MAX_VOLUME, SOUND_MAX_VOLUME);
    voice.source->SetGain(static_cast<float>(level) / SOUND_MAX_VOLUME);
}

// The music decides the format of what the voices read: that of the section it read from last.
PcmFormat DataFormat(const SoundVoice& voice) {
    const PcmFormat music{static_cast<uint16_t>(musicGetChannels()), static_cast<uint32_t>(musicGetFrequency())};
    return music.IsPlayable() ? music : voice.format;
}

// A read can end in a music file of another format: its bytes are held apart from the rest.
void Hold(SoundVoice& voice, const uint8_t* bytes, int count) {
    const PcmFormat format = DataFormat(voice);
    const PcmFormat head = musicGetFirstPartFormat();
    const int first = std::clamp(musicGetFirstPartSize(), 0, count);
    const bool split = first > 0 && first < count && head != format && head.IsPlayable();
    if (split) voice.held.push_back({{bytes, bytes + first}, head});
    if (count > 0) voice.held.push_back({{bytes + (split ? first : 0), bytes + count}, format});
}

// Reads `size` bytes a buffer into every free one. A read of any other size is the end of the data.
void Refill(SoundVoice& voice, uint8_t* block, int size) {
    while (voice.source->GetQueuedCount() < static_cast<size_t>(voice.bufferCount)) {
        if (voice.held.empty()) {
            if (voice.status & SOUND_STATUS_END_OF_DATA) return;
            const int got = voice.io.read ? voice.io.read(voice.file, block, size) : 0;
            if (got != size) voice.status |= SOUND_STATUS_END_OF_DATA;
            Hold(voice, block, std::clamp(got, 0, size));
            if (voice.held.empty()) return;
        }
        SoundVoice::Piece& piece = voice.held.front();
        if (piece.format != voice.format && voice.source->GetQueuedCount() > 0) return;
        voice.format = piece.format;
        voice.source->Queue(piece.bytes, voice.format);
        voice.held.pop_front();
        ++voice.filled;
    }
}

int StartFade(SoundVoice* voice, int milliseconds, int target, SoundVoice::Fade::Mode mode) {
    if (!g_library.fadesEnabled) return Answer(SOUND_ERR_NOT_INITIALIZED);
    if (!voice) return Answer(SOUND_ERR_NO_SOUND);
    const int duration = std::max(milliseconds, 1);
    voice->fade = SoundVoice::Fade{ClockMilliseconds() + static_cast<uint32_t>(duration),
                                   std::clamp(target, 0, SOUND_MAX_VOLUME), soundGetVolume(voice), duration, mode};
    voice->state |= SOUND_STATE_FADING;
    if (!(voice->state & SOUND_STATE_PLAYING)) soundPlayFromPosition(voice, 0);
    return Answer(SOUND_OK);
}

// The fade's own end is reached exactly, whatever frame the time ran out in.
void EndFade(SoundVoice* voice) {
    const SoundVoice::Fade fade = *voice->fade;
    voice->fade.reset();
    voice->state &= ~SOUND_STATE_FADING;
    soundVolume(voice, fade.target);
    if (fade.target == 0 && fade.mode == SoundVoice::Fade::Stop) {
        if (voice->type & SOUND_TYPE_DELETE_WHEN_DONE) {
            soundDelete(voice);
            return;
        }
        soundStop(voice);
    } else if (fade.target == 0 && fade.mode == SoundVoice::Fade::Pause) {
        soundPause(voice);
        soundVolume(voice, fade.startVolume);
    }
    if (voice->callback) voice->callback(voice, SOUND_EVENT_FADE_ENDED, voice->callbackData);
}

void AdvanceFade(SoundVoice* voice) {
    if (!voice->fade) return;
    const SoundVoice::Fade& fade = *voice->fade;
    const int64_t timeLeft = static_cast<int32_t>(fade.endTime - ClockMilliseconds());
    if (timeLeft > 0) {
        soundVolume(voice, fade.target + static_cast<int>((fade.startVolume - fade.target) * timeLeft / fade.duration));
    } else {
        EndFade(voice);
    }
}

// After the end of the data, once what was queued has been heard.
void Finish(SoundVoice* voice) {
    if (SoundEventFunc callback = std::exchange(voice->callback, nullptr)) {
        const uint64_t serial = voice->serial;
        callback(voice, SOUND_EVENT_DONE, voice->callbackData);
        if (!IsStill(voice, serial)) return;
    }
    if (voice->type & SOUND_TYPE_DELETE_WHEN_DONE) {
        soundDelete(voice);
        return;
    }
    voice->state |= SOUND_STATE_DONE;
    if (voice->state & SOUND_STATE_PLAYING) voice->source->Stop();
    SetPlaying(*voice, false);
}

uint8_t* Allocate(int size) { return static_cast<uint8_t*>(g_library.allocate(static_cast<size_t>(size))); }

}  // namespace

// ---- The library ----

int soundInit(int bufferCount, int bufferSize, int sampleRate) {
    soundFlushAllSounds();
    g_library.initialized = g_library.fadesEnabled = true;
    g_library.bufferCount = std::max(bufferCount, 1);
    g_library.bufferSize = std::max(bufferSize, 1);
    g_library.sampleRate = sampleRate;
    if (!AudioDevice::IsOpen()) return Answer(SOUND_ERR_NO_DRIVER);
    g_library.masterVolume = SOUND_MAX_VOLUME;
    for (SoundVoice* voice : g_library.voices) ApplyGain(*voice);
    return Answer(SOUND_OK);
}

int soundClose() {
    soundFlushAllSounds();
    g_library.initialized = g_library.fadesEnabled = false;
    return Answer(SOUND_OK);
}

void soundUpdate() {
    ForEachVoice([](SoundVoice* voice) { soundContinue(voice); });
}

void fadeSounds() { ForEachVoice(AdvanceFade); }

int soundSetMasterVolume(int volume) {
    if (volume < 0 || volume > SOUND_MAX_VOLUME) return Answer(SOUND_ERR_UNKNOWN);
    g_library.masterVolume = volume;
    for (SoundVoice* voice : g_library.voices) ApplyGain(*voice);
    return Answer(SOUND_OK);
}

void soundSetDefaultFileIO(SoundOpenFunc open, SoundCloseFunc close, SoundReadFunc read, SoundWriteFunc write,
                           SoundSeekFunc seek, SoundTellFunc tell, SoundSizeFunc size) {
    SoundFileIO& io = g_library.defaultIO;
    io = {open ? open : io.open, close ? close : io.close, read ? read : io.read, write ? write : io.write,
          seek ? seek : io.seek, tell ? tell : io.tell,    size ? size : io.size};
}

SoundFileIO soundGetDefaultFileIO() { return g_library.defaultIO; }

void soundRegisterAlloc(SoundAllocFunc allocate, SoundReallocFunc reallocate, SoundFreeFunc release) {
    g_library.allocate = allocate ? allocate : std::malloc;
    g_library.reallocate = reallocate ? reallocate : std::realloc;
    g_library.release = release ? release : std::free;
}

void soundSetNameMangler(SoundNameMangler mangler) { g_library.mangler = mangler ? mangler : SameName; }

int soundPauseAll() {
    ForEachVoice([](SoundVoice* voice) { soundPause(voice); });
    return Answer(SOUND_OK);
}

int soundUnpauseAll() {
    ForEachVoice([](SoundVoice* voice) { soundUnpause(voice); });
    return Answer(SOUND_OK);
}

int soundPauseFadeAll(int milliseconds, int target) {
    ForEachVoice([&](SoundVoice* voice) { soundFadePause(voice, milliseconds, target); });
    return Answer(SOUND_OK);
}

int soundFlushAllSounds() {
    ForEachVoice([](SoundVoice* voice) { soundDelete(voice); });
    return Answer(SOUND_OK);
}

bool soundIsFading() {
    return std::any_of(g_library.voices.begin(), g_library.voices.end(),
                       [](const SoundVoice* voice) { return voice->fade.has_value(); });
}

void soundClearFades() {
    for (SoundVoice* voice : g_library.voices) {
        voice->fade.reset();
        voice->state &= ~SOUND_STATE_FADING;
    }
}

int numSoundsPlaying() { return g_library.playing; }

const char* soundError(int code) {
    if (code == -1) code = g_library.lastError;
    return ERROR_TEXTS[code >= 0 && code <= SOUND_ERR_UNKNOWN ? code : SOUND_ERR_UNKNOWN];
}

// ---- A voice ----

SoundVoice* soundAllocate(uint32_t typeFlags, uint32_t statusFlags) {
    if (!g_library.initialized) {
        Answer(SOUND_ERR_NOT_INITIALIZED);
        return nullptr;
    }
    void* block = g_library.allocate(sizeof(SoundVoice));
    if (!block) {
        Answer(SOUND_ERR_NO_MEMORY);
        return nullptr;
    }
    auto* voice = new (block) SoundVoice;
    voice->serial = ++g_library.voicesMade;
    voice->io = g_library.defaultIO;
    voice->type = typeFlags;
    voice->status =
        statusFlags | SOUND_STATUS_SET | (typeFlags & SOUND_TYPE_MARK_STREAMED ? SOUND_STATUS_STREAMED : 0u);
    voice->bufferCount = g_library.bufferCount;
    voice->bufferSize = g_library.bufferSize;
    voice->readLimit = voice->bufferCount * voice->bufferSize;
    g_library.voices.insert(g_library.voices.begin(), voice);
    Answer(SOUND_OK);
    return voice;
}

int soundSetBuffers(SoundVoice* voice, int count, int size) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    if (count < 1 || size < 1) return Answer(SOUND_ERR_UNKNOWN);
    g_library.release(std::exchange(voice->readBuffer, nullptr));
    voice->bufferCount = count;
    voice->bufferSize = size;
    voice->minReadBuffers = std::min(voice->minReadBuffers, count);
    return Answer(SOUND_OK);
}

int soundSetFileIO(SoundVoice* voice, SoundOpenFunc open, SoundCloseFunc close, SoundReadFunc read,
                   SoundWriteFunc write, SoundSeekFunc seek, SoundTellFunc tell, SoundSizeFunc size) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    SoundFileIO& io = voice->io;
    io = {open ? open : io.open, close ? close : io.close, read ? read : io.read, write ? write : io.write,
          seek ? seek : io.seek, tell ? tell : io.tell,    size ? size : io.size};
    return Answer(SOUND_OK);
}

int soundSetCallback(SoundVoice* voice, SoundEventFunc callback, void* userData) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    voice->callback = callback;
    voice->callbackData = userData;
    return Answer(SOUND_OK);
}

int soundSetDeleteCallback(SoundVoice* voice, SoundDeleteFunc callback, int userData) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    voice->deleteCallback = callback;
    voice->deleteData = userData;
    return Answer(SOUND_OK);
}

int soundSetUserData(SoundVoice* voice, int value) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    voice->userData = value;
    return Answer(SOUND_OK);
}

int soundUserData(SoundVoice* voice) { return voice ? voice->userData : 0; }

int soundSetReadLimit(SoundVoice* voice, int limit) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    voice->readLimit = limit;
    return Answer(SOUND_OK);
}

int soundSetMinReadBuffer(SoundVoice* voice, int count) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    voice->minReadBuffers = std::clamp(count, 1, voice->bufferCount);
    return Answer(SOUND_OK);
}

int soundLoad(SoundVoice* voice, const char* name) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    voice->source.emplace();
    if (!voice->source->IsValid()) return Answer(SOUND_ERR_NO_SOUND);
    const CString mangled = g_library.mangler(name ? name : "");
    voice->file = voice->io.open ? voice->io.open(mangled.c_str(), OPEN_BINARY) : -1;
    return Answer(voice->file == -1 ? SOUND_ERR_FILE_NOT_FOUND : SOUND_OK);
}

int soundSetPosition(SoundVoice* voice, int position) {
    if (const int error = CheckPlayable(voice)) return Answer(error);
    position = std::max(position, 0);
    if (!(voice->type & (SOUND_TYPE_WHOLE_FILE | SOUND_TYPE_STREAMED))) {
        voice->source->SetByteOffset(position);
        return Answer(SOUND_OK);
    }
    musicDebug("Set Position %d\n", position);

    const int size = voice->bufferSize;
    voice->fileSize = voice->io.size ? voice->io.size(voice->file) : 0;
    if (voice->io.seek) voice->io.seek(voice->file, position / size * size, SEEK_SET);
    voice->status &= ~SOUND_STATUS_END_OF_DATA;
    voice->position = position;
    voice->source->Clear();
    voice->held.clear();
    voice->filled = 0;

    // Music often starts just before something slow, so the first buffers are larger.
    int64_t length = int64_t{size} * voice->bufferCount;
    if (voice->fileSize <= length) length = (int64_t{voice->fileSize} + size - 1) / size * size;
    voice->status |= SOUND_STATUS_STREAMED;
    if (length > 0) {
        uint8_t* block = Allocate(static_cast<int>(length));
        if (!block) return Answer(SOUND_ERR_NO_MEMORY);
        Refill(*voice, block, static_cast<int>(length));
        g_library.release(block);
    }

    if (voice->type & SOUND_TYPE_WHOLE_FILE) {
        if (voice->io.close && voice->file != -1) voice->io.close(voice->file);
        voice->file = -1;
    } else if (!voice->readBuffer) {
        voice->readBuffer = Allocate(size);
    }
    return Answer(SOUND_OK);
}

int soundPlayFromPosition(SoundVoice* voice, int position) {
    if (const int error = soundSetPosition(voice, std::max(position, 0))) return error;
    ApplyGain(*voice);
    voice->source->KeepPlaying();
    voice->state &= ~(SOUND_STATE_DONE | SOUND_STATE_PAUSED);
    SetPlaying(*voice, true);
    return Answer(SOUND_OK);
}

int soundPlay(SoundVoice* voice) { return soundPlayFromPosition(voice, 0); }

int soundContinue(SoundVoice* voice) {
    if (const int error = CheckPlayable(voice)) return Answer(error);
    if (!(voice->state & SOUND_STATE_PLAYING) || (voice->state & SOUND_STATE_PAUSED)) {
        return Answer(SOUND_ERR_NOT_PLAYING);
    }
    if (voice->state & SOUND_STATE_DONE) return Answer(SOUND_ERR_UNKNOWN);

    voice->source->ReclaimPlayed();
    if (voice->readBuffer) Refill(*voice, voice->readBuffer, voice->bufferSize);
    voice->source->KeepPlaying();
    if ((voice->status & SOUND_STATUS_END_OF_DATA) && voice->held.empty() && voice->source->GetQueuedCount() == 0) {
        Finish(voice);
    }
    return Answer(SOUND_OK);
}

int soundSetData(SoundVoice* voice, int index, const void* data, int length) {
    if (const int error = CheckPlayable(voice)) return Answer(error);
    if (index < 0 || index >= voice->bufferCount || !data || length <= 0) return Answer(SOUND_ERR_UNKNOWN);
    voice->format = DataFormat(*voice);
    const bool queued =
        voice->source->Queue({static_cast<const uint8_t*>(data), static_cast<size_t>(length)}, voice->format);
    return Answer(queued ? SOUND_OK : SOUND_ERR_UNKNOWN);
}

int soundStop(SoundVoice* voice) {
    if (const int error = CheckPlayable(voice)) return Answer(error);
    if (!(voice->state & SOUND_STATE_PLAYING)) return Answer(SOUND_ERR_NOT_PLAYING);
    voice->source->Stop();
    voice->state &= ~SOUND_STATE_PAUSED;
    SetPlaying(*voice, false);
    return Answer(SOUND_OK);
}

int soundPause(SoundVoice* voice) {
    if (const int error = CheckPlayable(voice)) return Answer(error);
    if (!(voice->state & SOUND_STATE_PLAYING)) return Answer(SOUND_ERR_NOT_PLAYING);
    if (voice->state & SOUND_STATE_PAUSED) return Answer(SOUND_ERR_ALREADY_PAUSED);
    voice->source->Pause();
    voice->state |= SOUND_STATE_PAUSED;
    return Answer(SOUND_OK);
}

int soundUnpause(SoundVoice* voice) {
    if (const int error = CheckPlayable(voice)) return Answer(error);
    if (!(voice->state & SOUND_STATE_PAUSED)) return Answer(SOUND_ERR_NOT_PAUSED);
    // A source that ran dry before the pause would play its old buffers again; the next refill restarts that one.
    if (voice->source->GetState() == AudioSource::State::Paused) voice->source->Play();
    voice->state &= ~SOUND_STATE_PAUSED;
    return Answer(SOUND_OK);
}

int soundDelete(SoundVoice* voice) {
    if (!voice || !Exists(voice)) return Answer(SOUND_ERR_NO_SOUND);
    SetPlaying(*voice, false);
    if (voice->file != -1 && voice->io.close) voice->io.close(voice->file);
    std::erase(g_library.voices, voice);
    g_library.release(voice->readBuffer);
    voice->~SoundVoice();
    g_library.release(voice);
    return Answer(SOUND_OK);
}

int soundVolume(SoundVoice* voice, int volume) {
    if (const int error = CheckVoice(voice)) return Answer(error);
    voice->volume = std::clamp(volume, 0, SOUND_MAX_VOLUME);
    ApplyGain(*voice);
    return Answer(SOUND_OK);
}

int soundGetVolume(SoundVoice* voice) {
    if (CheckPlayable(voice) != SOUND_OK) return voice ? voice->volume : 0;
    constexpr int CLOSE_ENOUGH = 20;
    const int heard = static_cast<int>(voice->source->GetGain() * SOUND_MAX_VOLUME);
    return std::abs(heard - voice->volume) <= CLOSE_ENOUGH ? voice->volume : heard;
}

int soundFade(SoundVoice* voice, int milliseconds, int target) {
    return StartFade(voice, milliseconds, target, SoundVoice::Fade::Stop);
}

int soundFadePause(SoundVoice* voice, int milliseconds, int target) {
    return StartFade(voice, milliseconds, target, SoundVoice::Fade::Pause);
}

int soundFadeContinue(SoundVoice* voice, int milliseconds, int target) {
    return StartFade(voice, milliseconds, target, SoundVoice::Fade::Continue);
}

int soundGetDirectSoundBufferPosition(SoundVoice* voice) {
    if (CheckPlayable(voice) != SOUND_OK) return 0;
    return static_cast<int>(std::min<int64_t>(voice->source->GetPlayedBytes(), INT32_MAX));
}

namespace {

// For the queries, which answer 0 and keep the error.
int Refuse(int error) {
    Answer(error);
    return 0;
}

int StateFlag(SoundVoice* voice, uint32_t flag) {
    if (const int error = CheckPlayable(voice)) return Refuse(error);
    Answer(SOUND_OK);
    return (voice->state & flag) != 0;
}

}  // namespace

int soundPlaying(SoundVoice* voice) { return StateFlag(voice, SOUND_STATE_PLAYING); }
int soundDone(SoundVoice* voice) { return StateFlag(voice, SOUND_STATE_DONE); }
int soundFading(SoundVoice* voice) { return StateFlag(voice, SOUND_STATE_FADING); }
int soundPaused(SoundVoice* voice) { return StateFlag(voice, SOUND_STATE_PAUSED); }

uint32_t soundFlags(SoundVoice* voice, uint32_t mask) {
    if (const int error = CheckPlayable(voice)) return Refuse(error);
    Answer(SOUND_OK);
    return voice->status & mask;
}

uint32_t soundType(SoundVoice* voice, uint32_t mask) {
    if (const int error = CheckPlayable(voice)) return Refuse(error);
    Answer(SOUND_OK);
    return voice->type & mask;
}

// In seconds.
int soundLength(SoundVoice* voice) {
    if (const int error = CheckPlayable(voice)) return Refuse(error);
    Answer(SOUND_OK);
    const int frequency = static_cast<int>(voice->format.nSamplesPerSec);
    return frequency > 0 ? (voice->fileSize + frequency - 1) / frequency : 0;
}

int soundRewind(SoundVoice*) { return Answer(SOUND_OK); }

int soundSetChannel(SoundVoice* voice, int) { return Answer(CheckVoice(voice)); }

int soundSetDefaultChannel(int) { return Answer(SOUND_OK); }

int soundSetHardwareSettings(int, int, int) { return Answer(SOUND_OK); }

int soundSetLibPath(const char*) { return Answer(SOUND_OK); }

int detectSoundDevice() { return Answer(SOUND_OK); }

int soundTimerInit() { return Answer(SOUND_OK); }

int soundQueryDevice() { return Answer(SOUND_OK); }

int setSoundDevice(int) { return Answer(SOUND_OK); }

int soundGetDriver() { return Answer(SOUND_OK); }

int soundPanLocation(SoundVoice*, int) { return Answer(SOUND_ERR_NOT_SUPPORTED); }

int soundPitch(SoundVoice*, int) { return Answer(SOUND_ERR_NOT_SUPPORTED); }

float soundVolumeHMItoOpenAL(int volume) {
    return static_cast<float>(std::clamp(volume, 0, SOUND_MAX_VOLUME)) / SOUND_MAX_VOLUME;
}

int soundVolumeHMItoDirectSound(int volume) {
    constexpr double SILENT = -10000;
    if (volume > SOUND_MAX_VOLUME) return 0;
    if (volume <= 0) return static_cast<int>(SILENT);
    const double level = -1000 * std::log2(static_cast<double>(SOUND_MAX_VOLUME) / volume);
    return static_cast<int>(std::clamp(level, SILENT, 0.0));
}
