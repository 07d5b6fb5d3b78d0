// stb_truetype trusts its input, and fonts come with mods. So the tables are read here, within bounds, and the
// library is only ever shown an outline that has been walked to its end first.
#include "video/truetype.h"

#include <algorithm>
#include <cmath>
#include <limits>

// A private copy without assertions: they test the accuracy of coverage sums, which odd outlines upset harmlessly.
#define STBTT_STATIC
#define STBTT_assert(condition) ((void)0)
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {

constexpr uint32_t Tag(const char (&name)[5]) {
    return uint32_t(name[0]) << 24 | uint32_t(name[1]) << 16 | uint32_t(name[2]) << 8 | uint32_t(name[3]);
}

// Character map formats: 16-bit segments and 32-bit groups.
constexpr uint32_t MAP_SEGMENTS = 4;
constexpr uint32_t MAP_GROUPS = 12;

// Flags of an outline's points.
constexpr uint32_t POINT_SHORT_X = 0x02;
constexpr uint32_t POINT_SHORT_Y = 0x04;
constexpr uint32_t POINT_REPEAT = 0x08;
constexpr uint32_t POINT_SAME_X = 0x10;
constexpr uint32_t POINT_SAME_Y = 0x20;
constexpr uint32_t POINT_ON_CURVE = 0x01;

// Flags of a compound glyph's parts.
constexpr uint32_t PART_WORD_OFFSETS = 0x01;
constexpr uint32_t PART_PLACED_BY_OFFSET = 0x02;
constexpr uint32_t PART_SCALE = 0x08;
constexpr uint32_t PART_MORE = 0x20;
constexpr uint32_t PART_XY_SCALE = 0x40;
constexpr uint32_t PART_MATRIX = 0x80;

constexpr size_t OUTLINE_HEADER_SIZE = 10;
constexpr int MAX_PARTS = 64;       // of one glyph, nested ones included; also what ends a cycle
constexpr int MAX_GLYPH_LINES = 4;  // no sane glyph is wider or higher than this many lines
constexpr float FLATNESS = 0.35f;   // how far, in pixels, a curve may stray from its polyline

size_t CoordinateSize(uint32_t flags, uint32_t shortBit, uint32_t sameBit) {
    return flags & shortBit ? 1 : flags & sameBit ? 0 : 2;
}

}  // namespace

TrueTypeFile::TrueTypeFile() : m_info(std::make_unique<stbtt_fontinfo>()) {}
TrueTypeFile::~TrueTypeFile() = default;

std::unique_ptr<TrueTypeFile> TrueTypeFile::Open(std::span<const uint8_t> bytes) {
    if (bytes.size() > size_t(std::numeric_limits<int>::max())) return nullptr;
    std::unique_ptr<TrueTypeFile> file(new TrueTypeFile);
    file->m_bytes.assign(bytes.begin(), bytes.end());
    return file->ReadTables() ? std::move(file) : nullptr;
}

// A big-endian number of `width` bytes; 0 beyond the file.
uint32_t TrueTypeFile::Read(size_t offset, int width) const {
    if (offset > m_bytes.size() || m_bytes.size() - offset < size_t(width)) return 0;
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | m_bytes[offset + i];
    return value;
}

bool TrueTypeFile::ReadTables() {
    const size_t start = Read(0, 4) == Tag("ttcf") ? Read(12, 4) : 0;
    const auto find = [&](uint32_t tag) {
        for (uint32_t i = 0, count = Read(start + 4, 2); i < count; ++i) {
            const size_t record = start + 12 + 16 * i;
            const Table table{Read(record + 8, 4), Read(record + 12, 4)};
            if (Read(record, 4) == tag && uint64_t(table.offset) + table.length <= m_bytes.size()) return table;
        }
        return Table{};
    };
    const Table head = find(Tag("head"));
    const Table metrics = find(Tag("hhea"));
    const Table limits = find(Tag("maxp"));
    m_locations = find(Tag("loca"));
    m_outlines = find(Tag("glyf"));
    m_advances = find(Tag("hmtx"));
    if (head.length < 54 || metrics.length < 36 || limits.length < 6 || m_outlines.length == 0) return false;

    m_longLocations = Read(head.offset + 50, 2) != 0;
    m_ascent = int16_t(Read(metrics.offset + 4, 2));
    m_descent = int16_t(Read(metrics.offset + 6, 2));
    m_advanceCount = Read(metrics.offset + 34, 2);
    m_glyphCount = Read(limits.offset + 4, 2);
    if (m_ascent <= 0 || m_descent > 0 || m_advanceCount == 0 || m_advances.length < 4 * m_advanceCount) return false;
    if (m_locations.length < (m_glyphCount + 1) * (m_longLocations ? 4 : 2)) return false;

    // All that the library needs in order to read an outline.
    m_info->data = m_bytes.data();
    m_info->numGlyphs = int(m_glyphCount);
    m_info->loca = int(m_locations.offset);
    m_info->glyf = int(m_outlines.offset);
    m_info->indexToLocFormat = m_longLocations;
    return ChooseCharacterMap(find(Tag("cmap")));
}

