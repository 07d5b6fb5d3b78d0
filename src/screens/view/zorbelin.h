// The view of one area: its tiles, the part of it that is shown, its light, and the way in which everything that
// stands in it is drawn.
//
// World points are pixels of the area's picture. "Screen" points are those of the scaled pass: world pixels too,
// but counted from the corner of m_rectView. Only ScreenToViewport and ScreenToWorld take interface units.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "sound/sound.h"
#include "video/bitmap.h"
#include "video/cell.h"

class CGameArea;
class CResWED;
class CScreenRangeFlashBrightness;
class CScreenRangeFlashGamma;
class CScreenRangeFlashTint;
class CSearchBitmap;
class CVidMode;
class CVisibilityMap;
class CVRamPool;
class CZorTileSet;
enum class Twilight;
struct WedTileData;

class CZorbelin {
public:
    static constexpr CSize AREA_SIZE_MIN{512, 384};
    static constexpr CSize AREA_SIZE_MAX{5120, 3840};
    static constexpr CPoint NO_POINT{-1, -1};
    static constexpr const char* NIGHT_RESREF_SUFFIX = "N";
    static constexpr const char* RAIN_RESREF_SUFFIX = "R";

    // The bits of an area's type that the view reads. Engine mode 3 goes by the last alone.
    static constexpr uint16_t AREA_DAY_NIGHT = 0x0002;
    static constexpr uint16_t AREA_WEATHER = 0x0004;
    static constexpr uint16_t AREA_NIGHT_LAYOUT = 0x0040;
    static constexpr uint16_t AREA_CAMPAIGN_DAY_NIGHT = 0x0400;

    static constexpr uint8_t DAY = 1;
    static constexpr uint8_t NIGHT = 2;

    CZorbelin();
    ~CZorbelin();
    CZorbelin(const CZorbelin&) = delete;
    CZorbelin& operator=(const CZorbelin&) = delete;

    // Once in each of the area's updates.
    void AIUpdate();

    CGameArea* m_pArea = nullptr;

    // ---- The layout (layout.cpp). An area calls AttachWED, AttachVRamPool, InitViewPort and SetViewPosition in turn.

    // `dayNight` says which of its layouts this is. False, with none attached, when it does not load.
    bool AttachWED(CResWED* wed, uint16_t areaFlags, uint8_t dayNight);
    bool FreeWED();
    bool AttachVRamPool(CVRamPool* pool);
    // Makes these tiles, all four edges included, the ones that hold references in the pool.
    void AttachVRamRect(int left, int top, int right, int bottom);
    bool DetachVRamRect();
    // A door has changed its look: the base layer's tile `to` takes over one reference of `from`, and its fog code.
    void SwapVRamTiles(uint16_t from, uint16_t to);

    bool HasDayNightCycle() const;
    bool HasNightLayout() const;
    bool HasRainTiles() const;

    CResWED* m_pResWED = nullptr;
    CVRamPool* m_pVRamPool = nullptr;
    uint16_t m_wAreaFlags = 0;
    int m_nAreaTilesWide = 0;
    int m_nAreaTilesHigh = 0;
    int m_nAreaWidth = 0;  // pixels
    int m_nAreaHeight = 0;
    bool m_bWEDAttached = false;      // set by AttachWED even when the layout then fails to load
    bool m_bRefreshVRamRect = false;  // the next frame takes its references afresh

    // ---- The viewport (viewport.cpp)

    // Both are refused without a layout.
    bool InitViewPort(const CRect& rect);
    bool SetViewPort(const CRect& rect);

    void GetViewPosition(int& x, int& y) const { x = m_ptViewPos.x, y = m_ptViewPos.y; }
    // `setExact` also drops the fraction of a pixel that a scroll has made.
    void SetViewPosition(int x, int y, bool setExact = true);
    // Keeps a view of that size at (x, y) within the area, but for the room that the menus at its edges take.
    void FitViewPosition(int& x, int& y, const CRect& view);
    // The part of the world that the frame being drawn shows.
    CRect GetRenderedRect() const { return CRect::FromSize(m_ptRendered, m_rectView.Size()); }
    CPoint WorldToRendered(CPoint world) const { return world + m_rectView.TopLeft() - m_ptRendered; }

