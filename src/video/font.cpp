// Text is laid out and drawn in whole window pixels, whatever the interface's scale, so that glyphs stay sharp.
#include "video/font.h"

#include <algorithm>
#include <cmath>

#include "video/draw.h"
#include "video/font_face.h"
#include "video/text_layout.h"

namespace {

constexpr int MAX_SIZE = 79;
constexpr int MIN_READABLE_SIZE = 10;
constexpr int MIN_FITTED_SIZE = 2;
constexpr int ALIGN_MASK = FONT_ALIGN_END | FONT_ALIGN_CENTER;
constexpr int SHADOW_OFFSETS[] = {2, 1};
constexpr int HIGHLIGHT_ALPHA = 150;
constexpr int HIGHLIGHT_MARGIN = 6;
constexpr int SELECTION_ALPHA = 80;
constexpr float ROUNDING_SLACK = 0.01f;  // keeps a length that was converted and converted back from losing a pixel
constexpr float MAX_LENGTH = 1 << 28;

FontHighlightPainter g_highlightPainter = nullptr;

int Floor(float length) { return int(std::floor(std::clamp(length + ROUNDING_SLACK, -MAX_LENGTH, MAX_LENGTH))); }
int Round(float length) { return Floor(length + 0.5f); }
int Ceil(float length) { return -Floor(-length); }

int WidthInWindow(int width) { return Floor(DrawTransformToScreenW(float(width))); }
int WidthInInterface(int pixels) { return Ceil(DrawTransformFromScreenW(float(pixels))); }
int HeightInInterface(int pixels) { return Ceil(DrawTransformFromScreenH(float(pixels))); }

CPoint InWindow(int x, int y) { return {Round(XScreenToZoomed(float(x))), Round(YScreenToZoomed(float(y)))}; }

CRect InWindow(const CRect& rect) {
    const CPoint from = InWindow(rect.left, rect.top), to = InWindow(rect.right, rect.bottom);
    return {from.x, from.y, to.x, to.y};
}

int SizeInWindow(const Font& font, int point, bool minimum) {
    if (font.FixedHeight() > 0) return std::max(1, Round(DrawTransformToScreenH(float(font.FixedHeight()))));
    return std::clamp(Round(DrawTransformToScreenH(float(point))), minimum ? MIN_READABLE_SIZE : 1, MAX_SIZE);
}

TextLayout Wrapped(Font& font, int width, std::string_view text, int point, int indent, bool minimum) {
    TextLayout layout(text);
    layout.Wrap(font.AtSize(SizeInWindow(font, point, minimum)), WidthInWindow(width), WidthInWindow(indent));
    return layout;
}

int Aligned(int align, int from, int to, int length) {
    switch (align & ALIGN_MASK) {
        case FONT_ALIGN_END: return to - length;
        case FONT_ALIGN_CENTER: return from + (to - from - length) / 2;
        default: return from;
    }
}

// A text at its final size and place in the window.
class PlacedText {
public:
    PlacedText(std::string_view text, const CRect& box, const CRect& clip, Font& font, const TextStyle& style)
        : m_layout(text), m_box(InWindow(box)), m_clip(InWindow(clip)), m_alignH(style.alignH) {
        const int fit = font.FixedHeight() > 0 ? 0 : style.alignH | style.alignV;
        for (int size = SizeInWindow(font, style.point, style.minimum);; --size) {
            m_strike = &font.AtSize(size);
            m_layout.Wrap(*m_strike, WidthInWindow(box.Width()), WidthInWindow(style.indent));
            const bool fits = (!(fit & FONT_FIT_BOX) || Fits(box)) && (!(fit & FONT_FIT_CLIP) || Fits(clip));
            if (fits || size <= MIN_FITTED_SIZE) break;
        }
        m_top = Aligned(style.alignV, m_box.top, m_box.bottom, int(LineCount()) * m_strike->LineHeight());
    }

    size_t LineCount() const { return m_layout.Lines().size(); }
    int Height() const { return m_layout.Height(); }

    CRect Bounds() const {
        const int left = Aligned(m_alignH, m_box.left, m_box.right, m_layout.Width());
        return {left, m_top, left + m_layout.Width(), m_top + Height()};
    }

    int IndexAt(CPoint point) const {
        const size_t line = std::min(size_t(std::max(0, point.y - m_top) / m_strike->LineHeight()), LineCount() - 1);
        return m_layout.IndexAt({line, point.x - Origin(line).x});
    }

    void Draw(const TextStyle& style) const {
        const uint32_t colour = DrawGetColor();
        const bool editing = style.cursor.position >= 0;
        m_strike->BeginDrawing();
        if (editing) DrawSelection(style.cursor, colour);
        if (style.shadow) {
            for (const int offset : SHADOW_OFFSETS) DrawLines(offset, colour & ALPHA_MASK, false);
        }
        DrawLines(0, colour, true);
        if (editing && style.cursor.glyph) {
            const TextLayout::Caret caret = m_layout.CaretAt(style.cursor.position);
            const CPoint origin = Origin(caret.line);
            // Centred between two characters, but not half outside the field at the start of a line.
            const int x = std::max(origin.x + caret.x - m_strike->Advance(uint8_t(style.cursor.glyph)) / 2, m_box.left);
            DrawColor(colour);
            DrawGlyph(uint8_t(style.cursor.glyph), x, origin.y);
        }
    }

private:
    bool Fits(const CRect& rect) const {
        return !m_layout.BrokeWord() && m_layout.Width() <= WidthInWindow(rect.Width()) &&
               Height() <= Round(DrawTransformToScreenH(float(rect.Height())));
    }

