#include "ui/input/event_kinds.h"

#include "ui/menu.h"
#include "video/vid_mode.h"

namespace {

bool IsSystemKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_PRINTSCREEN:
        case SDLK_LCTRL:
        case SDLK_RCTRL: return true;
        case SDLK_F4:
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key.mod & KMOD_ALT;
        case SDLK_q:
        case SDLK_f:
        case SDLK_h:
        case SDLK_m: return key.mod & KMOD_GUI;
        default: return false;
    }
}

}  // namespace

CPoint getEventPoint(const SDL_Event& event) {
    const CVidMode& video = uiGetHost().GetVidMode();
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION) {
        return video.mouseToScreen(uiTruncated(double{event.tfinger.x} * video.GetWindowWidth()),
                                   uiTruncated(double{event.tfinger.y} * video.GetWindowHeight()));
    }
    const std::optional<CPoint> inWindow = uiWindowPointOf(event);
    return inWindow ? video.mouseToScreen(inWindow->x, inWindow->y) : uiGetHost().GetPointerPosition();
}

bool isSystemEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_WINDOWEVENT:
        case SDL_MOUSEMOTION:
        case EVENT_NAVIGATE_UP:
        case EVENT_NAVIGATE_RIGHT:
        case EVENT_NAVIGATE_DOWN:
        case EVENT_NAVIGATE_LEFT: return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return IsSystemKey(event.key.keysym);
        default: return false;
    }
}
