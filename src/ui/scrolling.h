// Scrolling an item's content, and where the parts of its scroll bar lie.
#pragma once

#include "ui/menu.h"

inline constexpr int SCROLLBAR_WIDTH = 18;
inline constexpr int SCROLLBAR_ARROW_HEIGHT = 20;
inline constexpr int SCROLLBAR_THUMB_HEIGHT = 14;

// By how much the content is taller than the item; 0 or less when it fits.
inline int uiScrollRange(const uiItem& item) { return uiBounded(int64_t{item.contentHeight} - item.area.h); }
inline bool uiHasScrollbarInUse(const uiItem& item) { return item.scrollbar && uiScrollRange(item) > 0; }
// The distance of a wheel notch, or of a frame with an arrow held.
int uiScrollStep(const uiItem& item);

// Both stop at the content's ends.
void uiScrollTo(uiItem& item, int64_t offset);
inline void uiScrollBy(uiItem& item, int64_t amount) { uiScrollTo(item, item.scrollOffset + amount); }
// One frame's worth of the controller's right stick.
void uiScrollWithStick(uiItem& item);
// Content that was dragged past an end comes half of the way back.
void uiSpringBack(uiItem& item);

// Asks the item's `scrollbar func`. False when that has decided the scroll position, which then stays as it is.
bool scrollbarFunction(uiItem& item);

struct uiScrollbarRects {
    CRect up;
    CRect track;
    CRect down;
    CRect thumb;
};

// For an item that lies at `rect` on the screen.
uiScrollbarRects getScrollbarRects(const uiItem& item, const CRect& rect);