    CPoint Origin(size_t line) const {
        return {Aligned(m_alignH, m_box.left, m_box.right, m_layout.Lines()[line].width),
                m_top + int(line) * m_strike->LineHeight()};
    }

    // Calls visit(character, x, y) for the lines that can reach into the clip rectangle.
    void ForVisibleCharacters(const auto& visit) const {
        const int lineHeight = m_strike->LineHeight();
        for (size_t i = 0; i < LineCount(); ++i) {
            const CPoint origin = Origin(i);
            if (origin.y + 2 * lineHeight < m_clip.top || origin.y - lineHeight > m_clip.bottom) continue;
            int x = origin.x + m_layout.Lines()[i].indent;
            for (const TextLayout::Character& character : m_layout.Characters(m_layout.Lines()[i])) {
                visit(character, x, origin.y);
                x += character.advance;
            }
        }
    }

    void DrawSelection(const TextCursor& cursor, uint32_t colour) const {
        DrawColor(WithAlpha(colour, ScaleLevel(AlphaOf(colour), SELECTION_ALPHA)));
        ForVisibleCharacters([&](const TextLayout::Character& character, int x, int y) {
            if (character.index < cursor.selectionStart || character.index >= cursor.selectionEnd) return;
            DrawQuad(CRect{x, y, x + character.advance, y + m_strike->LineHeight()}, m_clip);
        });
    }

    void DrawLines(int offset, uint32_t colour, bool obeyCommands) const {
        ForVisibleCharacters([&](const TextLayout::Character& character, int x, int y) {
            DrawColor(obeyCommands && character.colour ? WithAlpha(*character.colour, AlphaOf(colour)) : colour);
            DrawGlyph(character.code, x + offset, y + offset);
        });
    }

    void DrawGlyph(char32_t code, int x, int y) const {
        const FontStrike::Glyph& glyph = m_strike->GetGlyph(code);
        if (!glyph.texture) return;
        const CRect& place = glyph.place;
        DrawBindTexture(glyph.texture);
        DrawQuad(CRect{x + place.left, y + place.top, x + place.right, y + place.bottom}, glyph.texels, m_clip);
    }

    TextLayout m_layout;
    FontStrike* m_strike = nullptr;
    CRect m_box;
    CRect m_clip;
    int m_alignH = FONT_ALIGN_START;
    int m_top = 0;
};

void DrawHighlight(const PlacedText& placed, const CRect& box) {
    const CRect text = placed.Bounds();
    const CPoint corner = InWindow(box.left, box.top);
    const int left = box.left + WidthInInterface(text.left - corner.x);
    const int top = box.top + HeightInInterface(text.top - corner.y);
    const CRect frame{left - HIGHLIGHT_MARGIN, top - HIGHLIGHT_MARGIN,
                      left + WidthInInterface(text.Width()) + HIGHLIGHT_MARGIN,
                      top + HeightInInterface(text.Height()) + HIGHLIGHT_MARGIN};
    const DrawStateScope state;
    g_highlightPainter(frame, ScaleLevel(AlphaOf(DrawGetColor()), HIGHLIGHT_ALPHA));
}

}  // namespace

int fontDraw(std::string_view text, const CRect& box, const CRect& clip, Font* font, const TextStyle& style) {
    if (!font) return 0;
    const PlacedText placed(text, box, clip, *font, style);
    if (style.highlight && g_highlightPainter && !text.empty()) DrawHighlight(placed, box);

    const DrawStateScope state;
    DrawAlphaBlending();
    DrawOrtho11Begin();
    placed.Draw(style);
    DrawOrtho11End();
    return HeightInInterface(placed.Height());
}

int fontStringLength(Font* font, int maxWidth, std::string_view text, int point, int indent, bool minimum) {
    return font ? WidthInInterface(Wrapped(*font, maxWidth, text, point, indent, minimum).Width()) : 0;
}

int fontStringHeight(Font* font, int width, std::string_view text, int point, int indent, bool minimum) {
    return font ? HeightInInterface(Wrapped(*font, width, text, point, indent, minimum).Height()) : 0;
}

int fontLineHeight(Font* font, int point) {
    if (!font) return 0;
    return font->FixedHeight() > 0 ? font->FixedHeight() : point;
}

std::vector<std::string_view> fontSplitString(Font* font, int width, std::string_view text, int point) {
    std::vector<std::string_view> lines;
    if (!font || text.empty()) return lines;
    const TextLayout layout = Wrapped(*font, width, text, point, 0, false);
    for (const TextLayout::Line& line : layout.Lines()) lines.push_back(layout.Text(line));
    return lines;
}

int fontLineCount(std::string_view text, const CRect& box, const CRect& clip, Font* font, const TextStyle& style) {
    return font ? int(PlacedText(text, box, clip, *font, style).LineCount()) : 0;
}

int fontGetCursorPos(std::string_view text, const CRect& box, const CRect& clip, Font* font, const TextStyle& style,
                     CPoint point) {
    return font ? PlacedText(text, box, clip, *font, style).IndexAt(InWindow(point.x, point.y)) : 0;
}

int fontGetOverflowAlpha(int top, int bottom, const CRect& clip, int alpha) {
    const int outside = std::max(0, clip.top - top) + std::max(0, bottom - clip.bottom);
    if (outside == 0) return alpha;
    const int height = bottom - top;
    const int faded = height > outside ? int(int64_t(alpha) * (height - outside) / height) : 0;
    return faded >= 0 && faded <= 255 ? faded : 0;
}

void fontSetHighlightPainter(FontHighlightPainter painter) { g_highlightPainter = painter; }
