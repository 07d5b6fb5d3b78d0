// The beginning and end of a capture, and the click that most of them lead to.
#include "ui/input.h"
#include "ui/input/handlers.h"
#include "ui/item_search.h"

void BeginCapture(uiEventHandler handler, uiItem& item, CPoint grab) {
    if (IsEditing() && itemCapture.item != &item) commitEdit();
    itemCapture = {.handler = handler, .item = &item, .menu = item.menu, .grabX = grab.x, .grabY = grab.y};
    // A script may have removed it on the way here.
    if (item.removed) EndCapture();
}

uiItem* uiKillCapture() {
    // No release will come to undo what the press began.
    if (uiItem* item = itemCapture.item) {
        item->scrollDirection = 0;
        item->scrollDragging = false;
        uiGetHost().SetCursorPressed(false);
    }
    if (IsEditing()) commitEdit();
    EndCapture();
    tooltipState = {};
    slotDrag = {};

    uiItem* const hovered = mouseOver;
    uiEndHover();
    return hovered;
}

bool uiIsInputCaptured() { return itemCapture.item != nullptr; }

void setEatClicks(bool eat) { eatClicks = eat; }

bool activateItem(uiItem& item, uiClick click) {
    if (item.toggle) LuaSetGlobal(item.toggle, uiGetVariableInt(item.toggle) == 0 ? 1 : 0);
    if (item.highlightgroup) LuaSetGlobal(item.highlightgroup, LuaLightUserdata{&item});

    bool handled = false;
    if (click.button == SDL_BUTTON_LEFT || click.button == uiClick::DOUBLE_TAP) {
        const bool isDouble = click.clicks == 2 || click.button == uiClick::DOUBLE_TAP;
        handled = item.Run(isDouble && item.actiondbl ? item.actiondbl : item.action);
    } else if (click.button == SDL_BUTTON_RIGHT) {
        handled = item.Run(item.actionalt);
    }
    return handled || item.toggle || item.highlightgroup;
}

bool checkOnKey(uiMenu& menu, std::string_view keyName) {
    if (keyName == "Keypad Enter") keyName = "return";
    uiItem* item = uiFindInList(menu.items, [&](const uiItem& candidate) {
        return candidate.on && EqualsNoCase(candidate.on, keyName) && uiIsTrueOrAbsent(candidate.clickable) &&
               candidate.IsEnabled();
    });
    if (item) activateItem(*item);
    return item != nullptr;
}

bool onKeyActions(uiMenu& menu, const SDL_Event& event) {
    // Copied, because SDL keeps the name of a character key only until the next is asked for.
    return event.type == SDL_KEYDOWN && checkOnKey(menu, CString(SDL_GetKeyName(event.key.keysym.sym)));
}

bool onJoystickActions(uiMenu& menu, const SDL_Event& event) {
    if (IsControllerDown(event, SDL_CONTROLLER_BUTTON_B)) return checkOnKey(menu, "Escape");
    return IsControllerDown(event, SDL_CONTROLLER_BUTTON_A) && checkOnKey(menu, "Space");
}
