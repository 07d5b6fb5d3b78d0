#include "video/vid_font.h"

#include <algorithm>

#include "video/draw.h"

void CVidFont::SetResRef(const CResRef& name) {
    m_name = fontLoad(name) ? name : CResRef();
    m_pointSize = DEFAULT_POINT_SIZE;
}

int CVidFont::GetFontHeight() const { return std::max(1, fontLineHeight(GetFont(), ZoomedSize())); }

int CVidFont::GetStringLength(std::string_view text, int maxWidth, bool minimum) const {
    return fontStringLength(GetFont(), maxWidth, text, ZoomedSize(), 0, minimum);
}

int CVidFont::GetStringHeight(std::string_view text, int maxWidth, bool minimum) const {
    return fontStringHeight(GetFont(), maxWidth, text, ZoomedSize(), 0, minimum);
}

int CVidFont::RenderTextWrap(std::string_view text, int x, int y, int width, int height, const CRect& clip, int alignH,
                             int alignV, bool shadow, bool minimum, int alpha, bool highlight) const {
    const TextStyle style{.alignH = alignH,
                          .alignV = alignV,
                          .point = ZoomedSize(),
                          .shadow = shadow,
                          .highlight = highlight,
                          .minimum = minimum};
    const DrawStateScope state;
    DrawColor(WithAlpha(TintColor(m_color, m_tint), alpha));
    return fontDraw(text, CRect{x, y, x + width, y + height}, clip, GetFont(), style);
}