    // NO_POINT outside the view; GetWorldCoordinates also while the mouse is over a menu.
    CPoint GetScreenCoordinates(CPoint world) const;
    CPoint GetWorldCoordinates(CPoint screen) const;
    CPoint ScreenToViewport(CPoint point) const;
    CPoint ScreenToWorld(CPoint point) const { return ScreenToViewport(point) + m_ptViewPos - m_rectView.TopLeft(); }

    CRect m_rectScreen;        // interface units
    CRect m_rectView;          // the same times the zoom
    CPoint m_ptViewPos;        // the world point in its corner
    CPoint m_ptRendered;       // the same when the tiles were last drawn; all drawing goes by this
    bool m_bViewMoved = true;  // the sound listener has yet to follow
    // Set once the viewport is placed. While it is, every frame finds its tiles afresh, so that a view rectangle that
    // changes by any way at all is followed; moving the references costs nothing while they stay where they are.
    bool m_bViewChanged = false;

    // The tiles that the last frame covered: the first column and row, and how many of each. The offsets are how far
    // the first tile reaches into the view, 64 where it lies whole inside it.
    int m_nFirstCol = 0;
    int m_nFirstRow = 0;
    int m_nVisibleCols = 0;
    int m_nVisibleRows = 0;
    int m_nTileOffsetX = 0;
    int m_nTileOffsetY = 0;
    // Right and bottom included; they may reach beyond the area.
    CRect GetVisibleTiles() const {
        return {m_nFirstCol, m_nFirstRow, m_nFirstCol + m_nVisibleCols - 1, m_nFirstRow + m_nVisibleRows - 1};
    }

    // The drawing layer asks before it redraws a part of the screen. The view always lets it.
    static bool RequestRect(int left, int top, int right, int bottom);
    static bool ScrollingRequestRect(int left, int top, int right, int bottom, int direction);

    // ---- Scrolling and shaking (scrolling.cpp)

    static constexpr int POS_EXACT_MULTIPLIER = 10000;
    static constexpr int SCROLLSPEED_FACTOR = 50;  // a speed is pixels in so many milliseconds
    static constexpr uint8_t SCROLL_DELAY = 15;

    void SetScrollDest(CPoint dest);
    // One frame's step. Speed 0 jumps; below 0 it covers that fraction (1 / -speed) of the way that is left.
    void Scroll(CPoint dest, int16_t speed);
    // One frame's step in a ScrollDirection.
    void AdjustViewPosition(uint8_t direction);

    void SetScreenShake(bool active, uint16_t steps, CPoint amplitude);
    // Around the drawing of a frame.
    void RenderShakeDisplace();
    void RenderShakeRestore();

    CPoint m_ptScrollDest = NO_POINT;
    int16_t m_nScrollSpeed = 0;
    uint8_t m_nScrollDelay = 0;  // scrolling by hand starts slowly while this counts down
    bool m_bScrollUnclamped = false;
    bool m_bShake = false;

    // ---- Zoom (zoom.cpp), in world pixels to an interface unit

    static inline float MAXZOOM_IN = 0.5f;
    static inline float MAXZOOM_OUT = 1.4f;
    // From the size of the screen.
    static void ComputeZoomLimits();

    // A forced zoom overrides "Zoom Lock" and SetZoomEnabled. 0 only lets go of the zoom: see ReleaseZoom.
    void SetZoom(float zoom, bool forced);
    void StoreZoom() { m_fZoomStored = m_fZoom; }
    void RestoreZoom() { SetZoom(m_fZoomStored, true); }
    // Fills the screen with a part of the world of that size.
    void SetZoomViewport(int width, int height);
    void SetGameworldScalingZoom();
    // Once an update: a zoom that nobody holds eases back into the usual range.
    void ReleaseZoom();
    bool AdjustZoom(float delta);
    void SetZoomEnabled(bool enabled);
    void ResetLockedZoom();
    // Applies m_fZoom, keeping the view's centre.
    void AdjustViewportForZoom();

    float m_fZoom = 1.0f;
    bool m_bZoomEnabled = true;
    bool m_bZoomHeld = false;

    // ---- Light and weather (lighting.cpp)

