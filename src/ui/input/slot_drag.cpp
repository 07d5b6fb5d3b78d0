// A game item on the pointer: taken from a slot by one click, and put down by the next or at the end of a drag.
// The scripts move the items; this only carries the icon.
#include "ui/input.h"
#include "ui/input/handlers.h"
#include "ui/item_search.h"
#include "ui/menu_store.h"

namespace {

CRect Place(const uiMenu& menu) { return uiPlaceMenu(menu, uiGetHost().GetSafeWindow()); }

bool PicksUp(const SDL_Event& event) {
    const auto isController = [&](SDL_GameControllerButton button) {
        return IsControllerDown(event, button) || IsControllerUp(event, button);
    };
    return IsLeftDown(event) || IsMouseUp(event, SDL_BUTTON_LEFT) || uiGetHost().IsTouchUI() || IsTapGesture(event) ||
           isController(SDL_CONTROLLER_BUTTON_A) || isController(SDL_CONTROLLER_BUTTON_Y);
}

bool MovesIcon(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT || event.type == SDL_MOUSEMOTION || IsMovingPan(event) ||
           (event.type == EVENT_FRAME_TICK && !uiGetHost().IsTouchUI());
}

void MoveIcon(CPoint grab) {
    slotDrag.iconX = uiBounded(int64_t{slotDrag.iconX} + grab.x - std::exchange(slotDrag.grabX, grab.x));
    slotDrag.iconY = uiBounded(int64_t{slotDrag.iconY} + grab.y - std::exchange(slotDrag.grabY, grab.y));
}

bool TakesDrop(uiItem& item, CPoint point, const SDL_Event& release) {
    if (item.kind != uiItemKind::Slot && !item.portrait && !item.paperdoll) return false;
    const CRect menuRect = Place(*item.menu);
    if (!IsInside(point, item, menuRect) || !item.IsEnabled()) return false;
    if (item.kind == uiItemKind::Slot) return pressSlot(item, menuRect, point, release);

    item.PublishInstanceId();
    if (!uiExecLuaInt(item.actiondrag)) return false;
    // A paper doll may hand back what was worn before.
    if (!item.paperdoll) slotDrag = {};
    return true;
}

bool Drop(CPoint point, const SDL_Event& release) {
    // The release of the click that took the item up leaves it on the pointer.
    const bool mayDrop = slotDrag.started || release.type == EVENT_TAP;
    if (mayDrop && uiFindOnStack([&](uiItem& item) { return TakesDrop(item, point, release); })) return true;
    if (slotDrag.handler) slotDrag.started = true;
    return false;
}

bool slotDragCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    uiItem& source = *slotDrag.sourceItem;
    const CPoint point = getEventPoint(event);
    const bool overSource = IsInside(point, source, menuRect);

    if (MovesIcon(event)) {
        MoveIcon(point - menuRect.TopLeft());
        if (!overSource) slotDrag.started = true;
        return false;
    }
    if (IsDoubleClick(event)) {
        if (!overSource) return false;
        pressSlot(source, menuRect, point, event);
        if (!slotDrag.handler) source.Run(source.actiondbl);
        return true;
    }
    const bool released =
        IsMouseUp(event, SDL_BUTTON_LEFT) || event.type == EVENT_TAP || IsControllerUp(event, SDL_CONTROLLER_BUTTON_A);
    return released && Drop(point, event);
}

// The icon and its numbers stay as the slot's script has filled them in.
void BeginDrag(uiEventHandler handler, uiItem& source, uiMenu* menu, CPoint grab, const uiArea& iconArea) {
    slotDrag.handler = handler;
    slotDrag.sourceItem = &source;
    slotDrag.menu = menu;
    slotDrag.grabX = grab.x;
    slotDrag.grabY = grab.y;
    slotDrag.started = false;
    slotDrag.SetIconArea(iconArea);
    if (source.removed) slotDrag = {};
}

}  // namespace

bool pressSlot(uiItem& slot, const CRect& menuRect, CPoint point, const SDL_Event& event) {
    if (!PicksUp(event)) {
        if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return false;
        BeginDrag(slotAltCapture, slot, slot.menu, {}, {});
        return true;
    }

    slot.PublishInstanceId();
    const int result = slot.action ? uiExecLuaInt(slot.action) : SLOT_HOLDING;
    if (result == SLOT_REFUSED) return false;
    if (result == SLOT_EMPTY_HANDED) {
        slotDrag = {};
    } else {
        BeginDrag(slotDragCapture, slot, slot.menu, point - menuRect.TopLeft(), slot.area);
    }
    return true;
}

bool slotAltCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    if (event.type != EVENT_LONG_PRESS && !IsMouseUp(event, SDL_BUTTON_RIGHT)) return false;
    const uiItem& slot = *slotDrag.sourceItem;
    if (IsInside(getEventPoint(event), slot, menuRect)) slot.Run(slot.actionalt);
    slotDrag = {};
    return true;
}

uiSlotResult uiInventorySlotCapture(int slot, int count) {
    uiItem* item = uiFindItem(FormatString("slot_inv_%d", slot).c_str());
    if (!item || !item->menu) return SLOT_REFUSED;
    const std::optional<uiHeldItem> held =
        uiGetHost().SwapWithSlot(slot, count == -1 ? uiVariantAsInt(item->count) : count);
    if (!held) return SLOT_EMPTY_HANDED;

    uiMenu* menu = findMenu("INVENTORY");
    if (!menu) menu = item->menu;
    const CPoint pointer = uiGetHost().GetPointerPosition() - Place(*menu).TopLeft();
    if (IsEditing()) commitEdit();
    EndCapture();
    slotDrag.icon = held->icon;
    slotDrag.iconCount = held->count;
    BeginDrag(slotDragCapture, *item, menu, pointer,
              {pointer.x, pointer.y - uiBounded(item->area.h), item->area.w, item->area.h});
    return SLOT_HOLDING;
}