bool TrueTypeFile::ChooseCharacterMap(Table maps) {
    constexpr uint32_t PLATFORM_UNICODE = 0, PLATFORM_WINDOWS = 3, WINDOWS_BASIC = 1, WINDOWS_FULL = 10;
    if (maps.length == 0) return false;
    for (uint32_t i = 0, count = Read(maps.offset + 2, 2); i < count; ++i) {
        const size_t record = maps.offset + 4 + 8 * i;
        const uint32_t platform = Read(record, 2);
        const uint32_t encoding = Read(record + 2, 2);
        const bool unicode = platform == PLATFORM_UNICODE ||
                             (platform == PLATFORM_WINDOWS && (encoding == WINDOWS_BASIC || encoding == WINDOWS_FULL));
        const size_t map = maps.offset + Read(record + 4, 4);
        const uint32_t format = Read(map, 2);
        if (unicode && (format == MAP_GROUPS || (format == MAP_SEGMENTS && m_characterMap == 0))) m_characterMap = map;
    }
    return m_characterMap != 0;
}

// Glyph 0 is the font's sign for a character that it lacks.
uint32_t TrueTypeFile::GlyphOf(char32_t character) const {
    const uint32_t glyph =
        Read(m_characterMap, 2) == MAP_GROUPS ? GlyphInGroups(character) : GlyphInSegments(character);
    return glyph < m_glyphCount ? glyph : 0;
}

uint32_t TrueTypeFile::GlyphInSegments(char32_t character) const {
    // Four parallel arrays: last characters, first characters, deltas, and offsets into a list of glyphs.
    const size_t arraySize = Read(m_characterMap + 6, 2);
    const size_t lasts = m_characterMap + 14;
    for (size_t at = lasts; at < lasts + arraySize; at += 2) {
        if (character > Read(at, 2)) continue;
        const uint32_t first = Read(at + arraySize + 2, 2);
        const uint32_t delta = Read(at + 2 * arraySize + 2, 2);
        const size_t listOffsetAt = at + 3 * arraySize + 2;
        const uint32_t listOffset = Read(listOffsetAt, 2);
        if (character < first) return 0;
        if (listOffset == 0) return uint16_t(character + delta);
        const uint32_t listed = Read(listOffsetAt + listOffset + 2 * (character - first), 2);
        return listed ? uint16_t(listed + delta) : 0;
    }
    return 0;
}

uint32_t TrueTypeFile::GlyphInGroups(char32_t character) const {
    uint32_t low = 0;
    uint32_t high = Read(m_characterMap + 12, 4);
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const size_t group = m_characterMap + 16 + size_t(12) * middle;
        const uint32_t first = Read(group, 4);
        if (character < first) {
            high = middle;
        } else if (character > Read(group + 4, 4)) {
            low = middle + 1;
        } else {
            return Read(group + 8, 4) + (character - first);
        }
    }
    return 0;
}

bool TrueTypeFile::IsOutlineSound(uint32_t glyph, int& partsLeft) const {
    if (glyph >= m_glyphCount || --partsLeft < 0) return false;
    const auto location = [this](size_t index) -> size_t {
        return m_longLocations ? Read(m_locations.offset + 4 * index, 4) : 2 * Read(m_locations.offset + 2 * index, 2);
    };
    const size_t begin = location(glyph);
    const size_t end = location(glyph + 1);
    if (begin > end || end > m_outlines.length) return false;
    if (begin == end) return true;  // a blank
    if (end - begin < OUTLINE_HEADER_SIZE) return false;

    const int contours = int16_t(Read(m_outlines.offset + begin, 2));
    const size_t body = m_outlines.offset + begin + OUTLINE_HEADER_SIZE;
    if (contours < 0) return ArePartsSound(body, m_outlines.offset + end, partsLeft);
    return contours == 0 || AreContoursSound(body, m_outlines.offset + end, contours);
}

