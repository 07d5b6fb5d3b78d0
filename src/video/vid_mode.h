// The video mode: the window, the mapping between it and the interface, the frame flip, screen fades, the pointer,
// shapes and the effect surface. There is one at a time. Colours of shapes are opaque unless a call says otherwise.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "video/render_flags.h"

class CParticle;
class CResRef;
class CVidCell;
class CVidPoly;
class EffectSurface;
class SystemCursor;
struct Image;
struct SDL_Window;

struct WindowSettings {
    static constexpr int CENTERED = INT32_MIN;

    CString title;
    CPoint position{CENTERED, CENTERED};
    CSize size{1024, 768};
    bool fullScreen = false;
    bool hidden = false;
    // The interface is shrunk where the window has less room than this. (0, 0) keeps it at one unit a pixel.
    CSize designSize{1024, 768};
    // It is also enlarged where the window has more ("Scale UI").
    bool scaleInterface = false;
};

struct CVIDMODE_RECTICLE_DESCRIPTION {
    int32_t x = 0;
    int32_t y = 0;
    int16_t width = 0;  // half sizes, as are the inner ones
    int16_t height = 0;
    int16_t innerWidth = 0;
    int16_t innerHeight = 0;
    int16_t pulseX = 0;
    int16_t pulseY = 0;
};

class CVidMode {
public:
    // The size of the interface's coordinate space.
    static inline uint16_t SCREENWIDTH = 1024;
    static inline uint16_t SCREENHEIGHT = 768;
    static inline uint8_t NUM_FADE_FRAMES = 30;
    static constexpr uint8_t NUM_FADE_HOLD_FRAMES = 4;
    static constexpr uint32_t POINTER_GREY = RENDER_GREY | RENDER_TINT;

    CVidMode();
    ~CVidMode();
    CVidMode(const CVidMode&) = delete;
    CVidMode& operator=(const CVidMode&) = delete;

    // The newest video mode that still exists, or null.
    static CVidMode* Current();

    // Window (vid_mode.cpp) -----------------------------------------------------------------------------------------

    // Opens the window and starts the drawing interface. Logs why when it cannot.
    bool Initialize(const WindowSettings& settings);
    void Shutdown();
    SDL_Window* GetWindow() const { return m_window; }
    int GetWindowWidth() const { return m_windowSize.cx; }
    int GetWindowHeight() const { return m_windowSize.cy; }
    // The interface takes the window's shape, so nothing is left over at the sides.
    CSize GetBorder() const { return {}; }
    static CRect GetScreenRect() { return {0, 0, SCREENWIDTH, SCREENHEIGHT}; }

    bool IsFullScreen() const;
    bool SetFullScreen(bool fullScreen);
    void SetWindowSize(int width, int height);
    void SetScaleInterface(bool scale);
    // Reads the window's size again and sets SCREENWIDTH and SCREENHEIGHT. The three calls above end with it.
    void OnWindowResized();

    CPoint mouseToScreen(int x, int y) const;  // window pixels to interface units
    CPoint screenToUi(int x, int y) const { return mouseToScreen(x, y); }
    CPoint uiToScreen(int x, int y) const;  // and back
    // Shifts the whole picture up by so many window pixels, to clear an on-screen keyboard.
    void ScrollViewportY(int pixels);

    void Set3dClipRect(const CRect& rect);
    // Clips all drawing to the rectangle of Set3dClipRect; the whole screen until that is called, and after a resize.
    void EnableScissoring();
    void DisableScissoring();

    // Applies gamma and brightness, takes the screenshot if one was asked for, and shows the frame.
    void Flip();
    // The frame drawn so far, in window pixels.
    Image ReadScreen() const;
    // Writes it to the next free "home:/ScrnShot/" file.
    bool SaveScreen();

    // Light and fades (vid_mode_fade.cpp) ---------------------------------------------------------------------------

