#include "ui/events.h"

#include <SDL_events.h>

#include "ui/menu.h"

// A gesture borrows the fields of SDL's multi-finger event.
uiGesture uiGesture::Of(const SDL_Event& event) {
    const SDL_MultiGestureEvent& fields = event.mgesture;
    return {.x = fields.x,
            .y = fields.y,
            .dx = fields.dTheta,
            .dy = fields.dDist,
            .origin = static_cast<uint32_t>(fields.touchId),
            .state = fields.numFingers,
            .clicks = fields.padding};
}

SDL_Event uiGesture::AsEvent(uint32_t type) const {
    return {.mgesture = {.type = type,
                         .timestamp = 0,
                         .touchId = origin,
                         .dTheta = dx,
                         .dDist = dy,
                         .x = x,
                         .y = y,
                         .numFingers = state,
                         .padding = clicks}};
}

std::optional<CPoint> uiWindowPointOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return CPoint{event.motion.x, event.motion.y};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return CPoint{event.button.x, event.button.y};
        case EVENT_PAN:
        case EVENT_TAP:
        case EVENT_DOUBLE_TAP:
        case EVENT_LONG_PRESS: return CPoint{uiTruncated(event.mgesture.x), uiTruncated(event.mgesture.y)};
        default: return std::nullopt;
    }
}

bool uiIsScriptedInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return event.motion.windowID == SCRIPTED_INPUT_WINDOW;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID == SCRIPTED_INPUT_WINDOW;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID == SCRIPTED_INPUT_WINDOW;
        default: return false;
    }
}
