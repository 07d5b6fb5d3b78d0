// Where menus and items lie on the screen, and which item lies at a point. Drawing and input must agree on both.
#pragma once

#include "ui/menu.h"

// The menu's rectangle within `screen` by its alignment alone.
CRect alignWindow(const uiMenu& menu, const CRect& screen);
// With its offset, too: where it really is. Item areas count from this rectangle's corner.
CRect uiPlaceMenu(const uiMenu& menu, const CRect& screen);
// For an item of a menu's own list.
CRect uiPlaceItem(const uiItem& item, const CRect& screen);
// Half of the size from the corner, which CRect::CenterPoint is not left of or above the screen.
inline CPoint uiCenterOf(const CRect& rect) { return rect.TopLeft() + CPoint{rect.Width() / 2, rect.Height() / 2}; }

// Whether the point lies in the item's area and, unless the editor is on, in its polygon.
bool IsPointInBounds(CPoint point, const uiItem& item, CPoint origin);
// The same for another area than the item's own. The item may be null.
bool IsPointInBounds(CPoint point, const uiArea& area, const uiItem* item, CPoint origin);

// Of the enabled items at the point that take events, the one that is drawn last.
uiItem* getItemAtPoint(uiItem* first, CPoint origin, CPoint point);
