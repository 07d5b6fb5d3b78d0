// A press on an item, and the capture that each kind of item begins with it.
#include "ui/events.h"
#include "ui/input/handlers.h"
#include "ui/list_rows.h"
#include "ui/slider.h"

namespace {

bool IsControllerX(const SDL_Event& event) { return IsControllerDown(event, SDL_CONTROLLER_BUTTON_X); }

void PressText(uiItem& text, const CRect& menuRect, CPoint point) {
    BeginCapture(textCapture, text, point);
    if (!pressScrollBar(text, menuRect, point) && text.action) uiGetHost().SetCursorPressed(true);
}

bool PressList(uiItem& list, const CRect& menuRect, CPoint point, const SDL_Event& event) {
    const bool hasRows = uiRowCount(list) > 0;
    BeginCapture(listCapture, list, point);
    if (itemCapture.item && !pressScrollBar(list, menuRect, point)) listCapture(list.menu, menuRect, event);
    return hasRows || eatClicks;
}

void PressSlider(uiItem& slider, const CRect& menuRect, CPoint point, const SDL_Event& event) {
    if (event.type != EVENT_TAP && event.type != EVENT_LONG_PRESS) BeginCapture(sliderCapture, slider, point);
    setSliderFromPoint(point.x, menuRect.left, slider);
    uiGetHost().PlayGUISound(CLICK_SOUND);
}

void PressMap(uiItem& map, const CRect& menuRect, CPoint point, const SDL_Event& event) {
    if (IsDoubleClick(event)) {
        map.Run(map.actiondbl);
        return;
    }
    BeginCapture(mapCapture, map, point);
    const bool primary =
        IsLeftDown(event) || IsControllerDown(event, SDL_CONTROLLER_BUTTON_A) || event.type == EVENT_TAP;
    if (!map.action || !primary) return;
    PublishMapPoint(map, menuRect, point);
    map.Run(map.action);
}

// False when the press is no slot's business.
bool PressIfSlot(uiItem& item, const CRect& menuRect, CPoint point, const SDL_Event& event) {
    if (item.kind != uiItemKind::Slot) return false;
    if (event.type == EVENT_LONG_PRESS) {
        slotDrag.sourceItem = &item;
        slotAltCapture(item.menu, menuRect, event);
        return true;
    }
    if (slotDrag.handler || (uiGetHost().IsTouchUI() && !IsTapGesture(event))) return false;
    pressSlot(item, menuRect, point, event);
    return true;
}

void Capture(uiMenu& menu, uiItem& item, const CRect& menuRect, CPoint point, const SDL_Event& event) {
    if (item.kind != uiItemKind::Label) lastPressedItem = &item;
    startItemCapture(item, menuRect, point, event);
    if (!itemCapture.item && !menu.removed) itemCapture.menu = &menu;
    // A gesture is its own release.
    if (IsTapGesture(event) && itemCapture.handler && itemCapture.menu == &menu) {
        itemCapture.handler(&menu, menuRect, event);
    }
}

}  // namespace

bool startItemCapture(uiItem& item, const CRect& menuRect, CPoint point, const SDL_Event& event) {
    switch (item.kind) {
        case uiItemKind::Text:
            if (!IsControllerX(event)) PressText(item, menuRect, point);
            return eatClicks;
        case uiItemKind::Button: return pressButton(item, point, event);
        case uiItemKind::List: return PressList(item, menuRect, point, event);
        case uiItemKind::Edit:
            BeginCapture(editCapture, item, point);
            if (!pressScrollBar(item, menuRect, point)) focusEdit(item, menuRect, point);
            return true;
        case uiItemKind::Slider: PressSlider(item, menuRect, point, event); return true;
        case uiItemKind::Handle: BeginCapture(handleCapture, item, point); return true;
        case uiItemKind::Map: PressMap(item, menuRect, point, event); return true;
        default: return false;
    }
}

std::optional<bool> HandlePress(uiMenu& menu, const CRect& menuRect, const SDL_Event& event) {
    const CPoint point = getEventPoint(event);
    uiItem* item = getItemAtPoint(menu.items, menuRect.TopLeft(), point);
    if (!item) return std::nullopt;
    item->PublishInstanceId();

    if (editorMode) {
        // The editor is the player's hand on the menus: a script's click takes hold of nothing.
        if (!uiIsScriptedInput(event)) GrabForEditor(*item, menuRect, point);
    } else {
        const bool byFinger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION;
        if (byFinger && item->kind != uiItemKind::Button && item->kind != uiItemKind::Handle) return false;

        const bool awaitsDrop = slotDrag.handler && item->actiondrag;
        if (!PressIfSlot(*item, menuRect, point, event) && !awaitsDrop) Capture(menu, *item, menuRect, point, event);
        if (IsTapGesture(event) && slotDrag.handler) return false;
    }
    return !(IsControllerX(event) && uiGetHost().IsWorldScreenActive());
}
