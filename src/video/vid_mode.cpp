// CVidMode: the window, its coordinates and the frame flip.
#include "video/vid_mode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "foundation/engine_settings.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "video/draw.h"
#include "video/effect_surface.h"
#include "video/image.h"
#include "video/system_cursor.h"

namespace {

constexpr const char* SCREENSHOT_FOLDER = "home:/ScrnShot/";

CVidMode* g_current = nullptr;

const char* ScreenshotPrefix() { return g_engineMode == 2 ? "Duvln" : IsCampaignMode() ? "Vssmr" : "Tavsh"; }

int WindowPosition(int position) { return position == WindowSettings::CENTERED ? SDL_WINDOWPOS_CENTERED : position; }

// Rounds down also for points left of or above the window, which a captured mouse reports.
int Rescale(double value, int to, int from) { return int(std::floor(value * to / from)); }

}  // namespace

CVidMode::CVidMode() : m_fx(std::make_unique<EffectSurface>()) { g_current = this; }

CVidMode::~CVidMode() {
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

CVidMode* CVidMode::Current() { return g_current; }

bool CVidMode::Initialize(const WindowSettings& settings) {
    Shutdown();
    m_designSize = settings.designSize;
    m_scaleInterface = settings.scaleInterface;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log("Unable to start video: %s", SDL_GetError());
        return false;
    }

    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (settings.hidden ? SDL_WINDOW_HIDDEN : 0) |
                           (settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    m_window = SDL_CreateWindow(settings.title.c_str(), WindowPosition(settings.position.x),
                                WindowPosition(settings.position.y), settings.size.cx, settings.size.cy, flags);
    if (!m_window) {
        Log("Unable to open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }

    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) Log("Unable to start OpenGL: %s", SDL_GetError());
    if (!m_context || !DrawStartup()) {
        Shutdown();
        return false;
    }

    // The main loop paces the frames; waiting for the display as well would slow the game down.
    SDL_GL_SetSwapInterval(0);
    m_systemCursor = std::make_unique<SystemCursor>();
    OnWindowResized();
    DrawClear();
    return true;
}

void CVidMode::Shutdown() {
    if (!m_window) return;
    m_systemCursor.reset();
    DrawShutdown();
    SDL_GL_DeleteContext(std::exchange(m_context, nullptr));
    SDL_DestroyWindow(std::exchange(m_window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CVidMode::IsFullScreen() const { return m_window && SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN; }

bool CVidMode::SetFullScreen(bool fullScreen) {
    if (!m_window) return false;
    const bool changed = SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    if (!changed) Log("Unable to switch full screen: %s", SDL_GetError());
    OnWindowResized();
    return changed;
}

void CVidMode::SetWindowSize(int width, int height) {
    if (m_window) SDL_SetWindowSize(m_window, width, height);
    OnWindowResized();
}

void CVidMode::SetScaleInterface(bool scale) {
    m_scaleInterface = scale;
    OnWindowResized();
}

void CVidMode::OnWindowResized() {
    if (!m_window) return;
    SDL_GetWindowSize(m_window, &m_windowSize.cx, &m_windowSize.cy);
    m_windowSize = {std::max(m_windowSize.cx, 1), std::max(m_windowSize.cy, 1)};

    double scale = 1;
    if (m_designSize.cx > 0 && m_designSize.cy > 0) {
        scale = std::min(double(m_windowSize.cx) / m_designSize.cx, double(m_windowSize.cy) / m_designSize.cy);
        if (!m_scaleInterface) scale = std::min(scale, 1.0);
    }
    const auto units = [&](int pixels) {
        return uint16_t(std::clamp<long>(std::lround(pixels / scale), 1, INT16_MAX));
    };
    SCREENWIDTH = units(m_windowSize.cx);
    SCREENHEIGHT = units(m_windowSize.cy);
    m_clipRect = GetScreenRect();
    ApplyViewport();
}

void CVidMode::ApplyViewport() {
    DrawSetViewport(m_windowSize, {SCREENWIDTH, SCREENHEIGHT}, m_scrollY);
    Set3dClipRect(m_clipRect);
}

CPoint CVidMode::mouseToScreen(int x, int y) const {
    return {Rescale(x + 0.5, SCREENWIDTH, m_windowSize.cx),
            Rescale(y + m_scrollY + 0.5, SCREENHEIGHT, m_windowSize.cy)};
}

CPoint CVidMode::uiToScreen(int x, int y) const {
    return {Rescale(x + 0.5, m_windowSize.cx, SCREENWIDTH),
            Rescale(y + 0.5, m_windowSize.cy, SCREENHEIGHT) - m_scrollY};
}

void CVidMode::ScrollViewportY(int pixels) {
    m_scrollY = pixels;
    ApplyViewport();
}

void CVidMode::Set3dClipRect(const CRect& rect) {
    m_clipRect = rect;
    if (m_scissoring) DrawEnableScissor(rect);
}

void CVidMode::EnableScissoring() {
    m_scissoring = true;
    DrawEnableScissor(m_clipRect);
}

void CVidMode::DisableScissoring() {
    m_scissoring = false;
    DrawDisableScissor();
}

void CVidMode::Flip() {
    DisableScissoring();
    RenderCorrection();
    if (std::exchange(m_screenshotRequested, false)) SaveScreen();
    DrawFlip();
}

Image CVidMode::ReadScreen() const { return DrawReadScreen(); }

bool CVidMode::SaveScreen() {
    const Bytes file = EncodePng(ReadScreen());
    if (file.empty()) return false;
    CString path;
    do {
        path.Format("%s%s%03d.png", SCREENSHOT_FOLDER, ScreenshotPrefix(), ++m_lastScreenshot);
    } while (FileExists(path));
    return WriteFile(path, file);
}
