// An item's text, and the font and size it is set in. Measuring, drawing and placing a caret all go by these.
#pragma once

#include "ui/menu.h"
#include "video/font.h"

// The `text` attribute, with a number constant looked up in the talk table. Nothing when there is no text.
std::optional<CString> uiItemText(const uiItem& item);

Font* uiDefaultFont();
// With the player's zoom where the item asks for it.
int uiPointSize(const uiItem& item);
int uiZoomedPointSize(int point);

struct uiTextLayout {
    CRect box;  // moved by the item's scrolling
    Font* font = nullptr;
    TextStyle style;

    int HeightOf(std::string_view text) const { return fontStringHeight(font, box.Width(), text, style.point); }
};

// For an item that lies at `rect` on the screen: its `text`, and the content of an edit field.
uiTextLayout uiLayOutText(const uiItem& item, const CRect& rect);
uiTextLayout uiLayOutEdit(const uiItem& item, const CRect& rect);

// The height of the item's text, or else of its variable's, wrapped to that width less its scroll bar.
int getItemTextHeight(const uiItem& item, int width);