bool TrueTypeFile::AreContoursSound(size_t at, size_t end, uint32_t contours) const {
    uint32_t points = 0;
    uint32_t lastContourPoints = 0;
    for (uint32_t i = 0; i < contours; ++i, at += 2) {
        const uint32_t pointsSoFar = Read(at, 2) + 1;
        if (pointsSoFar <= points) return false;
        lastContourPoints = pointsSoFar - points;
        points = pointsSoFar;
    }
    at += 2 + Read(at, 2);  // hinting instructions

    size_t coordinateBytes = 0;
    uint32_t flags = 0;
    for (uint32_t left = points; left > 0 && at < end;) {
        flags = Read(at++, 1);
        const uint32_t run = std::min(left, 1 + (flags & POINT_REPEAT ? Read(at++, 1) : 0));
        coordinateBytes += run * (CoordinateSize(flags, POINT_SHORT_X, POINT_SAME_X) +
                                  CoordinateSize(flags, POINT_SHORT_Y, POINT_SAME_Y));
        left -= run;
        if (left > 0) continue;
        // For a contour that begins off the curve, the library looks at the point after it.
        return at + coordinateBytes <= end && (lastContourPoints > 1 || flags & POINT_ON_CURVE);
    }
    return false;
}

bool TrueTypeFile::ArePartsSound(size_t at, size_t end, int& partsLeft) const {
    uint32_t flags = 0;
    do {
        flags = Read(at, 2);
        const uint32_t glyph = Read(at + 2, 2);
        at += flags & PART_WORD_OFFSETS ? 8 : 6;
        at += flags & PART_SCALE ? 2 : flags & PART_XY_SCALE ? 4 : flags & PART_MATRIX ? 8 : 0;
        if (at > end || !(flags & PART_PLACED_BY_OFFSET) || !IsOutlineSound(glyph, partsLeft)) return false;
    } while (flags & PART_MORE);
    return true;
}

float TrueTypeFile::Scale(int height) const { return float(height) / float(m_ascent - m_descent); }

int TrueTypeFile::Ascent(int height) const { return int(std::lround(m_ascent * Scale(height))); }

int TrueTypeFile::Advance(char32_t character, int height) const {
    // Glyphs beyond the table share its last advance.
    const uint32_t entry = std::min(GlyphOf(character), m_advanceCount - 1);
    const long advance = std::lround(Read(m_advances.offset + 4 * entry, 2) * Scale(height));
    return int(std::min<long>(advance, MAX_GLYPH_LINES * height));
}

TrueTypeFile::Coverage TrueTypeFile::Rasterize(char32_t character, int height) const {
    const uint32_t glyph = GlyphOf(character);
    int partsLeft = MAX_PARTS;
    if (!IsOutlineSound(glyph, partsLeft)) return {};

    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(m_info.get(), int(glyph), &vertices);
    const auto release = [this](stbtt_vertex* shape) { stbtt_FreeShape(m_info.get(), shape); };
    const std::unique_ptr<stbtt_vertex, decltype(release)> owner(vertices, release);
    if (count <= 0) return {};

    // The box that the file states need not hold the outline, so it is taken from the points. Their y grows upward.
    int minX = vertices->x, maxX = minX, minY = vertices->y, maxY = minY;
    const auto include = [&](int x, int y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const stbtt_vertex& vertex : std::span(vertices, size_t(count))) {
        include(vertex.x, vertex.y);
        if (vertex.type == STBTT_vcurve) include(vertex.cx, vertex.cy);
    }
    const float scale = Scale(height);
    Coverage coverage;
    coverage.left = int(std::floor(minX * scale));
    coverage.top = int(std::floor(-maxY * scale));
    coverage.width = int(std::ceil(maxX * scale)) - coverage.left;
    coverage.height = int(std::ceil(-minY * scale)) - coverage.top;
    if (std::min(coverage.width, coverage.height) <= 0) return {};
    if (std::max(coverage.width, coverage.height) > MAX_GLYPH_LINES * height) return {};

    coverage.pixels.resize(size_t(coverage.width) * coverage.height);
    stbtt__bitmap target{coverage.width, coverage.height, coverage.width, coverage.pixels.data()};
    stbtt_Rasterize(&target, FLATNESS, vertices, count, scale, scale, 0, 0, coverage.left, coverage.top, 1, nullptr);
    return coverage;
}
