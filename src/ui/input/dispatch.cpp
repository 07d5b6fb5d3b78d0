// The way of an event: through the selection, the overlay and the stack, and then through one menu.
#include "foundation/log.h"
#include "ui/input.h"
#include "ui/input/handlers.h"
#include "ui/item_search.h"
#include "ui/menu_store.h"
#include "ui/navigation.h"
#include "ui/scrolling.h"
#include "ui/slider.h"
#include "video/draw.h"
#include "video/vid_mode.h"

namespace {

bool IsTransitionRunning() { return menuTransition.transitionState != uiTransition::NONE; }
bool AreMenusAway() { return menusHidden && uiGetHost().IsWorldScreenActive(); }

// From the menu that was on top before the selection had its turn: a menu that its handlers open waits for the next.
bool OfferToStack(const SDL_Event& event, const CRect& screen, int top) {
    // That button works the selection, and not what happens to lie under the pointer.
    if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_A) return false;
    for (int i = top; uiMenu* menu = getStackMenu(i); --i) {
        if (eventMenu(menu, event, screen)) return true;
    }
    return false;
}

void BindKey(SDL_Keycode key) {
    const bool reserved = key == SDLK_ESCAPE || key == SDLK_SPACE || (key >= SDLK_F1 && key <= SDLK_F12);
    LuaRun(FormatString("setKey(%d)", reserved ? 0 : key));
    keyBindMode = false;
}

// What a key does before the items have their turn. True when it is used up.
bool HandleOwnKeys(const uiMenu& menu, const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Keysym& key = event.key.keysym;
    if (key.sym == SDLK_TAB) tooltipState.frames = uiGetHost().GetSettings().tooltipDelay;
    if (event.type == SDL_KEYUP) return HandleEditorKey(menu, key);
    if (!keyBindMode) return false;
    BindKey(key.sym);
    return true;
}

// False for an item that does not scroll.
bool Scroll(uiItem& item, double amount) {
    if (item.scrollbar) {
        uiScrollTo(item, uiTruncated(item.scrollOffset + amount));
    } else if (item.actionScroll) {
        LuaSetGlobal("scrollDirection", amount);
        item.Run(item.actionScroll);
        LuaSetGlobal("scrollDirection", 0);
    }
    return item.scrollbar || item.actionScroll;
}

void HandlePan(uiItem& item, const CRect& menuRect, const SDL_Event& pan) {
    Scroll(item, DrawTransformFromScreenH(uiGesture::Of(pan).dy));
    if (item.kind != uiItemKind::Slider) return;
    setSliderPosition(item, uiSliderPositionAt(item, getEventPoint(pan).x, menuRect.left, uiBounded(item.area.w)));
    item.Run(item.action);
}

// Lifts the picture so that the on-screen keyboard does not cover the item that is typed into.
bool MakeRoomForKeyboard(const uiMenu& menu, const CRect& menuRect, int height) {
    constexpr int MARGIN = 40;
    CVidMode& video = uiGetHost().GetVidMode();
    if (height == 0) {
        video.ScrollViewportY(0);
        return true;
    }
    if (!itemCapture.item || itemCapture.menu != &menu) return false;

    const auto toScreen = [](int length) { return uiTruncated(DrawTransformToScreenH(static_cast<float>(length))); };
    const int bottom = itemCapture.item->area.At(menuRect.TopLeft()).bottom;
    const int covered = toScreen(bottom) - (video.GetWindowHeight() - toScreen(height));
    if (covered > 0) video.ScrollViewportY(covered + MARGIN);
    return covered > 0;
}

bool IsPress(const SDL_Event& event) {
    return (event.type == SDL_MOUSEBUTTONDOWN && event.button.button != SDL_BUTTON_MIDDLE) || IsTapGesture(event) ||
           event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
           IsControllerDown(event, SDL_CONTROLLER_BUTTON_A) || IsControllerDown(event, SDL_CONTROLLER_BUTTON_X);
}

