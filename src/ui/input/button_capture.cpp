// A button from its press to its release: the click, the repeat while it is held, and the drag that leaves it.
#include "foundation/engine_settings.h"
#include "ui/input/handlers.h"
#include "ui/item_search.h"

namespace {

constexpr int TICKS_BEFORE_HOLD = 20;

bool IsRelease(const SDL_Event& event) {
    return IsButtonUp(event) || IsTapGesture(event) || event.type == SDL_FINGERUP ||
           IsControllerUp(event, SDL_CONTROLLER_BUTTON_X);
}

void LetGo() {
    EndCapture();
    uiGetHost().SetCursorPressed(false);
}

// No pointer has come before a tap to hover over the button, so that is made up for.
bool Tap(uiItem& button, int clicks) {
    uiHost& host = uiGetHost();
    const bool hovers = !host.IsTouchUI() && button.actionenter && host.IsAreaShown();
    if (hovers) {
        button.Run(button.actionenter);
        if (button.portrait) host.HoverPartyMember(uiVariantAsInt(button.portrait));
    }
    const bool handled = activateItem(button, {.clicks = clicks});
    if (hovers) button.Run(button.actionexit);
    return handled;
}

bool Release(uiItem& button, const CRect& menuRect, const SDL_Event& event) {
    LetGo();
    if (event.type == SDL_FINGERUP || !IsInside(getEventPoint(event), button, menuRect)) {
        button.holdCount = 0;
        return false;
    }
    switch (event.type) {
        case SDL_MOUSEBUTTONUP: return activateItem(button, {event.button.button, event.button.clicks});
        case EVENT_TAP: return Tap(button, uiGesture::Of(event).clicks);
        case EVENT_DOUBLE_TAP: return activateItem(button, {uiClick::DOUBLE_TAP});
        case EVENT_LONG_PRESS: return activateItem(button, {SDL_BUTTON_RIGHT});
        default: return activateItem(button, {IsButtonUp(event) ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT});
    }
}

bool simpleDropCapture(uiMenu*, const CRect&, const SDL_Event& event) {
    if (event.type != SDL_FINGERUP && event.type != SDL_MOUSEBUTTONUP) return false;
    uiItem* const dragged = itemCapture.item;
    const CPoint point = getEventPoint(event);
    const uiItem* target = uiFindOnStack([&](const uiItem& item) {
        return item.actionsimpledrop && IsInside(point, item, uiPlaceMenu(*item.menu, uiGetHost().GetSafeWindow())) &&
               item.IsEnabled();
    });
    LetGo();
    if (!target) target = dragged;
    target->Run(target->actionsimpledrop);
    return true;
}

bool buttonCapture(uiMenu*, const CRect& menuRect, const SDL_Event& event) {
    uiItem& button = *itemCapture.item;
    if (!uiIsTrueOrAbsent(button.clickable)) {
        LetGo();
        button.holdCount = 0;
        return false;
    }
    if (IsRelease(event)) return Release(button, menuRect, event);

    if (event.type == EVENT_FRAME_TICK && button.actionHold) {
        if (button.holdCount++ > TICKS_BEFORE_HOLD) button.Run(button.actionHold);
    } else if ((event.type == SDL_MOUSEMOTION || IsMovingPan(event)) && button.actionsimpledrag &&
               !IsInside(getEventPoint(event), button, menuRect)) {
        BeginCapture(simpleDropCapture, button, {});
        button.Run(button.actionsimpledrag);
    }
    return event.type != SDL_WINDOWEVENT && event.type != SDL_MOUSEMOTION;
}

}  // namespace

bool pressButton(uiItem& button, CPoint point, const SDL_Event& event) {
    button.holdCount = 1;
    if (!uiIsTrueOrAbsent(button.clickable)) return false;
    if (IsControllerDown(event, SDL_CONTROLLER_BUTTON_X) && !button.actionalt) return false;

    BeginCapture(buttonCapture, button, point);
    if (button.action || button.toggle) {
        uiGetHost().SetCursorPressed(true);
        uiGetHost().PlayGUISound(button.sound ? button.sound : IsCampaignMode() ? "int_10" : CLICK_SOUND);
    }
    return true;
}
