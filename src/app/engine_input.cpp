#include "app/engine_input.h"

#include <SDL_events.h>

#include <cstdlib>
#include <span>

#include "app/warp.h"
#include "ui/events.h"

namespace {

struct ButtonHandlers {
    uint8_t button = 0;
    bool (CWarp::*wanted)() = nullptr;
    void (CWarp::*down)(CPoint) = nullptr;
    void (CWarp::*up)(CPoint) = nullptr;
    void (CWarp::*doubleClick)(CPoint) = nullptr;
};

constexpr ButtonHandlers BUTTONS[] = {
    {SDL_BUTTON_LEFT, &CWarp::CheckMouseLButton, &CWarp::OnLButtonDown, &CWarp::OnLButtonUp, &CWarp::OnLButtonDblClk},
    {SDL_BUTTON_MIDDLE, &CWarp::CheckMouseMButton, &CWarp::OnMButtonDown, &CWarp::OnMButtonUp, &CWarp::OnMButtonDblClk},
    {SDL_BUTTON_RIGHT, &CWarp::CheckMouseRButton, &CWarp::OnRButtonDown, &CWarp::OnRButtonUp, &CWarp::OnRButtonDblClk},
};

void SendButton(CWarp& engine, const SDL_MouseButtonEvent& event, CPoint point) {
    for (const ButtonHandlers& handlers : BUTTONS) {
        if (handlers.button != event.button || !(engine.*handlers.wanted)()) continue;
        const auto pressed = event.clicks == 2 ? handlers.doubleClick : handlers.down;
        (engine.*(event.type == SDL_MOUSEBUTTONUP ? handlers.up : pressed))(point);
    }
}

void SendTap(CWarp& engine, CPoint point) {
    if (!engine.CheckMouseLButton()) return;
    engine.OnLButtonDown(point);
    engine.OnLButtonUp(point);
}

void SendLongPress(CWarp& engine, CPoint point) {
    if (engine.CheckMouseLButton()) engine.OnLButtonUp(point);
    SendTap(engine, point);
    if (!engine.CheckMouseRButton()) return;
    engine.OnRButtonDown(point);
    engine.OnRButtonUp(point);
}

// Taken from every key event, not only the modifier's own: a menu or another screen may have had that one.
void SendModifiers(CWarp& engine, const SDL_KeyboardEvent& event) {
    const auto held = [&](SDL_Keymod modifier, SDL_Keycode left, SDL_Keycode right) {
        const bool pressedNow = event.type == SDL_KEYDOWN && (event.keysym.sym == left || event.keysym.sym == right);
        return pressedNow || (event.keysym.mod & modifier) != 0;
    };
    if (engine.CheckSystemKeyCtrl()) engine.SetSystemKeyCtrl(held(KMOD_CTRL, SDLK_LCTRL, SDLK_RCTRL));
    if (engine.CheckSystemKeyShift()) engine.SetSystemKeyShift(held(KMOD_SHIFT, SDLK_LSHIFT, SDLK_RSHIFT));
    if (engine.CheckSystemKeyMenu()) engine.SetSystemKeyMenu(held(KMOD_ALT, SDLK_LALT, SDLK_RALT));
    if (engine.CheckSystemKeyCapsLock()) engine.SetSystemKeyCapsLock((event.keysym.mod & KMOD_CAPS) != 0);
}

void SendKey(CWarp& engine, const SDL_KeyboardEvent& event) {
    SendModifiers(engine, event);

    int count = 0;
    for (const CKeyInfo& key : std::span(engine.GetVirtualKeys(), static_cast<size_t>(engine.GetNumVirtualKeys()))) {
        if (key.m_keyCode != event.keysym.sym || (event.repeat && key.m_repeatDelay == CKeyInfo::NO_REPEAT)) continue;
        engine.GetVirtualKeysFlags()[count++] = key.m_keyCode;
    }
    if (count == 0) return;
    event.type == SDL_KEYDOWN ? engine.OnKeyDown(count) : engine.OnKeyUp(count);
}

}  // namespace

void SendToHandlers(CWarp& engine, const SDL_Event& event, CPoint pointer) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return SendKey(engine, event.key);
        case SDL_TEXTINPUT: return engine.OnTextInput(event.text.text);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return SendButton(engine, event.button, pointer);
        case EVENT_TAP: return SendTap(engine, pointer);
        case EVENT_LONG_PRESS: return SendLongPress(engine, pointer);
        case EVENT_DOUBLE_TAP:
            if (engine.CheckMouseLButton()) engine.OnLButtonDblClk(pointer);
            return;
        case SDL_MOUSEMOTION:
            if (engine.CheckMouseMove()) engine.OnMouseMove(pointer);
            return;
        case SDL_MOUSEWHEEL:
            if (engine.CheckMouseWheel()) engine.OnMouseWheel(event.wheel.y >= 0, std::abs(event.wheel.y));
            return;
    }
}
