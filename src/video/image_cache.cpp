#include "video/image_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "video/draw.h"
#include "video/gl/draw_context.h"

namespace {

constexpr int PAGE_SIDE = 2048;
constexpr size_t NUM_PAGES = 6;
constexpr int MAX_SHARED_SIDE = 512;
constexpr int SHELF_STEP = 8;
// The picture's edge is repeated this far, which is as far as the widest filter looks.
constexpr int GUTTER = 2;
// What the pictures that have a texture to themselves may hold together.
constexpr int64_t MAX_LARGE_PIXELS = 32 << 20;

struct Page {
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    int texture = 0;
    std::vector<Shelf> shelves;

    std::optional<CPoint> Place(int width, int height) {
        height = (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
        auto shelf = std::find_if(shelves.begin(), shelves.end(),
                                  [&](const Shelf& s) { return s.height == height && s.used + width <= PAGE_SIDE; });
        if (shelf == shelves.end()) {
            const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
            if (top + height > PAGE_SIDE) return std::nullopt;
            shelf = shelves.insert(shelves.end(), {top, height});
        }
        shelf->used += width;
        return CPoint(shelf->used - width, shelf->top);
    }
};

struct Entry {
    CachedImage image;
    bool large = false;
    uint64_t lastUse = 0;
};

struct Cache {
    std::unordered_map<uint64_t, Entry> entries;
    std::array<Page, NUM_PAGES> pages;
    size_t currentPage = 0;
    int64_t largePixels = 0;
    uint64_t uses = 0;
};
Cache g_cache;

int64_t PixelsOf(const CRect& rect) { return int64_t(rect.Width()) * rect.Height(); }

// Pages are reused in turn. Whatever is still wanted from the oldest is simply painted again.
Page& TurnPage() {
    g_cache.currentPage = (g_cache.currentPage + 1) % NUM_PAGES;
    Page& page = g_cache.pages[g_cache.currentPage];
    if (!page.shelves.empty()) {
        DrawFlush();
        std::erase_if(g_cache.entries, [&](const auto& pair) { return pair.second.image.texture == page.texture; });
        page.shelves.clear();
    }
    return page;
}

Image WithGutter(const Image& image) {
    Image padded(image.width + 2 * GUTTER, image.height + 2 * GUTTER);
    for (int y = 0; y < padded.height; ++y) {
        const uint32_t* from = image.Row(std::clamp(y - GUTTER, 0, image.height - 1));
        uint32_t* to = std::fill_n(padded.Row(y), GUTTER, from[0]);
        to = std::copy_n(from, image.width, to);
        std::fill_n(to, GUTTER, from[image.width - 1]);
    }
    return padded;
}

CachedImage AddShared(const Image& image) {
    const Image padded = WithGutter(image);
    Page* page = &g_cache.pages[g_cache.currentPage];
    std::optional<CPoint> at = page->Place(padded.width, padded.height);
    if (!at) {
        page = &TurnPage();
        at = page->Place(padded.width, padded.height);
    }
    if (page->texture == 0) {
        page->texture = DrawGenTexture(DrawFilter::Linear);
        DrawSetTexture(page->texture, DrawFormat::Rgba, {PAGE_SIDE, PAGE_SIDE}, nullptr);
    }
    DrawAppendTexture(page->texture, CRect::FromSize(*at, padded.Size()), padded.pixels.data());
    return {page->texture, CRect::FromSize(*at + CPoint{GUTTER, GUTTER}, image.Size())};
}

void DropOldestLarge() {
    const auto age = [](const auto& pair) { return pair.second.large ? pair.second.lastUse : UINT64_MAX; };
    const auto oldest = std::min_element(g_cache.entries.begin(), g_cache.entries.end(),
                                         [&](const auto& a, const auto& b) { return age(a) < age(b); });
    g_cache.largePixels -= PixelsOf(oldest->second.image.rect);
    DrawDeleteTexture(oldest->second.image.texture);
    g_cache.entries.erase(oldest);
}

CachedImage AddLarge(const Image& image) {
    const int64_t pixels = PixelsOf(image.Bounds());
    while (g_cache.largePixels > 0 && g_cache.largePixels + pixels > MAX_LARGE_PIXELS) DropOldestLarge();
    g_cache.largePixels += pixels;

    const int texture = DrawGenTexture(DrawFilter::Linear);
    DrawSetTexture(texture, DrawFormat::Rgba, image.Size(), image.pixels.data());
    return {texture, image.Bounds()};
}

}  // namespace

ImageKey ImageKey::Unique() {
    static uint64_t s_count = 0;
    return ImageKey().With(++s_count);
}

ImageKey ImageKey::WithBytes(std::span<const std::byte> bytes) const {
    ImageKey key = With(bytes.size());
    for (uint64_t word = 0; bytes.size() >= sizeof word; bytes = bytes.subspan(sizeof word)) {
        std::memcpy(&word, bytes.data(), sizeof word);
        key.Mix(word);
    }
    for (const std::byte rest : bytes) key.Mix(uint64_t(rest));
    return key;
}

void CachedImage::Draw(const CRect& dest, const CRect& source, const CRect& clip) const {
    DrawState& state = g_draw.state;
    const bool blended = state.blends;
    const bool byAlpha = state.source == DrawBlend::SrcAlpha && state.destination == DrawBlend::OneMinusSrcAlpha;
    if (opaque && byAlpha && AlphaOf(state.color) == 255) state.blends = false;
    DrawBindTexture(texture);
    DrawQuad(dest, source + rect.TopLeft(), clip);
    state.blends = blended;
}

const CachedImage* FindCachedImage(ImageKey key) {
    const auto found = g_cache.entries.find(key.Hash());
    if (found == g_cache.entries.end()) return nullptr;
    found->second.lastUse = ++g_cache.uses;
    return &found->second.image;
}

CachedImage AddCachedImage(ImageKey key, const Image& image) {
    if (!g_draw.renderer || image.IsEmpty()) return {};
    const bool large = image.width > MAX_SHARED_SIDE || image.height > MAX_SHARED_SIDE;
    CachedImage cached = large ? AddLarge(image) : AddShared(image);
    cached.opaque = std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return p >= ALPHA_MASK; });
    g_cache.entries[key.Hash()] = {cached, large, ++g_cache.uses};
    return cached;
}

void ClearImageCache() {
    for (const auto& [hash, entry] : g_cache.entries) {
        if (entry.large) DrawDeleteTexture(entry.image.texture);
    }
    for (const Page& page : g_cache.pages) DrawDeleteTexture(page.texture);
    g_cache = {};
}