    static constexpr uint32_t RGB_DAY_COLOR = 0xFFFFFF;
    static constexpr uint32_t RGB_NIGHT_COLOR = 0xC86464;
    static constexpr uint32_t RGB_PRIMEDAWN_COLOR = 0xFFC8B4;
    static constexpr uint32_t RGB_PRIMEDUSK_COLOR = 0xC8C8FF;
    static constexpr uint32_t RGB_DAY_RAINCOLOR = 0x6E6E6E;
    static constexpr uint32_t RGB_NIGHT_RAINCOLOR = 0x5A4646;
    static constexpr uint32_t RGB_PRIMEDAWN_RAINCOLOR = 0x645A5A;
    static constexpr uint32_t RGB_PRIMEDUSK_RAINCOLOR = 0x645A5A;
    static constexpr uint8_t TRUE_DAWNDUSK_INTENTSITY = 128;  // half-way, where day and night change over
    static constexpr uint8_t DEFAULT_LIGHTNING_STRIKE_PROB = 1;
    static constexpr const char* DAWN_MOVIE = "NITEDAY";
    static constexpr const char* DAWN_MOVIE2 = "NITEDAY";
    static constexpr const char* DUSK_MOVIE = "DAYNITE";
    static constexpr const char* DUSK_MOVIE2 = "DAYNITE";
    static constexpr int NUM_THUNDER_SOUNDS = 3;
    static constexpr const char* THUNDERRESREFS[NUM_THUNDER_SOUNDS] = {"Amb_E13a", "Amb_E13b", "Amb_E13f"};

    enum WeatherKind : int16_t { WEATHER_NONE, WEATHER_RAIN, WEATHER_SNOW, WEATHER_FOG };
    enum LightningFrequency : int { LIGHTNING_RARE = 64, LIGHTNING_REGULAR = 128, LIGHTNING_FREQUENT = 192 };

    // `noTimeOfDay` is for a night layout, whose art is dark already.
    uint32_t GetGlobalLighting(bool noTimeOfDay = false) const;
    // Hands the lighting to the video mode, and returns it.
    uint32_t UpdateLighting();
    bool ShowsNightLayout() const { return HasNightLayout() && m_nDayNightAttached & NIGHT; }

    void SetDay();
    void SetNight();
    // `progress` is 0 at night and 255 by day, so it rises at dawn and falls at dusk.
    void SetDawn(uint8_t progress, bool playMovie);
    void SetDusk(uint8_t progress, bool playMovie);
    // The area announces the coming change; the view has nothing to ready for it.
    void SetApproachingDawn() {}
    void SetApproachingDusk() {}
    // The host's movie, for when it stands in an area that has no day and night.
    void SetDawnMultiHost(uint8_t progress);
    void SetDuskMultiHost(uint8_t progress);

    // `lightning` is 0 or a LightningFrequency.
    void SetCurrentWeather(uint32_t color, int16_t kind, int level, int lightning);
    void CallLightning(int x, int y);

    uint8_t m_nDayNight = DAY;          // the layout that should be shown
    uint8_t m_nDayNightAttached = DAY;  // the one that is
    uint8_t m_nDayNightLight = DAY;
    uint8_t m_nDawnDusk = 255;
    uint32_t m_rgbDayNight = RGB_DAY_COLOR;
    uint32_t m_rgbDayNightRain = RGB_DAY_RAINCOLOR;
    uint32_t m_rgbWeather = RGB_WHITE;
    uint32_t m_rgbRain = RGB_DAY_RAINCOLOR;  // the colour that rain is drawn in
    uint32_t m_rgbLighting = RGB_WHITE;      // of the last frame
    int m_nRainLevel = 0;
    int m_nSnowLevel = 0;
    int m_nFogLevel = 0;
    uint8_t m_nStrikeChance = DEFAULT_LIGHTNING_STRIKE_PROB;  // percent, for a loud thunder
    bool m_bLightning = false;                                // the rain brings lightning
    bool m_bBolt = false;                                     // a called bolt is drawn

    // The running full-screen flashes. They have no other owner; these pointers only spare the view their headers.
    std::shared_ptr<CScreenRangeFlashTint> m_pFlashTint;
    std::shared_ptr<CScreenRangeFlashBrightness> m_pFlashBrightness;
    std::shared_ptr<CScreenRangeFlashGamma> m_pFlashGamma;
    uint32_t m_rgbFlashTint = RGB_WHITE;  // the lighting while a tint flash runs
    uint32_t m_rgbFlashBase = RGB_WHITE;  // and when it began
    int m_nWhiteFlashFrames = 0;

