// What both kinds of decoder share: the record that clients point at, and the allocation hooks.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "sound/audio_decoder.h"

struct AudioDecoder {
    virtual ~AudioDecoder() = default;
};

void* DecoderAllocate(size_t size);
void DecoderFree(void* block);

// Builds a record in memory from the hooks. Null when they have none to give.
template <class T, class... Arguments>
T* NewDecoder(Arguments&&... arguments) {
    void* block = DecoderAllocate(sizeof(T));
    return block ? new (block) T(std::forward<Arguments>(arguments)...) : nullptr;
}

template <class T>
void DeleteDecoder(T* decoder) {
    if (!decoder) return;
    decoder->~T();
    DecoderFree(decoder);
}

// Lets a standard container allocate through the hooks.
template <class T>
struct DecoderAllocator {
    using value_type = T;
    DecoderAllocator() = default;
    template <class U>
    DecoderAllocator(const DecoderAllocator<U>&) {}

    T* allocate(size_t count) {
        void* block = DecoderAllocate(count * sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) { DecoderFree(block); }
    bool operator==(const DecoderAllocator&) const = default;
};