    uint32_t GetGlobalTintColor() const { return m_globalTint; }
    void SetGlobalTintColor(uint32_t color) { m_globalTint = color & 0xFFFFFF; }
    // Fades and corrections are laid over the finished picture, so single colours need no adjusting.
    static uint32_t ApplyFadeAmount(uint32_t color) { return color; }
    static uint32_t ApplyBrightnessContrast(uint32_t color) { return color; }

    // `frames` (its low byte; 0 keeps the last) is the length of a fade out and of the fade in that follows it.
    void SetFade(bool toBlack, uint32_t frames);
    void UpdateFade();
    // Back to full light at once.
    void StopFade();
    // The fade in that is running stands still for so many updates.
    void HoldFadeIn(int frames) { m_fadeInHold = frames; }
    int GetFadeInHold() const { return m_fadeInHold; }
    int GetFadeLevel() const { return m_fadeLevel; }  // 0 black .. NUM_FADE_FRAMES
    bool IsFadedIn() const { return m_fadeLevel == NUM_FADE_FRAMES; }
    bool IsHeldBlack() const { return m_fadeLevel == 0 && m_blackFrames >= NUM_FADE_HOLD_FRAMES; }

    void RenderBlack();
    void RenderBlackFade3d(const CRect& rect);
    // `alpha` is the flash's strength: 255 covers everything.
    void RenderFlash(uint32_t color, uint8_t alpha, const CRect& rect);

    // Pointer (vid_mode_pointer.cpp) --------------------------------------------------------------------------------

    // The cell stays its owner's, who advances it. Unless `animate`, a `frame` other than -1 is the one shown.
    void SetPointer(CVidCell* cell, bool animate, int frame);
    bool SetPointer(CVidCell* cell, const CResRef& resource, bool animate, int frame);
    CVidCell* GetPointer() const { return m_pointer; }
    int GetPointerFrame() const { return m_pointerFrame; }
    // Draws the extra image and the pointer, or hands the pointer to the system. `position` is in interface units.
    void RenderPointer(CPoint position);

    // Shapes (vid_mode_shapes.cpp) ----------------------------------------------------------------------------------

    void FillRect3d(const CRect& rect, const CRect& clip, uint32_t colorWithAlpha);
    // A frame two units thick, inside `rect`.
    void DrawRect(const CRect& rect, const CRect& clip, uint32_t color);
    void DrawLine(int x1, int y1, int x2, int y2, const CRect& clip, uint32_t color);
    void DrawGradientLine(int x1, int y1, int x2, int y2, const CRect& clip, uint32_t fromWithAlpha,
                          uint32_t toWithAlpha);
    // A translucent line, shortened by a gap at each end. A negative `dashLength` is solid; `textured` softens edges.
    void DrawLine2d(int x1, int y1, int x2, int y2, const CRect& clip, uint32_t color, float width, float startGap,
                    float endGap, float dashLength, float gapLength, bool textured);
    void PolyLine(const CRect& clip, const CPoint* points, int count, uint32_t color, int width);
    // `origin` is subtracted from the points. The fill is translucent.
    void FillPoly3d(const CPoint* points, int count, const CRect& clip, uint32_t color, const CPoint& origin);
    void OutlinePoly(const CPoint* points, int count, const CRect& clip, uint32_t color, const CPoint& origin);

    void DrawEllipse(const CPoint& center, const CSize& radii, const CRect& clip, uint32_t color);
    void DrawOutlineEllipse(const CPoint& center, int radiusX, int radiusY, uint32_t color);
    void DrawRecticle(CPoint center, int radiusX, int radiusY, uint32_t color);
    void DrawOldRecticle(const CVIDMODE_RECTICLE_DESCRIPTION& recticle, const CRect& clip, uint32_t color);
    // The steps of one octant of an ellipse: 1 where the short axis moves too. Writes at most a + 1 bytes.
    static int GetEllipseArcPixelList(int a, int b, uint8_t* steps);