    // ---- The passes of a frame, in their order (render_tiles.cpp, render_overlays.cpp)

    enum RenderResult { RENDER_ERROR, RENDER_OK, RENDER_MESSAGESCREEN };
    static constexpr int SUBLAYER_ANIMATION_SPEED = 2;  // ticks a frame

    RenderResult Render(CVidMode* mode);
    void RenderEdgeFade();
    // Arrows where the area can be left by its edges.
    void RenderTransitions(const CSearchBitmap& searchMap);
    void RenderFog(const CVisibilityMap& map);
    // Weather, flash, bolt and fade.
    bool PostRender(CVidMode* mode);
    // Here 0 covers the view and 255 draws nothing.
    void RenderFlash(CVidMode* mode, uint32_t color, uint8_t alpha);

    void SetFogEnabled(bool enabled) { m_bFogEnabled = enabled; }
    // The overlays of an area with weather are prepared again at their next draw, for rain or its end.
    int InvalidateRainTiles();

    bool m_bFogEnabled = true;

    // ---- The message screen (message_screen.cpp), which all views share

    static constexpr uint32_t MESSAGE_ENDLESS = UINT32_MAX;
    static inline bool m_bRenderMessage = false;
    static inline uint32_t m_nMsgScrnEndTime = MESSAGE_ENDLESS;

    // `duration` is in milliseconds.
    void SetMessageScreen(const CResRef& picture, uint32_t strref, uint32_t duration);
    void SetMessageScreen(uint32_t strref, uint32_t duration) { SetMessageScreen({}, strref, duration); }
    void RemoveMessageScreen();
    RenderResult RenderMessageScreen();

    CVidBitmap m_bmpMessage;
    uint32_t m_strrefMessage = UINT32_MAX;

    // ---- Sprites (sprite_drawing.cpp). `flags` are the RENDER_ flags. One sprite is drawn by
    // FXPrep, FXLock (or FXLockPrepForLighting for both), FXRender..., FXRenderClippingPolys, FXUnlock, FXBltFrom.

    static constexpr uint32_t MIRROR_FX = RENDER_MIRROR;
    static constexpr uint32_t MIRROR_FX_UPDOWN = RENDER_MIRROR_UPDOWN;
    static constexpr uint32_t FXPREP_CLEARFILL = 0;
    static constexpr uint32_t FXPREP_COPYFROMBACK = RENDER_COPY_FROM_BACK;
    static constexpr uint32_t CLIPPING_IGNORE_VERTICAL = RENDER_IGNORE_BASE_LINES;

    // `rect` has the sprite's size; `pos` is where in the world its point `center` will be.
    bool FXPrep(const CRect& rect, uint32_t flags, CPoint pos = {}, CPoint center = {});
    bool FXLock(const CRect& rect, uint32_t flags);
    // First draws the glow of a light of that size and colour on the ground at `pos`.
    bool FXLockPrepForLighting(const CRect& rect, CPoint pos, CPoint center, CSize size, uint32_t light, uint32_t tint,
                               uint32_t flags);
    // The cell's centre goes to (x, y) of the sprite, in the game's tone. `transparency` is 0 for solid.
    bool FXRender(CVidCell* cell, int x, int y, uint32_t flags, int transparency);
    bool FXRenderAlpha(CVidCell* cell, int x, int y, uint32_t flags, int transparency);
    // Cuts out the walls in front of the foot point (x, y). `rect`, moved down by z, is the part of the world that the
    // sprite will cover, mirrored or not. With `dither` the sprite still shows through. True when a wall covers.
    bool FXRenderClippingPolys(int x, int y, int z, const CRect& rect, bool dither, uint32_t flags);
    bool FXUnlock(uint32_t flags = 0, const CRect* rect = nullptr, CPoint point = {});
    // Draws the sprite with its point (centerX, centerY) at the world point (x, y).
    bool FXBltFrom(const CRect& rect, int x, int y, int centerX, int centerY, uint32_t flags);
    // Only its part `clip`, counted from the corner of the sprite as it shows.
    bool FXBltFromClipped(const CRect& rect, int x, int y, int centerX, int centerY, uint32_t flags, const CRect& clip);

    bool m_bWallPolys = true;  // walls cover sprites

    // ---- Shapes (shape_drawing.cpp), in world points

