// A game file opened as a stream, in the manner of the C library, for the music player.
#pragma once

#include <cstddef>

struct AudioFile;

// The path is virtual. Null when there is no such file. The mode is not looked at: the file is only ever read.
AudioFile* audio_fopen(const char* path, const char* mode = "rb");

// Gives the number of bytes copied, not of items.
size_t audio_fread(void* destination, size_t size, size_t count, AudioFile* file);

// Copies up to and including the line end, at most maximum - 1 bytes, and terminates them. Null at the end of the file.
char* audio_fgets(char* destination, int maximum, AudioFile* file);

// `whence` is SEEK_SET, SEEK_CUR or SEEK_END. A position outside the file becomes its nearer end. Always 0.
int audio_fseek(AudioFile* file, long offset, int whence);
long audio_ftell(AudioFile* file);
int audio_fclose(AudioFile* file);
