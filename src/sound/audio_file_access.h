// Sound files behind small integer handles, for the music and the streaming voices. A file to be decoded gets an ACM
// or Ogg Vorbis decoder between it and the reader, so that its reads, seeks and positions count decoded 16-bit bytes.
// Handles start at 1; 0 is none and -1 a failed open. Main thread only.
#pragma once

#include <cstddef>

#include "foundation/string.h"

struct AudioFile;

// The file functions underneath, in the manner of the C library. They begin as the game's own files.
struct AudioFileIO {
    AudioFile* (*open)(const char* name, const char* mode) = nullptr;
    size_t (*read)(void* destination, size_t size, size_t count, AudioFile* stream) = nullptr;
    char* (*readLine)(char* destination, int maximum, AudioFile* stream) = nullptr;
    // Answers the new position, or -1.
    long (*seek)(AudioFile* stream, long offset, int whence) = nullptr;
    int (*close)(AudioFile* stream) = nullptr;
};

// Says whether the file of this name is to be decoded, and may change the name to open instead.
using AudioDecodeCheck = bool (*)(CString& name);

// Flags of audioOpen.
constexpr int AUDIO_OPEN_WRITE = 1;
constexpr int AUDIO_OPEN_UPDATE = 2;
constexpr int AUDIO_OPEN_TEXT = 0x4000;
constexpr int AUDIO_OPEN_BINARY = 0x8000;

constexpr size_t AUDIO_LONGEST_NAME = 259;

// The check there is at first: no file is decoded, and the ".raw" file of the same name is opened in its place.
bool audioDefaultDecodeCheck(CString& name);

// Empties the table and makes these functions the streaming voices' defaults. A null check keeps the one there is.
void audioInit(AudioDecodeCheck check);
// Forgets every entry, open or not.
void audioClose();
// Replaces those that are given.
void audioSetFileIO(AudioFile* (*open)(const char*, const char*), size_t (*read)(void*, size_t, size_t, AudioFile*),
                    char* (*readLine)(char*, int, AudioFile*), long (*seek)(AudioFile*, long, int),
                    int (*close)(AudioFile*));
const AudioFileIO& audioGetFileIO();
// The mode in which audioOpen opens a file with these flags.
CString audioOpenMode(int flags);

int audioOpen(const char* name, int flags);
int audioRead(int handle, void* destination, int length);
int audioWrite(int handle, const void* source, int length);
// In the manner of lseek. Going back in a decoded file decodes it again from its start.
int audioSeek(int handle, int offset, int whence);
int audioTell(int handle);
int audioFileSize(int handle);
int audioChannels(int handle);
int audioFrequency(int handle);
int audioCloseFile(int handle);
