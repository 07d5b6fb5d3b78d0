// What texts, lists, sliders, handles and maps do between a press and its release.
#include <cmath>

#include "ui/input/handlers.h"
#include "ui/list_rows.h"
#include "ui/slider.h"
#include "video/draw.h"

namespace {

// Counted from 1; 0 when the point is in no column that has items.
int CellAt(const uiItem& list, int row, const CRect& menuRect, CPoint point) {
    const auto rowStart = [&](int32_t extent) { return (row - 1) * int64_t{extent} + list.scrollOffset; };
    uiArea cell = list.area;
    if (list.rowwidth != 0) {
        cell.x = uiBounded(cell.x + rowStart(list.rowwidth));
    } else if (list.rowheight != 0) {
        cell.y = uiBounded(cell.y + rowStart(list.rowheight));
    }

    int number = 1;
    for (const uiColumn* column = list.columns; column; column = column->next, ++number) {
        cell.w = list.rowwidth != 0 ? list.rowwidth : uiColumnWidth(*column, uiUsableWidth(list));
        if (column->items && IsPointInBounds(point, cell, &list, menuRect.TopLeft())) return number;
        cell.x = uiBounded(int64_t{cell.x} + cell.w);
    }
    return 0;
}

bool PickRow(uiItem& list, const CRect& menuRect, CPoint point) {
    const int row = IsInside(point, list, menuRect) ? GetListRowAtPoint(point, list, menuRect) : -1;
    if (row == -1) return false;
    LuaSetGlobal("cellNumber", CellAt(list, row, menuRect, point));
    list.listSelectedRow = row;
    if (list.var) LuaSetGlobal(list.var, row);
    return true;
}

bool TapList(uiItem& list, const CRect& menuRect, const SDL_Event& event) {
    EndCapture();
    if (!PickRow(list, menuRect, getEventPoint(event))) return false;
    activateItem(list, {.button = event.type == EVENT_LONG_PRESS ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT,
                        .clicks = event.type == EVENT_DOUBLE_TAP ? 2 : 1});
    return true;
}

void ReleaseList(uiItem& list, const SDL_Event& event) {
    EndCapture();
    if (std::exchange(list.scrollDragging, false) || list.listSelectedRow == 0) return;
    activateItem(list, event.type == SDL_MOUSEBUTTONUP ? uiClick{event.button.button, event.button.clicks} : uiClick{});
}

void Slide(uiItem& slider, const CRect& menuRect, CPoint point) {
    setSliderFromPoint(point.x, menuRect.left, slider);
    slider.Run(slider.action);
}

CPoint PanDistance(const uiGesture& pan) {
    return {uiTruncated(std::round(DrawTransformFromScreenW(pan.dx))),
            uiTruncated(std::round(DrawTransformFromScreenH(pan.dy)))};
}

}  // namespace

bool textCapture(uiMenu*, const CRect&, const SDL_Event& event) {
    if (!IsButtonUp(event) && !IsTapGesture(event)) return ScrollCapturedContent(event);

    uiItem& text = *itemCapture.item;
    text.scrollDragging = false;
    EndCapture();
    if (text.action) uiGetHost().SetCursorPressed(false);
    text.Run(text.action);
    return true;
}

bool listCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    uiItem& list = *itemCapture.item;
    if (IsButtonDown(event) || IsTapGesture(event)) {
        const CPoint point = getEventPoint(event);
        if (list.scrollDragging) return IsInside(point, list, menuRect);
        return IsTapGesture(event) ? TapList(list, menuRect, event) : PickRow(list, menuRect, point);
    }
    if (IsButtonUp(event)) {
        ReleaseList(list, event);
        return true;
    }
    if (event.type == EVENT_FRAME_TICK) list.Run(list.actionUpdate);
    return ScrollCapturedContent(event);
}

bool sliderCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    uiItem& slider = *itemCapture.item;
    const CPoint point = getEventPoint(event);
    const bool inside = IsInside(point, slider, menuRect);

    if (event.type == SDL_MOUSEMOTION || (inside && (IsTapGesture(event) || IsMovingPan(event)))) {
        Slide(slider, menuRect, point);
        return false;
    }
    if (IsButtonUp(event) || IsTapGesture(event)) EndCapture();
    return !IsTapGesture(event);
}

bool handleCapture(uiMenu*, const CRect&, const SDL_Event& event) {
    if (IsButtonUp(event) || event.type == SDL_FINGERUP) {
        EndCapture();
        return true;
    }

    CPoint motion;
    if (event.type == SDL_MOUSEMOTION) {
        const CPoint point = getEventPoint(event);
        motion = point - CPoint{std::exchange(itemCapture.grabX, point.x), std::exchange(itemCapture.grabY, point.y)};
    } else if (IsMovingPan(event)) {
        motion = PanDistance(uiGesture::Of(event));
    } else {
        return false;
    }
    LuaSetGlobal("motionX", motion.x);
    LuaSetGlobal("motionY", motion.y);
    itemCapture.item->Run(itemCapture.item->actiondrag);
    return true;
}

void PublishMapPoint(const uiItem& map, const CRect& menuRect, CPoint point) {
    const CPoint onMap = point - map.area.At(menuRect.TopLeft()).TopLeft();
    LuaSetGlobal("eventXCoord", onMap.x);
    LuaSetGlobal("eventYCoord", onMap.y);
}

bool mapCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    const uiItem& map = *itemCapture.item;
    PublishMapPoint(map, menuRect, getEventPoint(event));
    if (event.type == SDL_MOUSEMOTION) map.Run(map.actiondrag);
    if (!IsButtonUp(event)) return false;

    EndCapture();
    if (IsMouseUp(event, SDL_BUTTON_RIGHT)) map.Run(map.actionalt);
    return true;
}
