#include "sound/decoder_record.h"

#include <cstdlib>

namespace {

AudioDecoderAllocFunc g_allocate = std::malloc;
AudioDecoderFreeFunc g_free = std::free;

}  // namespace

void AudioDecoder_MallocFree(AudioDecoderAllocFunc allocate, AudioDecoderFreeFunc release) {
    g_allocate = allocate ? allocate : std::malloc;
    g_free = release ? release : std::free;
}

void* DecoderAllocate(size_t size) { return g_allocate(size); }

void DecoderFree(void* block) { g_free(block); }
