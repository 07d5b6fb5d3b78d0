// CMivrel: from SDL's event queue to the active engine.
#include <SDL.h>

#include "app/dropped_packages.h"
#include "app/engine_input.h"
#include "app/mivrel.h"
#include "ui/events.h"
#include "video/vid_mode.h"

namespace {

// A touch arrives as itself, so its echo as a mouse event is not wanted.
bool IsMadeFromTouch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return event.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL: return event.wheel.which == SDL_TOUCH_MOUSEID;
        default: return false;
    }
}

bool IsAltEnter(const SDL_KeyboardEvent& key) { return key.keysym.sym == SDLK_RETURN && key.keysym.mod & KMOD_ALT; }

}  // namespace

void CMivrel::ProcessEvents() {
    for (SDL_Event event; !m_bShuttingDown && SDL_PollEvent(&event);) {
        if (!IsMadeFromTouch(event) && !HandleApplicationEvent(event)) DispatchEvent(event);
    }
}

// True for an event that no engine is to see.
bool CMivrel::HandleApplicationEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: ShutDown(); return true;
        case SDL_DROPFILE: InstallDroppedPackage(event.drop.file); [[fallthrough]];
        case SDL_DROPTEXT: SDL_free(event.drop.file); return true;
        case SDL_KEYDOWN:
            if (IsAltEnter(event.key) && !event.key.repeat) OnAltEnter();
            return IsAltEnter(event.key);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) OnWindowResized();
            return false;
        case SDL_APP_LOWMEMORY:
            if (m_pActiveEngine) m_pActiveEngine->OnLowMemory();
            return true;
        default: return false;
    }
}

void CMivrel::DispatchEvent(SDL_Event& event) {
    if (const auto point = uiWindowPointOf(event)) m_ptPointer = m_pVideoMode->mouseToScreen(point->x, point->y);

    // An event that makes the menus switch screens is not for the new screen.
    CWarp* const engine = m_pActiveEngine;
    if (engine && !engine->OnEvent(&event) && engine == m_pActiveEngine) SendToHandlers(*engine, event, m_ptPointer);
}
