// Streaming voices: long sounds played through a few queued buffers on one source each, and volume fades over time.
// A voice reads its data through seven file operations, which a client may replace. No thread is involved: buffers
// are refilled in soundUpdate, and fades advance in fadeSounds. Volumes are 0 to 32767. Main thread only.
//
// Every function sets the library's last error and answers it: 0, or one of SoundError.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/string.h"

struct SoundVoice;

enum SoundError : int {
    SOUND_OK = 0,
    SOUND_ERR_NO_DRIVER = 1,
    SOUND_ERR_NOT_INITIALIZED = 21,
    SOUND_ERR_NO_SOUND = 22,
    SOUND_ERR_NOT_SUPPORTED = 23,
    SOUND_ERR_FILE_NOT_FOUND = 25,
    SOUND_ERR_NOT_PLAYING = 27,
    SOUND_ERR_ALREADY_PAUSED = 28,
    SOUND_ERR_NOT_PAUSED = 29,
    SOUND_ERR_NO_MEMORY = 31,
    SOUND_ERR_UNKNOWN = 32,
};

constexpr int SOUND_MAX_VOLUME = 32767;

// State flags, as soundPlaying and its kin answer them.
constexpr uint32_t SOUND_STATE_DONE = 1;
constexpr uint32_t SOUND_STATE_PLAYING = 2;
constexpr uint32_t SOUND_STATE_FADING = 4;
constexpr uint32_t SOUND_STATE_PAUSED = 8;
// Type flags, given to soundAllocate.
constexpr uint32_t SOUND_TYPE_WHOLE_FILE = 1;
constexpr uint32_t SOUND_TYPE_STREAMED = 2;
constexpr uint32_t SOUND_TYPE_DELETE_WHEN_DONE = 4;
constexpr uint32_t SOUND_TYPE_MARK_STREAMED = 0x10;
// Status flags.
constexpr uint32_t SOUND_STATUS_SET = 2;
constexpr uint32_t SOUND_STATUS_STREAMED = 0x20;
constexpr uint32_t SOUND_STATUS_END_OF_DATA = 0x80;
// What the event callback is told.
constexpr int SOUND_EVENT_DONE = 1;
constexpr int SOUND_EVENT_FADE_ENDED = 0x4000;

// The file operations. Open answers a handle, or -1.
using SoundOpenFunc = int (*)(const char* name, int flags);
using SoundCloseFunc = int (*)(int handle);
using SoundReadFunc = int (*)(int handle, void* destination, int length);
using SoundWriteFunc = int (*)(int handle, const void* source, int length);
using SoundSeekFunc = int (*)(int handle, int offset, int whence);
using SoundTellFunc = int (*)(int handle);
using SoundSizeFunc = int (*)(int handle);

struct SoundFileIO {
    SoundOpenFunc open = nullptr;
    SoundCloseFunc close = nullptr;
    SoundReadFunc read = nullptr;
    SoundWriteFunc write = nullptr;
    SoundSeekFunc seek = nullptr;
    SoundTellFunc tell = nullptr;
    SoundSizeFunc size = nullptr;
};

// The voice may be deleted in the callback.
using SoundEventFunc = void (*)(SoundVoice* voice, int event, void* userData);
using SoundDeleteFunc = void (*)(SoundVoice* voice, int userData);
using SoundAllocFunc = void* (*)(size_t size);
using SoundReallocFunc = void* (*)(void* block, size_t size);
using SoundFreeFunc = void (*)(void* block);
using SoundNameMangler = CString (*)(const CString& name);

// ---- The library ----

// No current OpenAL context: SOUND_ERR_NO_DRIVER.
int soundInit(int bufferCount, int bufferSize, int sampleRate);
int soundClose();
void soundUpdate();
// Once a frame.
void fadeSounds();
int soundSetMasterVolume(int volume);
// Null operations keep those there are.
void soundSetDefaultFileIO(SoundOpenFunc open, SoundCloseFunc close, SoundReadFunc read, SoundWriteFunc write,
                           SoundSeekFunc seek, SoundTellFunc tell, SoundSizeFunc size);
SoundFileIO soundGetDefaultFileIO();
void soundRegisterAlloc(SoundAllocFunc allocate, SoundReallocFunc reallocate, SoundFreeFunc release);
void soundSetNameMangler(SoundNameMangler mangler);
int soundPauseAll();
int soundUnpauseAll();
int soundPauseFadeAll(int milliseconds, int target);
int soundFlushAllSounds();
bool soundIsFading();
// Leaves the volumes where they are.
void soundClearFades();
int numSoundsPlaying();
// -1 for the last error.
const char* soundError(int code);

// ---- A voice ----

SoundVoice* soundAllocate(uint32_t typeFlags, uint32_t statusFlags);
int soundSetBuffers(SoundVoice* voice, int count, int size);
int soundSetFileIO(SoundVoice* voice, SoundOpenFunc open, SoundCloseFunc close, SoundReadFunc read,
                   SoundWriteFunc write, SoundSeekFunc seek, SoundTellFunc tell, SoundSizeFunc size);
int soundSetCallback(SoundVoice* voice, SoundEventFunc callback, void* userData);
int soundSetDeleteCallback(SoundVoice* voice, SoundDeleteFunc callback, int userData);
int soundSetUserData(SoundVoice* voice, int value);
int soundUserData(SoundVoice* voice);
int soundSetReadLimit(SoundVoice* voice, int limit);
int soundSetMinReadBuffer(SoundVoice* voice, int count);
int soundLoad(SoundVoice* voice, const char* name);
int soundSetPosition(SoundVoice* voice, int position);
int soundPlayFromPosition(SoundVoice* voice, int position);
int soundPlay(SoundVoice* voice);
int soundContinue(SoundVoice* voice);
// Queues buffer `index` with 16-bit samples in the format of the music that is being read.
int soundSetData(SoundVoice* voice, int index, const void* data, int length);
int soundStop(SoundVoice* voice);
int soundPause(SoundVoice* voice);
int soundUnpause(SoundVoice* voice);
int soundDelete(SoundVoice* voice);
int soundVolume(SoundVoice* voice, int volume);
int soundGetVolume(SoundVoice* voice);
// A fade to 0 stops the voice, pauses it (ready to resume at the old volume), or leaves it playing silent.
int soundFade(SoundVoice* voice, int milliseconds, int target);
int soundFadePause(SoundVoice* voice, int milliseconds, int target);
int soundFadeContinue(SoundVoice* voice, int milliseconds, int target);
// Bytes heard since the last positioning.
int soundGetDirectSoundBufferPosition(SoundVoice* voice);
int soundPlaying(SoundVoice* voice);
int soundDone(SoundVoice* voice);
int soundFading(SoundVoice* voice);
int soundPaused(SoundVoice* voice);
uint32_t soundFlags(SoundVoice* voice, uint32_t mask);
uint32_t soundType(SoundVoice* voice, uint32_t mask);
int soundLength(SoundVoice* voice);

// Kept for the callers of older sound systems; they do nothing.
int soundRewind(SoundVoice* voice);
int soundSetChannel(SoundVoice* voice, int channel);
int soundSetDefaultChannel(int channel);
int soundSetHardwareSettings(int port, int irq, int dma);
int soundSetLibPath(const char* path);
int detectSoundDevice();
int soundTimerInit();
int soundQueryDevice();
int setSoundDevice(int device);
int soundGetDriver();
// Not supported.
int soundPanLocation(SoundVoice* voice, int pan);
int soundPitch(SoundVoice* voice, int pitch);

float soundVolumeHMItoOpenAL(int volume);
int soundVolumeHMItoDirectSound(int volume);
