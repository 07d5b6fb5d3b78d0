// Decoders that turn ACM and Ogg Vorbis data into signed 16-bit samples. A client holds a pointer to a decoder and
// hands it to the functions of its kind; none of them opens a file.
#pragma once

#include <cstddef>

#include "foundation/bytes.h"

struct AudioDecoder;
struct AudioFile;

// Supplies up to `length` compressed bytes and answers how many it gave.
using AudioDecoderReadFunc = int (*)(void* userData, void* destination, int length);
using AudioDecoderAllocFunc = void* (*)(size_t size);
using AudioDecoderFreeFunc = void (*)(void* block);

bool IsOggData(ByteSpan data);

// Null, with 0 in the three out values, for data that is not ACM. The total counts the samples of every channel.
AudioDecoder* Create_AudioDecoder(AudioDecoderReadFunc read, void* userData, int* channels, int* sampleRate,
                                  int* totalSamples);
// Whole samples, in native order: an odd count is rounded down. Short when the stream is used up or damaged.
int AudioDecoder_Read(AudioDecoder* decoder, void* destination, int byteCount);
void AudioDecoder_Close(AudioDecoder* decoder);

// Reads the stream through the audio file functions; the read function is not used. The size, in bytes of decoded
// samples, is kept in the decoder and not written out.
AudioDecoder* Create_AudioDecoderOgg(AudioDecoderReadFunc read, AudioFile* stream, int* channels, int* sampleRate,
                                     int* size);
// For a whole sound in memory, which must outlive the decoder. The size is written out.
AudioDecoder* Create_AudioDecoderOggFromMemory(ByteSpan ogg, int* channels, int* sampleRate, int* size);
// -1 on damage, and on every read after it.
int AudioDecoder_ReadOgg(AudioDecoder* decoder, void* destination, int byteCount);
void AudioDecoder_CloseOgg(AudioDecoder* decoder);
// The decoded size, in bytes, of an Ogg Vorbis stream.
int AudioDecoder_SizeOgg(const AudioDecoder* decoder);

// Every allocation of the decoders goes through these; they begin as the C library's.
void AudioDecoder_MallocFree(AudioDecoderAllocFunc allocate, AudioDecoderFreeFunc release);
