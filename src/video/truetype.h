// A TrueType file: its metrics, and its outlines turned into coverage bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct stbtt_fontinfo;

class TrueTypeFile {
public:
    // A glyph's coverage, row by row; (left, top) is its corner seen from the pen on the base line.
    struct Coverage {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };

    // Null unless the bytes are a font (or a collection, whose first font is taken) with TrueType outlines and a
    // Unicode character map. The bytes are copied.
    static std::unique_ptr<TrueTypeFile> Open(std::span<const uint8_t> bytes);
    ~TrueTypeFile();

    // `height` is the distance in pixels from the highest ascender to the lowest descender.
    int Ascent(int height) const;
    int Advance(char32_t character, int height) const;
    Coverage Rasterize(char32_t character, int height) const;

private:
    struct Table {
        size_t offset = 0;
        size_t length = 0;
    };

    TrueTypeFile();

    uint32_t Read(size_t offset, int width) const;
    bool ReadTables();
    bool ChooseCharacterMap(Table maps);
    uint32_t GlyphOf(char32_t character) const;
    uint32_t GlyphInSegments(char32_t character) const;
    uint32_t GlyphInGroups(char32_t character) const;
    bool IsOutlineSound(uint32_t glyph, int& partsLeft) const;
    bool AreContoursSound(size_t at, size_t end, uint32_t contours) const;
    bool ArePartsSound(size_t at, size_t end, int& partsLeft) const;
    float Scale(int height) const;

    std::vector<uint8_t> m_bytes;
    std::unique_ptr<stbtt_fontinfo> m_info;
    Table m_locations;
    Table m_outlines;
    Table m_advances;
    size_t m_characterMap = 0;
    uint32_t m_glyphCount = 0;
    uint32_t m_advanceCount = 0;
    bool m_longLocations = false;
    int m_ascent = 0;
    int m_descent = 0;
};
