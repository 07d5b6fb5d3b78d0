// A font by name with a size and a colour of its own, for text that is drawn outside the menus.
#pragma once

#include <string_view>

#include "res/res_ref.h"
#include "video/color.h"
#include "video/font.h"

class CVidFont {
public:
    static constexpr int DEFAULT_POINT_SIZE = 12;

    // Also puts the point size back to the default. A name that no font has leaves the empty name.
    void SetResRef(const CResRef& name);
    const CResRef& GetResRef() const { return m_name; }
    Font* GetFont() const { return fontLoad(m_name); }

    void SetPointSize(int point) { m_pointSize = point; }
    int GetPointSize() const { return m_pointSize; }
    void SetZoom(int percent) { m_zoom = percent; }

    // Text is drawn in the colour times the tint.
    void SetColor(uint32_t color) { m_color = color & RGB_MASK; }
    uint32_t GetForegroundColor() const { return m_color; }
    void SetTintColor(uint32_t color) { m_tint = color & RGB_MASK; }

    // Never 0, not even without a font: callers divide by it.
    int GetFontHeight() const;
    // `minimum`, here and below, is TextStyle::minimum.
    int GetStringLength(std::string_view text, int maxWidth, bool minimum = false) const;
    int GetStringHeight(std::string_view text, int maxWidth, bool minimum = false) const;

    // The alignments are FontAlign values. Returns the height of the text.
    int RenderTextWrap(std::string_view text, int x, int y, int width, int height, const CRect& clip, int alignH,
                       int alignV, bool shadow = false, bool minimum = false, int alpha = 255,
                       bool highlight = false) const;

private:
    int ZoomedSize() const { return m_pointSize * m_zoom / 100; }

    CResRef m_name;
    int m_pointSize = DEFAULT_POINT_SIZE;
    int m_zoom = 100;
    uint32_t m_color = RGB_WHITE;
    uint32_t m_tint = RGB_WHITE;
};
