// Inside the font cache: a font, its glyphs at one size, and the textures on which they are packed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/geometry.h"
#include "video/draw.h"

class CResRef;
class FontStrike;
class TrueTypeFile;

// Lengths are window pixels, and a size is the height of a line.
class Font {
public:
    struct Picture {
        CRect place;  // seen from the pen at the top of the line
        CSize size;   // of the texels
        std::vector<uint8_t> texels;
    };

    static std::unique_ptr<Font> FromTrueType(std::shared_ptr<const TrueTypeFile> file);
    // Null unless the animation loads and has a character in it.
    static std::unique_ptr<Font> FromCell(const CResRef& name);

    virtual ~Font();

    // The height of a line in interface units, for a font that comes in one size only; else 0.
    virtual int FixedHeight() const { return 0; }
    FontStrike& AtSize(int size);

private:
    friend class FontStrike;

    virtual DrawFormat Format() const = 0;
    virtual int Advance(char32_t code, int size) const = 0;
    virtual Picture Paint(char32_t code, int size) const = 0;

    std::map<int, std::unique_ptr<FontStrike>> m_strikes;
};

class FontStrike {
public:
    struct Glyph {
        int texture = 0;  // 0: nothing to draw
        CRect texels;
        CRect place;
    };

    FontStrike(const Font& font, int size);
    ~FontStrike();

    int LineHeight() const { return m_size; }
    int Advance(char32_t code) { return code < m_asciiAdvances.size() ? m_asciiAdvances[code] : WideAdvance(code); }

    // Call before a run of GetGlyph: it forgets glyphs whose textures went with an earlier window.
    void BeginDrawing();
    const Glyph& GetGlyph(char32_t code);

private:
    struct Page;

    int WideAdvance(char32_t code);
    Glyph Pack(const Font::Picture& picture);

    const Font& m_font;
    int m_size = 0;
    std::array<int, 128> m_asciiAdvances{};
    std::unordered_map<char32_t, int> m_wideAdvances;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::vector<std::unique_ptr<Page>> m_pages;
};
