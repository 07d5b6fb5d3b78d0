// CMivrel: the window, and where the player left it.
#include <SDL.h>

#include <algorithm>

#include "app/mivrel.h"
#include "foundation/options.h"
#include "video/vid_mode.h"

namespace {

constexpr const char* SECTION = "Window";
constexpr CSize SMALLEST_WINDOW = {320, 240};
constexpr CSize LARGEST_WINDOW = {16384, 16384};

// The display that the window was left on may be gone.
bool IsOnADisplay(CPoint point) {
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        const SDL_Point corner = {point.x, point.y};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) return true;
    }
    return false;
}

WindowSettings StoredWindowSettings() {
    WindowSettings settings;
    settings.title = g_gameName;
    settings.size = {
        std::clamp(TQGetPrivateProfileInt(SECTION, "w", settings.size.cx), SMALLEST_WINDOW.cx, LARGEST_WINDOW.cx),
        std::clamp(TQGetPrivateProfileInt(SECTION, "h", settings.size.cy), SMALLEST_WINDOW.cy, LARGEST_WINDOW.cy)};
    const CPoint position = {TQGetPrivateProfileInt(SECTION, "x", WindowSettings::CENTERED),
                             TQGetPrivateProfileInt(SECTION, "y", WindowSettings::CENTERED)};
    if (IsOnADisplay(position)) settings.position = position;
    settings.fullScreen = TQGetPrivateProfileInt(SECTION, "Full Screen", 0) != 0;
    settings.scaleInterface = TQGetPrivateProfileInt("Graphics", "Scale UI", IsCampaignMode()) != 0;
    return settings;
}

}  // namespace

bool CMivrel::OpenWindow() {
    auto videoMode = std::make_unique<CVidMode>();
    if (!videoMode->Initialize(StoredWindowSettings())) return false;
    m_pVideoMode = std::move(videoMode);
    return true;
}

void CMivrel::SaveWindowPlacement() {
    if (!m_pVideoMode) return;
    TQWritePrivateProfileInt(SECTION, "Full Screen", FullScreen());
    if (FullScreen()) return;

    CPoint position;
    SDL_GetWindowPosition(m_pVideoMode->GetWindow(), &position.x, &position.y);
    TQWritePrivateProfileInt(SECTION, "x", position.x);
    TQWritePrivateProfileInt(SECTION, "y", position.y);
    TQWritePrivateProfileInt(SECTION, "w", m_pVideoMode->GetWindowWidth());
    TQWritePrivateProfileInt(SECTION, "h", m_pVideoMode->GetWindowHeight());
}

CRect CMivrel::GetSafeWindow() const { return CVidMode::GetScreenRect(); }

bool CMivrel::FullScreen() const { return m_pVideoMode && m_pVideoMode->IsFullScreen(); }

void CMivrel::OnAltEnter() {
    SaveWindowPlacement();
    m_pVideoMode->SetFullScreen(!FullScreen());
    TQWritePrivateProfileInt(SECTION, "Full Screen", FullScreen());
    OnWindowResized();
}

void CMivrel::OnResizeWindow(int width, int height) {
    if (!FullScreen()) m_pVideoMode->SetWindowSize(width, height);
    OnWindowResized();
}

void CMivrel::OnWindowResized() {
    m_pVideoMode->SetScaleInterface(StoredWindowSettings().scaleInterface);
    // The screens that are not showing must fit too when they next are.
    for (const auto& engine : m_engines) engine->WindowResized(CVidMode::SCREENWIDTH, CVidMode::SCREENHEIGHT);
}

void CMivrel::ShowVirtualKeyboard(int) {
    if (SDL_HasScreenKeyboardSupport()) SDL_StartTextInput();
}

void CMivrel::HideVirtualKeyboard() {
    if (SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
}
