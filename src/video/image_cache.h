// Finished pictures on the graphics card, found by a hash of everything that went into them. Images paint themselves
// only on a miss, so a frame like the last uploads nothing; small pictures share pages, so their quads join up.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/geometry.h"
#include "video/image.h"

class ImageKey {
public:
    // Differs from every earlier one: for a picture that was just loaded.
    static ImageKey Unique();

    template <typename... Values>
    ImageKey With(Values... values) const {
        ImageKey key = *this;
        (key.Mix(uint64_t(values)), ...);
        return key;
    }
    ImageKey With(ImageKey other) const { return With(other.m_hash); }
    ImageKey With(const CRect& rect) const { return With(rect.left, rect.top, rect.right, rect.bottom); }
    ImageKey WithBytes(std::span<const std::byte> bytes) const;

    uint64_t Hash() const { return m_hash; }

private:
    void Mix(uint64_t value) {
        m_hash = (m_hash ^ value) * 0x9E3779B97F4A7C15;
        m_hash ^= m_hash >> 29;
    }

    uint64_t m_hash = 0x243F6A8885A308D3;
};

// Good until the next picture is added.
struct CachedImage {
    int texture = 0;
    CRect rect;
    bool opaque = false;

    // The part `source` of the picture (swap its edges to mirror), in the current drawing state.
    void Draw(const CRect& dest, const CRect& source, const CRect& clip) const;
    void Draw(const CRect& dest, const CRect& clip) const { Draw(dest, {0, 0, rect.Width(), rect.Height()}, clip); }
};

const CachedImage* FindCachedImage(ImageKey key);
CachedImage AddCachedImage(ImageKey key, const Image& image);
void ClearImageCache();

// `paint` returns the Image.
template <typename Painter>
CachedImage GetCachedImage(ImageKey key, Painter&& paint) {
    if (const CachedImage* found = FindCachedImage(key)) return *found;
    return AddCachedImage(key, paint());
}