// For the events that concern whatever lies under the pointer, and the rest that no capture has taken.
bool HandleUncaptured(uiMenu& menu, const CRect& menuRect, const SDL_Event& event) {
    const auto pointedAt = [&] { return getItemAtPoint(menu.items, menuRect.TopLeft(), getEventPoint(event)); };
    switch (event.type) {
        case SDL_MOUSEMOTION: return TrackHover(menu, menuRect, event);
        case SDL_MOUSEWHEEL: {
            uiItem* item = pointedAt();
            const bool scrolled = item && Scroll(*item, static_cast<double>(event.wheel.y) * uiScrollStep(*item));
            return TrackHover(menu, menuRect, event) || scrolled;
        }
        case EVENT_PAN:
            if (uiItem* item = pointedAt()) HandlePan(*item, menuRect, event);
            return false;
        case EVENT_FRAME_TICK:
            if (!uiGetHost().IsJoystickEnabled()) return false;
            if (uiItem* item = pointedAt(); item && item->scrollbar) uiScrollWithStick(*item);
            return false;
        case EVENT_KEYBOARD_HEIGHT: return MakeRoomForKeyboard(menu, menuRect, event.user.code);
        default: return false;
    }
}

bool CloseOnEscape(uiMenu& menu, const SDL_Event& event) {
    if (menu.ignoreEsc || getMenuStackCount() == 0) return false;
    if (!IsKeyDown(event, SDLK_ESCAPE) && !IsControllerDown(event, SDL_CONTROLLER_BUTTON_B)) return false;
    uiPop(menu);
    return true;
}

}  // namespace

bool uiEventMenuStack(const SDL_Event& event, const CRect& screen) {
    if (AreMenusAway()) return false;
    const uiRecordsInUse inUse;

    const int top = getMenuStackTop();
    bool taken = !IsTransitionRunning() && uiNavigationEvent(event);
    if (!taken && g_overlayMenu) {
        eventMenu(g_overlayMenu, event, screen);
        taken = true;
    }
    return (taken || OfferToStack(event, screen, top)) && !isSystemEvent(event);
}

bool eventMenu(uiMenu* menu, const SDL_Event& event, const CRect& screen) {
    return IsTransitionRunning() || dispatchMenuEvent(menu, event, screen);
}

bool uiEventMenu(const char* name, int panel, int state, const SDL_Event& event, const CRect& screen) {
    if (event.type == EVENT_MESSAGE_BOX) {
        Log("code = %d", event.user.code);
        uiShowMessageBox(event.user.code);
    }
    uiMenu* menu = findMenuOrFallback(name, panel, state);
    return menu && eventMenu(menu, event, screen);
}

bool dispatchMenuEvent(uiMenu* menu, const SDL_Event& event, const CRect& screen) {
    const uiRecordsInUse inUse;
    if (!menu || !menu->TakesInput()) return false;
    const CRect menuRect = uiPlaceMenu(*menu, screen);

    if (HandleOwnKeys(*menu, event)) return true;
    if (itemCapture.handler && itemCapture.menu == menu && itemCapture.handler(menu, menuRect, event)) return true;
    if (onKeyActions(*menu, event) || onJoystickActions(*menu, event)) return true;
    if (slotDrag.handler && slotDrag.menu == menu && slotDrag.handler(menu, menuRect, event)) return true;

    if (IsPress(event)) {
        if (const std::optional<bool> answer = HandlePress(*menu, menuRect, event)) return *answer;
    } else if (HandleUncaptured(*menu, menuRect, event)) {
        return true;
    }
    return CloseOnEscape(*menu, event) || uiIsTrue(menu->modal);
}

bool uiIsPointOverMenu(int x, int y) {
    if (AreMenusAway()) return false;
    for (int i = 0; const uiMenu* menu = getStackMenu(i); ++i) {
        if (!menu->TakesInput()) continue;
        const CRect menuRect = uiPlaceMenu(*menu, uiGetHost().GetSafeWindow());
        const auto covers = [&](const uiItem& item) { return IsInside({x, y}, item, menuRect) && item.IsEnabled(); };
        if (uiFindInList(menu->items, covers)) return true;
    }
    return false;
}

void uiSetHidden(bool hidden) {
    menusHidden = hidden;
    if (uiGetHost().IsWorldScreenActive()) uiGetHost().RefitAreaView();
}

bool uiIsHidden() { return menusHidden; }
