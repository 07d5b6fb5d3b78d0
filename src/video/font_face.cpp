#include "video/font_face.h"

#include <algorithm>
#include <bit>

#include <stb/stb_rect_pack.h>

#include "video/truetype.h"

namespace {

constexpr int BLANKS_PER_TAB = 4;
constexpr int GLYPH_GAP = 1;  // texels, so that smoothing takes nothing from a neighbour
constexpr int PAGE_LINES = 12;
constexpr int MAX_PAGE_SIDE = 1024;

class TrueTypeFont final : public Font {
public:
    explicit TrueTypeFont(std::shared_ptr<const TrueTypeFile> file) : m_file(std::move(file)) {}

private:
    DrawFormat Format() const override { return DrawFormat::Coverage; }
    int Advance(char32_t code, int size) const override { return m_file->Advance(code, size); }

    Picture Paint(char32_t code, int size) const override {
        TrueTypeFile::Coverage glyph = m_file->Rasterize(code, size);
        const int top = m_file->Ascent(size) + glyph.top;
        return {CRect{glyph.left, top, glyph.left + glyph.width, top + glyph.height}, CSize{glyph.width, glyph.height},
                std::move(glyph.pixels)};
    }

    std::shared_ptr<const TrueTypeFile> m_file;
};

}  // namespace

std::unique_ptr<Font> Font::FromTrueType(std::shared_ptr<const TrueTypeFile> file) {
    return std::make_unique<TrueTypeFont>(std::move(file));
}

Font::~Font() = default;

FontStrike& Font::AtSize(int size) {
    std::unique_ptr<FontStrike>& strike = m_strikes[size];
    if (!strike) strike = std::make_unique<FontStrike>(*this, size);
    return *strike;
}

struct FontStrike::Page {
    Page(DrawFormat format, int side) : texture(DrawGenTexture(DrawFilter::Linear)), nodes(size_t(side)) {
        DrawSetTexture(texture, format, CSize{side, side}, nullptr);
        stbrp_init_target(&packer, side - GLYPH_GAP, side - GLYPH_GAP, nodes.data(), side);
    }
    ~Page() { DrawDeleteTexture(texture); }

    int texture = 0;
    std::vector<stbrp_node> nodes;
    stbrp_context packer{};
};

FontStrike::FontStrike(const Font& font, int size) : m_font(font), m_size(size) {
    for (char32_t code = ' '; code <= '~'; ++code) m_asciiAdvances[code] = font.Advance(code, size);
    m_asciiAdvances['\t'] = BLANKS_PER_TAB * m_asciiAdvances[' '];
}

FontStrike::~FontStrike() = default;

int FontStrike::WideAdvance(char32_t code) {
    const auto [entry, isNew] = m_wideAdvances.try_emplace(code);
    if (isNew) entry->second = m_font.Advance(code, m_size);
    return entry->second;
}

void FontStrike::BeginDrawing() {
    if (m_pages.empty() || DrawIsTexture(m_pages.front()->texture)) return;
    m_glyphs.clear();
    m_pages.clear();
}

const FontStrike::Glyph& FontStrike::GetGlyph(char32_t code) {
    const auto [entry, isNew] = m_glyphs.try_emplace(code);
    if (isNew && code > ' ') entry->second = Pack(m_font.Paint(code, m_size));
    return entry->second;
}

FontStrike::Glyph FontStrike::Pack(const Font::Picture& picture) {
    const int needed = std::max(picture.size.cx, picture.size.cy) + 2 * GLYPH_GAP;
    if (picture.texels.empty() || needed > MAX_PAGE_SIDE) return {};

    stbrp_rect room{};
    room.w = picture.size.cx + GLYPH_GAP;
    room.h = picture.size.cy + GLYPH_GAP;
    if (m_pages.empty() || !stbrp_pack_rects(&m_pages.back()->packer, &room, 1)) {
        const int side = int(std::bit_ceil(unsigned(std::max(PAGE_LINES * m_size, 2 * needed))));
        m_pages.push_back(std::make_unique<Page>(m_font.Format(), std::min(side, MAX_PAGE_SIDE)));
        if (!stbrp_pack_rects(&m_pages.back()->packer, &room, 1)) return {};
    }
    const Glyph glyph{m_pages.back()->texture,
                      CRect{room.x + GLYPH_GAP, room.y + GLYPH_GAP, room.x + room.w, room.y + room.h}, picture.place};
    DrawAppendTexture(glyph.texture, glyph.texels, picture.texels.data());
    return glyph;
}
