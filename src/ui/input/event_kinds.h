// The questions that the handlers ask of an event.
#pragma once

#include <SDL_events.h>

#include "ui/events.h"
#include "ui/host.h"

// Where the event happened, in interface units. One that has no point of its own happens at the pointer.
CPoint getEventPoint(const SDL_Event& event);

// Whether the screen is to see it even when a menu has handled it.
bool isSystemEvent(const SDL_Event& event);

inline bool IsKeyDown(const SDL_Event& event, SDL_Keycode key) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == key;
}
inline bool IsEnterKey(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// A controller that is not in use presses and releases nothing.
inline bool IsControllerDown(const SDL_Event& event, SDL_GameControllerButton button) {
    return event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == button && uiGetHost().IsJoystickEnabled();
}
inline bool IsControllerUp(const SDL_Event& event, SDL_GameControllerButton button) {
    return event.type == SDL_CONTROLLERBUTTONUP && event.cbutton.button == button && uiGetHost().IsJoystickEnabled();
}

// Any mouse button, or the controller's A.
inline bool IsButtonDown(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || IsControllerDown(event, SDL_CONTROLLER_BUTTON_A);
}
inline bool IsButtonUp(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONUP || IsControllerUp(event, SDL_CONTROLLER_BUTTON_A);
}

inline bool IsMouseUp(const SDL_Event& event, uint8_t button) {
    return event.type == SDL_MOUSEBUTTONUP && event.button.button == button;
}
inline bool IsLeftDown(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT;
}
inline bool IsDoubleClick(const SDL_Event& event) {
    return event.type == EVENT_DOUBLE_TAP || (IsLeftDown(event) && event.button.clicks == 2);
}

// A tap, double tap or long press: a press and its release in one.
inline bool IsTapGesture(const SDL_Event& event) {
    return event.type == EVENT_TAP || event.type == EVENT_DOUBLE_TAP || event.type == EVENT_LONG_PRESS;
}

// A true pan that is under way.
inline bool IsMovingPan(const SDL_Event& event) {
    return event.type == EVENT_PAN && uiGesture::Of(event).origin == EVENT_PAN &&
           uiGesture::Of(event).state == uiGesture::STATE_MOVING;
}
