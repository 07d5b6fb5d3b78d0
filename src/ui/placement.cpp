#include "ui/placement.h"

#include "ui/interaction.h"
#include "video/vid_poly.h"

namespace {

int32_t Align(uiAlign align, int32_t from, int32_t to, int32_t length) {
    if (align == UI_ALIGN_CENTER) return (from + to) / 2 - length / 2;
    return align == UI_ALIGN_END ? to - length : from;
}

}  // namespace

CRect alignWindow(const uiMenu& menu, const CRect& screen) {
    const CSize size{uiBounded(menu.width), uiBounded(menu.height)};
    return CRect::FromSize({Align(menu.alignH, screen.left, screen.right, size.cx),
                            Align(menu.alignV, screen.top, screen.bottom, size.cy)},
                           size);
}

CRect uiPlaceMenu(const uiMenu& menu, const CRect& screen) {
    return alignWindow(menu, screen) + CPoint{uiBounded(menu.offsetX), uiBounded(menu.offsetY)};
}

CRect uiPlaceItem(const uiItem& item, const CRect& screen) {
    return item.area.At(item.menu ? uiPlaceMenu(*item.menu, screen).TopLeft() : CPoint{});
}

bool IsPointInBounds(CPoint point, const uiItem& item, CPoint origin) {
    return IsPointInBounds(point, item.area, &item, origin);
}

bool IsPointInBounds(CPoint point, const uiArea& area, const uiItem* item, CPoint origin) {
    if (!area.At(origin).PtInRect(point)) return false;
    if (!item || !item->boundingPoints || editorMode) return true;
    return CVidPoly::IsPtInPoly(item->boundingPoints, item->boundingPointCount, point - origin);
}

uiItem* getItemAtPoint(uiItem* first, CPoint origin, CPoint point) {
    uiItem* found = nullptr;
    for (uiItem& item : uiItems(first)) {
        if (item.IsEnabled() && !item.removed && !item.ignoreEvents && IsPointInBounds(point, item, origin)) {
            found = &item;
        }
    }
    // A later item's script may have removed it.
    return found && !found->removed ? found : nullptr;
}
