// The drawing of one item. It does not go by the item's kind: each attribute that is there adds its layer, always in
// the same order.
#pragma once

#include "ui/interaction.h"
#include "ui/menu.h"
#include "video/render_flags.h"

// Where, and how strongly, an item is to be drawn.
struct uiDrawContext {
    uiMenu* menu = nullptr;
    CPoint menuOrigin;
    CRect origin;  // what the item's area counts from: the menu, or the cell of a list
    CRect clip;
    int alpha = 255;
};

// False when the item is not enabled.
bool drawItem(uiItem& item, const uiDrawContext& context);

// An item on its way through the layers. Its picture narrows the clip for those that follow.
struct ItemDrawing : uiDrawContext {
    uiItem& item;
    CRect rect;
    // Unless a script has decided the scroll position.
    bool maySpringBack = true;

    bool IsCaptured() const { return itemCapture.item == &item; }
    bool IsSelected() const { return selectedItem == &item; }
    bool IsButton() const { return item.kind == uiItemKind::Button; }
};

inline constexpr uint32_t STRETCHED_BACKDROP = RENDER_BACKDROP | RENDER_SCALED | RENDER_COLOR_KEY;

inline int uiClampAlpha(int alpha) { return std::clamp(alpha, 0, 255); }

// The layers that have files of their own.
void DrawMovie(const ItemDrawing& drawing);
void DrawStillPictures(const ItemDrawing& drawing);
void DrawBam(ItemDrawing& drawing);
void DrawItemText(ItemDrawing& drawing);
void DrawEditText(const ItemDrawing& drawing);
void DrawListRows(ItemDrawing& drawing);
