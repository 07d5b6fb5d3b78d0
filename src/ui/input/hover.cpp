// The pointer's way over the items: their enter and exit handlers, the tooltip's rest, and the selection that follows.
#include "ui/input/handlers.h"
#include "ui/list_rows.h"
#include "ui/navigation.h"

namespace {

constexpr const char* HOVERED_ROW = "mouseoverRow";

bool BelongsTo(const uiItem* item, const uiMenu& menu) { return item && item->menu == &menu; }

bool StayOrLeave(uiItem& hovered, const CRect& menuRect, CPoint point) {
    if (hovered.table) {
        const int row = hovered.listFocusRow = GetListRowAtPoint(point, hovered, menuRect);
        if (row != uiGetVariableInt(HOVERED_ROW)) {
            LuaSetGlobal(HOVERED_ROW, row);
            hovered.Run(hovered.actionenter);
        }
    }
    if (mouseOver && IsInside(point, *mouseOver, menuRect)) return true;
    uiEndHover();
    return false;
}

bool Enter(uiItem& item, const CRect& menuRect, CPoint point) {
    if (!item.IsEnabled() || !uiIsTrueOrAbsent(item.clickable)) return false;
    if (item.table && !uiIsTrue(item.ignoreFocus)) {
        item.listFocusRow = GetListRowAtPoint(point, item, menuRect);
        if (item.listFocusRow != -1) LuaSetGlobal(HOVERED_ROW, item.listFocusRow);
    }
    uiEndHover();
    item.Run(item.actionenter);
    if (!item.removed) mouseOver = &item;
    return true;
}

void FocusRowAt(uiItem& list, const CRect& menuRect, CPoint point) {
    const int rowCount = uiRowCount(list);
    if (rowCount < 1) return;
    const int row = uiNearestListRow(point, list, menuRect, rowCount);
    if (!uiIsRowEnabled(list, row)) return;
    list.listFocusRow = row;
    list.listFocusColumn = 1;
}

void FollowWithSelection(const uiMenu& menu, uiItem* item, const CRect& menuRect, CPoint point) {
    if (!item || !getItemNavigatable(*item, false)) {
        if (BelongsTo(selectedItem, menu) && selectedItem != item) setSelectedItem(nullptr);
    } else if (item->kind == uiItemKind::List) {
        setSelectedItem(item);
        FocusRowAt(*item, menuRect, point);
    } else if (item != selectedItem) {
        setSelectedItem(item);
    }
}

}  // namespace

bool TrackHover(uiMenu& menu, const CRect& menuRect, const SDL_Event& event) {
    const CPoint point = getEventPoint(event);
    const bool moved = event.type == SDL_MOUSEMOTION;
    uiItem* item = getItemAtPoint(menu.items, menuRect.TopLeft(), point);

    if (moved) {
        if (item ? item != mouseOver : BelongsTo(mouseOver, menu)) tooltipState = {};
        std::tie(tooltipState.hoverX, tooltipState.hoverY) = std::tie(point.x, point.y);
        if (editorMode && item) HoverForEditor(*item, menuRect, point);
    }

    bool hovering = false;
    if (BelongsTo(mouseOver, menu) && (!item || item == mouseOver)) {
        if (moved) tooltipState.ready = true;
        hovering = StayOrLeave(*mouseOver, menuRect, point);
    } else if (item) {
        hovering = Enter(*item, menuRect, point);
    }

    // The handlers may have changed what lies there.
    item = getItemAtPoint(menu.items, menuRect.TopLeft(), point);
    FollowWithSelection(menu, item, menuRect, point);
    return hovering || item;
}