    void DrawEllipse(CPoint center, CSize radii, uint32_t color);
    void DrawHighlightRect(const CRect& rect, uint32_t color);
    // Translucent, with a solid outline. False for fewer than two points.
    bool FillPoly(const CPoint* points, int count, const CRect& clip, uint32_t color);
    bool OutlinePoly(const CPoint* points, int count, const CRect& clip, uint32_t color) {
        return FillPoly(points, count, clip, color);
    }

    // A jagged bolt between two screen points. False, with nothing drawn, when it is too short to bend.
    bool RenderLightning(const CRect& clip, int x1, int y1, int x2, int y2, uint32_t inner, uint32_t middle,
                         uint32_t outer);
    // The line from its upper end, with a point near every tenth pixel.
    static std::vector<CPoint> GetSegmentPoints(CPoint from, CPoint to);
    // Its two halves, for lines that run more across than down and the others. Each fills (steps / 10) + 2 points
    // from (x, y), `steps` along its axis and `minor` down or across in `direction` (-1 or 1), and gives that count.
    static int GetPointsOctant0(CPoint* points, int x, int y, int steps, int minor, int direction);
    static int GetPointsOctant1(CPoint* points, int x, int y, int steps, int minor, int direction);

private:
    static constexpr CRect NO_TILES{-1, -1, -1, -1};

    // A world point times POS_EXACT_MULTIPLIER, or a displacement in 1/1024 pixel.
    struct FinePoint {
        int64_t x = 0;
        int64_t y = 0;
    };

    struct Lightning {
        int m_nLightningFreq = 0;
        int m_nLightningCountdown = -1;  // updates; -1 for none
        bool m_bLightningRequested = false;
        bool m_bResetWeatherLight = false;
        int m_nFlashTicks = 0;
        uint32_t m_rgbLightningAdd = 0;
        int m_nBoltTicks = -1;  // updates left of a called bolt; -1 for none
        CPoint m_ptBolt = NO_POINT;
        CSound m_soundThunder;
    };

    // layout.cpp
    void CountReferences(const CRect& tiles, const CRect& except, int (CZorTileSet::*count)(int));
    void SwapDayNightLayout();

    // viewport.cpp
    void MoveTo(CPoint position);
    void ResetExactPosition();
    CRect GetZoomedScreen() const;

    // scrolling.cpp
    int TakeScrollTime();
    void ScrollSteadily(CPoint dest, int speed, int elapsed);
    void MoveToExactPosition();

    // zoom.cpp
    void RequestZoom(float zoom, bool forced);

    // lighting.cpp
    void SetTimeOfDay(uint8_t dayNight, uint8_t progress, uint32_t light, uint32_t rain);
    void SwitchLayoutTo(uint8_t dayNight);
    void ReadyHostMovie(Twilight twilight);
    void UpdateLightning();
    void StrikeLightning();

    // render_tiles.cpp
    void TakeOverRainLevel();
    void FindVisibleTiles();
    void RenderOverlayLayer(unsigned layer, uint32_t clock);
    void RenderBaseLayer(CVidMode* mode, uint32_t clock, uint32_t toneFlags);

    // Calls visit(position's data, column and row, screen point of its corner), row after row.
    template <class Visitor>
    void ForVisibleTiles(const Visitor& visit) const;

    // sprite_drawing.cpp, shape_drawing.cpp
    void RenderGlow(CPoint pos, int frame, uint32_t color, uint32_t flags);
    void FillPolyThroughSurface(CVidMode& mode, std::span<const CPoint> points, const CRect& clip, uint32_t color);
    void RenderBolt();

    std::array<std::unique_ptr<CZorTileSet>, 5> m_pTileSets;  // all or none
    bool m_bViewReady = false;
    uint8_t m_nDayNightRefused = 0;  // the layout that was asked for in vain
    CRect m_rectVRam = NO_TILES;

    FinePoint m_ptExact;
    uint32_t m_nLastScrollTicks = 0;
    FinePoint m_ptShake;
    FinePoint m_ptShakeStep;
    CPoint m_ptShakeSaved;

    float m_fZoomSaved = 1.0f;  // while zoom is switched off
    float m_fZoomStored = 1.0f;

    bool m_bDawnDuskMovie = false;  // has been started for this dawn or dusk
    int m_nRainShown = 0;
    Lightning m_lightning;

    CVidCell m_cellGlow;
};