    // Particles are drawn between these, inside `viewport`, whose corner shows the corner of `world`.
    bool BKLock(const CRect& viewport);
    void BKRender(CParticle* particle, const CRect& world, uint16_t kind, uint16_t size);
    void BKUnlock();
    // Counted from the locked viewport's corner, and kept inside it, as the particles are.
    void BKRenderEllipse(const CPoint& center, const CSize& radii, const CRect& clip, uint32_t color) {
        const CPoint corner = m_particleViewport.TopLeft();
        DrawEllipse(center + corner, radii, (clip + corner).Intersection(m_particleViewport), color);
    }

    // Effect surface (vid_mode_fx.cpp) ------------------------------------------------------------------------------
    // Sprites are put together here, and walls cut out of them, before they reach the screen:
    // FXPrep, FXLock, FXRender..., FXRenderPoly..., FXUnlock, FXBltToBack.

    static void GetFXSize(CSize& size);
    // Empties the surface. False for a rectangle that is empty or far larger than the surface.
    bool FXPrep(const CRect& rect, uint32_t flags, const CPoint& screenPoint = {}, const CPoint& center = {});
    bool FXLock(const CRect& rect, uint32_t flags);
    // The cell's centre goes to (x, y), counted from the corner of the prepared rectangle. `transparency` (0 opaque)
    // counts only with RENDER_TRANSLUCENT or RENDER_FADE.
    bool FXRender(CVidCell* cell, int x, int y, uint32_t flags, int transparency);
    // The cell is a mask: what is on the surface stays where the mask is bright and goes where it is dark or absent.
    bool FXRenderAlpha(CVidCell* cell, int x, int y, uint32_t flags, int transparency);
    // Fills with `color` (0 cuts out). `clip` is the part of the world that the surface shows; `mode` is that of
    // CVidPoly::FillPoly.
    bool FXRenderPoly(const CVidPoly* poly, const CRect& clip, uint32_t color, uint32_t mode);
    bool FXUnlock(uint32_t flags = 0, const CRect* rect = nullptr, const CPoint& point = {});
    // Draws the surface with its point (centerX, centerY) at (x, y), mirrored and blended as the flags say.
    bool FXBltToBack(const CRect& rect, int x, int y, int centerX, int centerY, const CRect& clip, uint32_t flags);
    // The colour with which FXRenderPoly gives the look of FillPoly3d.
    static uint32_t ConvertToSurfaceRGB(uint32_t color);
    // Null unless the surface is locked.
    EffectSurface* GetLockedSurface() const { return m_fxLocked ? m_fx.get() : nullptr; }

    // Set from outside ----------------------------------------------------------------------------------------------

    float m_gamma = 1.0f;      // multiplies the finished picture
    uint8_t m_brightness = 0;  // lifts it toward white
    bool m_screenshotRequested = false;
    bool m_hardwareCursor = true;
    bool m_pointerVisible = true;
    uint32_t m_pointerFlags = 0;         // render flags: 0 or POINTER_GREY
    CVidCell* m_extraPointer = nullptr;  // drawn at the pointer through its Render: the tooltip

private:
    enum class Fade { None, Out, In };

    void ApplyViewport();
    void RenderCorrection();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    CSize m_windowSize{SCREENWIDTH, SCREENHEIGHT};
    CSize m_designSize;
    bool m_scaleInterface = false;
    int m_scrollY = 0;
    CRect m_clipRect = GetScreenRect();
    bool m_scissoring = false;
    CRect m_particleViewport;
    int m_lastScreenshot = -1;

    uint32_t m_globalTint = 0xFFFFFF;
    Fade m_fade = Fade::None;
    int m_fadeLevel = NUM_FADE_FRAMES;
    int m_blackFrames = 0;
    int m_fadeInHold = 0;

    CVidCell* m_pointer = nullptr;
    bool m_pointerAnimates = false;
    int m_pointerFrame = -1;
    std::unique_ptr<SystemCursor> m_systemCursor;

    std::unique_ptr<EffectSurface> m_fx;
    bool m_fxLocked = false;
};
