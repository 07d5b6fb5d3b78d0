// The drawing interface: its state, coordinate systems and frames.
#include "video/draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/log.h"
#include "video/gl/draw_context.h"
#include "video/gl/opengl.h"
#include "video/image.h"
#include "video/image_cache.h"

DrawContext g_draw;

CRect Transform::Apply(const CRect& rect) const {
    return {int(std::lround(X(float(rect.left)))), int(std::lround(Y(float(rect.top)))),
            int(std::lround(X(float(rect.right)))), int(std::lround(Y(float(rect.bottom))))};
}

void DrawPushState() { g_draw.savedStates.push_back(g_draw.state); }

void DrawPopState() {
    if (g_draw.savedStates.empty()) return;
    g_draw.state = g_draw.savedStates.back();
    g_draw.savedStates.pop_back();
}

void DrawEnable(DrawFeature feature) {
    (feature == DrawFeature::Blend ? g_draw.state.blends : g_draw.state.textured) = true;
}

void DrawDisable(DrawFeature feature) {
    (feature == DrawFeature::Blend ? g_draw.state.blends : g_draw.state.textured) = false;
}

void DrawBlendFunc(DrawBlend source, DrawBlend destination) {
    g_draw.state.source = source;
    g_draw.state.destination = destination;
}

void DrawAlphaBlending() {
    DrawEnable(DrawFeature::Blend);
    DrawBlendFunc(DrawBlend::SrcAlpha, DrawBlend::OneMinusSrcAlpha);
}

void DrawColor(uint32_t color) { g_draw.state.color = color; }
void DrawAlpha(uint32_t alpha) { g_draw.state.color = WithAlpha(g_draw.state.color, AlphaOf(alpha)); }
uint32_t DrawGetColor() { return g_draw.state.color; }
void DrawColorTone(DrawTone tone) { g_draw.state.tone = tone; }
DrawTone DrawGetColorTone() { return g_draw.state.tone; }
void DrawSetSelectionColor(DrawSelectionColor index) { g_draw.selectionColor = index; }
void DrawBlurAmount(float amount) { g_draw.blurAmount = amount; }
void DrawSetMaterial(DrawMaterial material) { g_draw.state.material = material; }
void DrawLimitFilter(DrawFilter filter) { g_draw.state.filterLimit = filter; }

void DrawBeginScaled(const CRect& view, const CRect& screen) {
    const Transform& base = g_draw.interface;
    Transform scaled = base;
    if (view.Width() > 0 && view.Height() > 0) {
        scaled.scaleX *= float(screen.Width()) / float(view.Width());
        scaled.scaleY *= float(screen.Height()) / float(view.Height());
        scaled.offsetX = base.X(float(screen.left)) - float(view.left) * scaled.scaleX;
        scaled.offsetY = base.Y(float(screen.top)) - float(view.top) * scaled.scaleY;
    }
    g_draw.scaled = scaled;
}

void DrawEndScaled() { g_draw.scaled.reset(); }
void DrawOrtho11Begin() { ++g_draw.orthoDepth; }
void DrawOrtho11End() { g_draw.orthoDepth = std::max(0, g_draw.orthoDepth - 1); }

float DrawTransformToScreenW(float width) { return width * g_draw.interface.scaleX; }
float DrawTransformToScreenH(float height) { return height * g_draw.interface.scaleY; }
float DrawTransformFromScreenW(float width) { return width / g_draw.interface.scaleX; }
float DrawTransformFromScreenH(float height) { return height / g_draw.interface.scaleY; }
float XScreenToZoomed(float x) { return g_draw.scaled.value_or(g_draw.interface).X(x) - g_draw.pixels.offsetX; }
float YScreenToZoomed(float y) { return g_draw.scaled.value_or(g_draw.interface).Y(y) - g_draw.pixels.offsetY; }
float DrawGetPixelScale() { return g_draw.CurrentTransform().scaleY; }

void DrawEnableScissor(const CRect& rect) { g_draw.scissor = g_draw.interface.Apply(rect); }
void DrawDisableScissor() { g_draw.scissor.reset(); }

void DrawClip(const CRect& clip) {
    const CRect pixels = g_draw.CurrentTransform().Apply(clip);
    g_draw.state.clip = g_draw.state.clip ? g_draw.state.clip->Intersection(pixels) : pixels;
}

CRect MakeRect(const SDL_Rect* rect) { return {rect->x, rect->y, rect->x + rect->w, rect->y + rect->h}; }

bool DrawStartup() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::atoi(version) < 2) {
        Log("OpenGL 2.1 is needed, but the driver offers %s", version ? version : "none");
        return false;
    }
    Log("OpenGL %s on %s", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    g_draw.renderer = std::make_unique<Renderer>();
    return true;
}

void DrawShutdown() {
    ClearImageCache();
    g_draw = {};
}

void DrawSetViewport(CSize window, CSize screen, int scrollY) {
    g_draw.window = window;
    g_draw.pixels = {1, 1, 0, float(-scrollY)};
    g_draw.interface = {float(window.cx) / float(screen.cx), float(window.cy) / float(screen.cy), 0, float(-scrollY)};
    if (g_draw.renderer) g_draw.renderer->Resize(window);
}

Image DrawReadScreen() { return g_draw.renderer ? g_draw.renderer->ReadPixels() : Image(); }

void DrawClear() {
    if (g_draw.renderer) g_draw.renderer->Clear();
}

void DrawFlip() {
    if (!g_draw.renderer) return;
    g_draw.renderer->Flush();
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
    g_draw.renderer->EndFrame();
    ++g_draw.renderer->m_statistics.frames;
}

void DrawFlush() {
    if (g_draw.renderer) g_draw.renderer->Flush();
}

void DrawBeginSort() {
    if (g_draw.renderer) g_draw.renderer->BeginSort();
}

void DrawEndSort() {
    if (g_draw.renderer) g_draw.renderer->EndSort();
}

void DrawReloadShaders() {
    if (g_draw.renderer) g_draw.renderer->ForgetShaders();
}

bool DrawSupportsTones() { return g_draw.renderer != nullptr; }

const DrawStatistics& DrawGetStatistics() {
    static constexpr DrawStatistics NONE;
    return g_draw.renderer ? g_draw.renderer->m_statistics : NONE;
}
