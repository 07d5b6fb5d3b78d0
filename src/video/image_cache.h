// Finished pictures on the graphics card, found by a hash of everything that went into them. Images paint themselves
// only on a miss, so a frame like the last uploads nothing; small pictures share pages, so their quads join up.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "foundation/geometry.h"
#include "video/image.h"

class ImageKey {
public:
    // Differs from every earlier one: for a picture that was just loaded. The keys made from it are its family, which
    // ForgetCachedImages takes out of the cache together.
    static ImageKey Unique();

    template <typename... Values>
    ImageKey With(Values... values) const {
        ImageKey key = *this;
        (key.Mix(uint64_t(values)), ...);
        return key;
    }
    // A key of no family joins the other's.
    ImageKey With(ImageKey other) const {
        ImageKey key = With(other.m_hash);
        if (key.m_family == 0) key.m_family = other.m_family;
        return key;
    }
    ImageKey With(const CRect& rect) const { return With(rect.left, rect.top, rect.right, rect.bottom); }
    ImageKey WithBytes(std::span<const std::byte> bytes) const;

    uint64_t Hash() const { return m_hash; }
    uint64_t Family() const { return m_family; }

private:
    void Mix(uint64_t value) {
        m_hash = (m_hash ^ value) * 0x9E3779B97F4A7C15;
        m_hash ^= m_hash >> 29;
    }

    uint64_t m_hash = 0x243F6A8885A308D3;
    uint64_t m_family = 0;  // none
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
// Frees the pictures of the key's family, which no one can ask for again once what they show is gone; a page left
// without pictures takes new ones from its top.
void ForgetCachedImages(ImageKey family);
void ClearImageCache();
// The shared pages that the cache holds, 4 MB of the driver's memory each: there are never more than 24, and each is
// kept until the cache is cleared.
size_t ImageCachePageCount();

// The key of a loaded picture's family, whose pictures leave the cache when the key is renewed or dropped, or goes.
class ImageFamily {
public:
    ImageFamily() = default;
    explicit ImageFamily(ImageKey key) : m_key(key) {}
    ImageFamily(const ImageFamily&) = delete;
    ImageFamily& operator=(const ImageFamily&) = delete;
    ~ImageFamily() { Drop(); }

    ImageKey Key() const { return m_key; }
    void Renew() {
        Drop();
        m_key = ImageKey::Unique();
    }
    void Drop() { ForgetCachedImages(std::exchange(m_key, {})); }

private:
    ImageKey m_key;
};

// `paint` returns the Image.
template <typename Painter>
CachedImage GetCachedImage(ImageKey key, Painter&& paint) {
    if (const CachedImage* found = FindCachedImage(key)) return *found;
    return AddCachedImage(key, paint());
}
