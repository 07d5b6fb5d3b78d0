// Scrolling a text, a list or an edit field by its scroll bar, or by dragging the content itself.
#include <cmath>

#include "ui/input/handlers.h"
#include "ui/scrolling.h"
#include "video/draw.h"

namespace {

// An edit field goes back to being typed into.
void LeaveScrollBar() {
    if (IsEditing()) {
        itemCapture.handler = editCapture;
    } else {
        EndCapture();
    }
}

// While `scrollDirection` is set, it is the drawing that scrolls the item.
bool scrollArrowCapture(uiMenu*, const CRect&, const SDL_Event& event) {
    if (IsButtonUp(event) || IsTapGesture(event)) {
        itemCapture.item->scrollDirection = 0;
        LeaveScrollBar();
    }
    return true;
}

// `grabX` holds the scroll offset at the press.
bool scrollKnobCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    uiItem& item = *itemCapture.item;
    if (event.type == SDL_MOUSEMOTION) {
        const CRect track = getScrollbarRects(item, item.area.At(menuRect.TopLeft())).track;
        const int travel = std::max(track.Height() - SCROLLBAR_THUMB_HEIGHT, 1);
        const int64_t moved = getEventPoint(event).y - itemCapture.grabY;
        uiScrollTo(item, itemCapture.grabX - moved * uiScrollRange(item) / travel);
        return false;
    }
    if (event.type == SDL_MOUSEBUTTONUP || IsTapGesture(event)) LeaveScrollBar();
    return true;
}

// It may pull the content past its ends, from where that springs back.
void touchScrollDrag(uiItem& item, CPoint point) {
    constexpr int CLICK_SLACK = 8;
    if (!item.scrollDragging) {
        if (uiTruncated(std::hypot(point.x - itemCapture.grabX, point.y - itemCapture.grabY)) <= CLICK_SLACK) return;
        item.scrollDragging = true;
        itemCapture.grabY = point.y - uiBounded(item.scrollOffset);
    }
    item.scrollOffset = point.y - itemCapture.grabY;
}

}  // namespace

bool pressScrollBar(uiItem& item, const CRect& menuRect, CPoint point) {
    if (!uiHasScrollbarInUse(item)) return false;
    const auto [up, track, down, thumb] = getScrollbarRects(item, item.area.At(menuRect.TopLeft()));

    if (up.PtInRect(point) || down.PtInRect(point)) {
        item.scrollDirection = up.PtInRect(point) ? 1 : -1;
        itemCapture.handler = scrollArrowCapture;
        uiScrollBy(item, int64_t{item.scrollDirection} * uiScrollStep(item));
    } else if (thumb.PtInRect(point)) {
        itemCapture.handler = scrollKnobCapture;
        itemCapture.grabX = item.scrollOffset;
        itemCapture.grabY = point.y;
    } else if (track.PtInRect(point)) {
        uiScrollTo(item, -int64_t{point.y - track.top} * uiScrollRange(item) / track.Height());
        // With no direction, this only waits for the release.
        itemCapture.handler = scrollArrowCapture;
    } else {
        return false;
    }
    return true;
}

bool ScrollCapturedContent(const SDL_Event& event) {
    if (event.type == EVENT_KEYBOARD_HEIGHT) return false;
    uiItem* item = itemCapture.item;
    if (!item || !uiHasScrollbarInUse(*item)) return true;

    if (event.type == SDL_MOUSEMOTION) {
        touchScrollDrag(*item, getEventPoint(event));
    } else if (event.type == EVENT_PAN) {
        uiScrollTo(*item, uiTruncated(double{DrawTransformFromScreenH(uiGesture::Of(event).dy)} + item->scrollOffset));
    } else {
        return true;
    }
    return false;
}
