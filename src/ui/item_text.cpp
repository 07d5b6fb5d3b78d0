#include "ui/item_text.h"

#include "foundation/engine_settings.h"
#include "ui/host.h"
#include "ui/scrolling.h"

namespace {

constexpr int DEFAULT_POINT_SIZE = 10;

int ScrollbarRoom(const uiItem& item) { return item.scrollbar ? SCROLLBAR_WIDTH : 0; }

int Indent(const uiItem& item) { return uiBounded(uiVariantAsInt(item.indent)); }

Font* FontOf(const uiItem& item) { return item.font ? fontLoad(item.font) : uiDefaultFont(); }

uiTextLayout LayOut(const uiItem& item, CRect box, Font* font) {
    box.right -= ScrollbarRoom(item);
    box.OffsetRect(0, uiBounded(item.scrollOffset));
    // What cannot scroll shrinks to fit.
    const int fit = item.scrollbar || item.scrollbarFunc ? 0 : FONT_FIT_BOX;
    return {
        box,
        font,
        {.alignH = item.alignH | fit, .alignV = item.alignV | fit, .point = uiPointSize(item), .indent = Indent(item)}};
}

}  // namespace

std::optional<CString> uiItemText(const uiItem& item) {
    if (!item.text) return std::nullopt;
    if (item.text->kind == uiVariant::NUMBER) return uiGetHost().FetchString(static_cast<uint32_t>(item.text->value));
    return uiVariantAsString(item.text);
}

Font* uiDefaultFont() { return fontLoad("NORMAL"); }

int uiPointSize(const uiItem& item) {
    const int point = item.useFontZoom == 1 ? uiZoomedPointSize(item.point) : uiBounded(item.point);
    return point != 0 ? point : DEFAULT_POINT_SIZE;
}

int uiZoomedPointSize(int point) { return uiBounded(int64_t{point} * uiGetHost().GetSettings().fontZoom / 100); }

uiTextLayout uiLayOutText(const uiItem& item, const CRect& rect) {
    CRect box = rect;
    box.DeflateRect(item.pad.left, item.pad.top, item.pad.right, item.pad.bottom);
    return LayOut(item, box, FontOf(item));
}

uiTextLayout uiLayOutEdit(const uiItem& item, const CRect& rect) {
    return LayOut(item, rect, !item.font && IsCampaignMode() ? fontLoad("BOOKMANI") : FontOf(item));
}

int getItemTextHeight(const uiItem& item, int width) {
    const std::optional<CString> text = !item.text && item.var ? uiGetVariableText(item.var) : uiItemText(item);
    if (!text) return 0;
    return fontStringHeight(FontOf(item), uiBounded(width) - ScrollbarRoom(item), *text, uiPointSize(item),
                            Indent(item));
}
