#include "video/image_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "video/draw.h"
#include "video/gl/draw_context.h"

namespace {

// A page that the driver may still be drawing from takes no more pictures while another can: a software driver finishes
// every frame in flight before it lets texels change. So pages are kept small enough that another costs little.
constexpr int PAGE_SIDE = 1024;
constexpr size_t NUM_PAGES = 24;
// Two to a shelf.
constexpr int MAX_SHARED_SIDE = 504;
constexpr int SHELF_STEP = 8;
// The picture's edge is repeated this far, which is as far as the widest filter looks.
constexpr int GUTTER = 2;
// A full page whose pictures in use cover less than this share of it is emptied before another page is made: the rest
// of it held pictures that are gone, whose room a shelf does not give back.
constexpr int64_t MOSTLY_GONE_DIVISOR = 4;
// What the pictures that have a texture to themselves may hold together.
constexpr int64_t MAX_LARGE_PIXELS = 32 << 20;
constexpr int NO_PAGE = -1;

struct Page {
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    int texture = 0;
    std::vector<Shelf> shelves;
    uint64_t lastUse = 0;
    int pictures = 0;
    int64_t pixelsInUse = 0;  // with their gutters

    static int ShelfHeight(int height) { return (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP; }
    int Bottom() const { return shelves.empty() ? 0 : shelves.back().top + shelves.back().height; }

    bool Fits(CSize size) const {
        const int height = ShelfHeight(size.cy);
        return Bottom() + height <= PAGE_SIDE || std::ranges::any_of(shelves, [&](const Shelf& s) {
                   return s.height == height && s.used + size.cx <= PAGE_SIDE;
               });
    }

    // Only where it fits.
    CPoint Place(CSize size) {
        const int height = ShelfHeight(size.cy);
        auto shelf = std::find_if(shelves.begin(), shelves.end(),
                                  [&](const Shelf& s) { return s.height == height && s.used + size.cx <= PAGE_SIDE; });
        if (shelf == shelves.end()) shelf = shelves.insert(shelves.end(), {Bottom(), height});
        shelf->used += size.cx;
        return CPoint{shelf->used - size.cx, shelf->top};
    }

    bool TakesMore(CSize size) const { return Fits(size) && (texture == 0 || !DrawIsTextureBusy(texture)); }
};

struct Entry {
    CachedImage image;
    int page = NO_PAGE;  // none: a texture of its own
    uint64_t lastUse = 0;
    uint64_t family = 0;
};

struct Cache {
    std::unordered_map<uint64_t, Entry> entries;
    std::unordered_map<uint64_t, int> families;  // how many entries each has
    std::vector<Page> pages;
    size_t currentPage = 0;
    int64_t largePixels = 0;
    uint64_t uses = 0;
};
// Never destroyed: what holds a family may let it go as the program ends.
Cache& g_cache = *new Cache;

int64_t PixelsOf(const CRect& rect) { return int64_t(rect.Width()) * rect.Height(); }

using EntryIterator = std::unordered_map<uint64_t, Entry>::iterator;

// A picture of its own gives back its texture; the last picture of a page leaves it empty, its texture kept for the
// next ones.
EntryIterator Erase(EntryIterator at) {
    const Entry& entry = at->second;
    if (entry.family != 0) {
        const auto family = g_cache.families.find(entry.family);
        if (family != g_cache.families.end() && --family->second <= 0) g_cache.families.erase(family);
    }
    if (entry.page == NO_PAGE) {
        g_cache.largePixels -= PixelsOf(entry.image.rect);
        DrawDeleteTexture(entry.image.texture);
    } else if (Page& page = g_cache.pages[size_t(entry.page)]; --page.pictures <= 0) {
        DrawReuseTexture(page.texture);
        page.shelves.clear();
        page.pictures = 0;
        page.pixelsInUse = 0;
    } else {
        page.pixelsInUse -= int64_t(entry.image.rect.Width() + 2 * GUTTER) * (entry.image.rect.Height() + 2 * GUTTER);
    }
    return g_cache.entries.erase(at);
}

// The page starts again, empty. Whatever is still wanted from it is simply painted again. Its texture is kept, or given
// up for a new one where the driver may still be drawing from it.
size_t EmptyPage(std::vector<Page>::iterator page, bool keepTexture) {
    const auto index = static_cast<int>(page - g_cache.pages.begin());
    for (auto at = g_cache.entries.begin(); at != g_cache.entries.end();)
        at = at->second.page == index ? Erase(at) : std::next(at);
    const int texture = keepTexture ? page->texture : 0;
    if (!keepTexture) DrawDeleteTexture(page->texture);
    *page = {};
    page->texture = texture;
    return size_t(index);
}

size_t PageFor(CSize size) {
    std::vector<Page>& pages = g_cache.pages;
    if (g_cache.currentPage < pages.size() && pages[g_cache.currentPage].TakesMore(size)) return g_cache.currentPage;
    const auto free = std::ranges::find_if(pages, [&](const Page& page) { return page.TakesMore(size); });
    if (free != pages.end()) return size_t(free - pages.begin());
    const auto mostlyGone = std::ranges::find_if(pages, [&](const Page& page) {
        return !page.Fits(size) && page.pixelsInUse < int64_t(PAGE_SIDE) * PAGE_SIDE / MOSTLY_GONE_DIVISOR &&
               !DrawIsTextureBusy(page.texture);
    });
    if (mostlyGone != pages.end()) return EmptyPage(mostlyGone, true);
    if (pages.size() < NUM_PAGES) {
        pages.emplace_back();
        return pages.size() - 1;
    }
    // All are full or busy: rather than drop pictures that are still shown, wait for the driver.
    if (g_cache.currentPage < pages.size() && pages[g_cache.currentPage].Fits(size)) return g_cache.currentPage;
    return EmptyPage(std::ranges::min_element(pages, {}, &Page::lastUse), false);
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

Entry AddShared(const Image& image) {
    const Image padded = WithGutter(image);
    const size_t index = PageFor(padded.Size());
    g_cache.currentPage = index;
    Page& page = g_cache.pages[index];
    const CPoint at = page.Place(padded.Size());
    if (page.texture == 0) {
        page.texture = DrawGenTexture(DrawFilter::Linear);
        DrawSetTexture(page.texture, DrawFormat::Rgba, {PAGE_SIDE, PAGE_SIDE}, nullptr);
    }
    DrawAppendTexture(page.texture, CRect::FromSize(at, padded.Size()), padded.pixels.data());
    ++page.pictures;
    page.pixelsInUse += PixelsOf(padded.Bounds());
    return {{page.texture, CRect::FromSize(at + CPoint{GUTTER, GUTTER}, image.Size())}, static_cast<int>(index)};
}

void DropOldestLarge() {
    const auto age = [](const auto& pair) { return pair.second.page == NO_PAGE ? pair.second.lastUse : UINT64_MAX; };
    Erase(std::min_element(g_cache.entries.begin(), g_cache.entries.end(),
                           [&](const auto& a, const auto& b) { return age(a) < age(b); }));
}

Entry AddLarge(const Image& image) {
    const int64_t pixels = PixelsOf(image.Bounds());
    while (g_cache.largePixels > 0 && g_cache.largePixels + pixels > MAX_LARGE_PIXELS) DropOldestLarge();
    g_cache.largePixels += pixels;

    const int texture = DrawGenTexture(DrawFilter::Linear);
    DrawSetTexture(texture, DrawFormat::Rgba, image.Size(), image.pixels.data());
    return {{texture, image.Bounds()}};
}

}  // namespace

ImageKey ImageKey::Unique() {
    static uint64_t s_count = 0;
    ImageKey key = ImageKey().With(++s_count);
    key.m_family = s_count;
    return key;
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
    Entry& entry = found->second;
    entry.lastUse = ++g_cache.uses;
    if (entry.page != NO_PAGE) g_cache.pages[size_t(entry.page)].lastUse = entry.lastUse;
    return &entry.image;
}

CachedImage AddCachedImage(ImageKey key, const Image& image) {
    if (!g_draw.renderer || image.IsEmpty()) return {};
    if (const auto old = g_cache.entries.find(key.Hash()); old != g_cache.entries.end()) Erase(old);
    const bool large = image.width > MAX_SHARED_SIDE || image.height > MAX_SHARED_SIDE;
    Entry entry = large ? AddLarge(image) : AddShared(image);
    entry.image.opaque =
        std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return p >= ALPHA_MASK; });
    entry.lastUse = ++g_cache.uses;
    if (entry.page != NO_PAGE) g_cache.pages[size_t(entry.page)].lastUse = entry.lastUse;
    entry.family = key.Family();
    if (entry.family != 0) ++g_cache.families[entry.family];
    g_cache.entries[key.Hash()] = entry;
    return entry.image;
}

size_t ImageCachePageCount() { return g_cache.pages.size(); }

void ForgetCachedImages(ImageKey family) {
    if (family.Family() == 0 || !g_cache.families.contains(family.Family())) return;
    for (auto at = g_cache.entries.begin(); at != g_cache.entries.end();)
        at = at->second.family == family.Family() ? Erase(at) : std::next(at);
}

void ClearImageCache() {
    for (const auto& [hash, entry] : g_cache.entries) {
        if (entry.page == NO_PAGE) DrawDeleteTexture(entry.image.texture);
    }
    for (const Page& page : g_cache.pages) DrawDeleteTexture(page.texture);
    g_cache = {};
}
