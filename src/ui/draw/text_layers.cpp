// An item's text, and the content of an edit field.
#include "foundation/clock.h"
#include "foundation/engine_settings.h"
#include "ui/draw/item_layers.h"
#include "ui/item_text.h"
#include "ui/scrolling.h"
#include "video/draw.h"

namespace {

constexpr uint32_t UNCLICKABLE_TEXT = 0x808080;
constexpr CPoint PRESSED_SHIFT{2, 2};
// The colour with which the campaign's spoken lines begin: CTavoshEngine::COLOR_DIALOG_OVK at full alpha, which the
// menus, lying above the application, cannot name.
constexpr uint32_t CAMPAIGN_DIALOG_COLOR = 0xFF7DA58C;

bool BeginsAsCampaignDialogue(std::string_view text) {
    static const CString command = FormatString("^%#010x", CAMPAIGN_DIALOG_COLOR);
    return text.starts_with(command.View());
}

// In a list's cell these are the list's colours and rows.
const uiVariant* ColorAttribute(const ItemDrawing& drawing) {
    const uiItem& item = drawing.item;
    if (item.listFocusActive && item.focusColor && item.listDrawRow == item.listFocusRow) return item.focusColor;
    if (item.highlightColor && item.listSelectedRow != 0 && item.listSelectedRow == item.listDrawRow &&
        uiIsTrue(item.textHighlight)) {
        return item.highlightColor;
    }
    if (!item.listFocusActive && item.focusColor && drawing.IsSelected()) return item.focusColor;
    return item.textColor;
}

uint32_t TextColor(const ItemDrawing& drawing) {
    const auto color = static_cast<uint32_t>(uiVariantAsInt(ColorAttribute(drawing)));
    return drawing.IsButton() && !uiIsTrueOrAbsent(drawing.item.clickable) ? UNCLICKABLE_TEXT : color;
}

void Draw(std::string_view text, const uiTextLayout& layout, const CRect& clip, uint32_t color, int alpha) {
    const DrawStateScope scope;
    DrawColor(WithAlpha(color, alpha));
    fontDraw(text, layout.box, clip, layout.font, layout.style);
}

char CaretGlyph() {
    constexpr uint32_t BLINK_BIT = 512;
    return ClockMilliseconds() & BLINK_BIT ? '\0' : 'I';
}

}  // namespace

void DrawItemText(ItemDrawing& drawing) {
    uiItem& item = drawing.item;
    const std::optional<CString> given = uiItemText(item);
    if (!given) return;
    const uint32_t color = TextColor(drawing);
    std::string text = given->str();
    if (item.upper) upperUTF8(text.data());
    if (item.lower) lowerUTF8(text.data());

    uiTextLayout layout = uiLayOutText(item, drawing.rect);
    if (drawing.IsButton() && drawing.IsCaptured()) layout.box = layout.box + PRESSED_SHIFT;
    if (IsCampaignMode() && BeginsAsCampaignDialogue(text)) layout.style.indent = 0;

    item.contentHeight = layout.HeightOf(text);
    if (item.scrollbarFunc) {
        const int before = uiBounded(item.scrollOffset);
        drawing.maySpringBack = scrollbarFunction(item);
        layout.box.OffsetRect(0, uiBounded(item.scrollOffset) - before);
    }
    layout.style.shadow = uiIsTrue(item.shadow);
    Draw(text, layout, drawing.clip, color, drawing.alpha);
}

void DrawEditText(const ItemDrawing& drawing) {
    uiItem& item = drawing.item;
    std::optional<CString> text = uiGetVariableText(item.var);
    if (item.placeholder && (!text || text->IsEmpty())) text = uiVariantAsString(item.placeholder);
    if (!text) return;

    uiTextLayout layout = uiLayOutEdit(item, drawing.rect);
    layout.style.cursor = {item.editCursor, item.editSelectionStart, item.editSelectionEnd, CaretGlyph()};
    item.contentHeight = layout.HeightOf(*text);
    Draw(*text, layout, drawing.rect, static_cast<uint32_t>(uiVariantAsInt(item.textColor)), drawing.alpha);
}
