// All that the area view and the cursor know of the running game, and all that they ask of it.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CGameArea;
class CResRef;
class CResWED;
class CVidMode;
class CZorCursor;

struct ViewOptions {
    float noZoom = 1.0f;  // CGameOptions::GetNoZoom
    int scrollSpeed = 0;  // CZorGame::GetScrollSpeed
    bool zoomLock = false;
    bool showBlackSpace = false;
    bool greyOnPause = false;
    bool doubleSizeCursors = false;
    bool weather = true;
    bool hotkeysOnTooltips = true;
    bool touchActionBar = false;
};

struct ViewWorld {
    uint32_t gameTime = 0;  // ticks
    bool clockRunning = true;
    bool timeStop = false;
    bool timeStopGrey = false;
    bool secondTone = false;
    bool cutScene = false;  // the input mode is one of the two cut-scene modes
    bool frozen = false;    // by the campaign's rules
    bool multiplayer = false;
    bool hosting = false;
};

struct ViewScreen {
    bool worldScreenActive = false;
    bool areaMapActive = false;
    // The world screen's state.
    bool paused = false;  // and not for a conversation
    bool autoZooming = false;
    bool scrollLocked = false;  // the view follows a creature
    bool highlight = false;
    bool startingUp = false;
    // The application's.
    bool touchUI = false;
    CPoint pointer;
};

struct KeyBinding {
    int32_t keyCode = 0;
    bool needsCtrl = false;
};

// Keyboard and edge scrolling. The eight directions run clockwise.
enum ScrollDirection : uint8_t {
    SCROLL_NONE,
    SCROLL_UP,
    SCROLL_UP_RIGHT,
    SCROLL_RIGHT,
    SCROLL_DOWN_RIGHT,
    SCROLL_DOWN,
    SCROLL_DOWN_LEFT,
    SCROLL_LEFT,
    SCROLL_UP_LEFT,
    SCROLL_BLOCKED,
};

enum class Twilight { Dawn, Dusk };
enum class Precipitation { Rain, Snow };

// This class answers from the game. Tests and benchmarks of the view, which run without a game, derive their own.
class ViewHost {
public:
    static ViewHost& Current();
    // Null goes back to the game's.
    static void Install(ViewHost* host);

    virtual ~ViewHost() = default;

    // These three are asked many times a frame.
    virtual ViewOptions Options() const;
    virtual ViewWorld World() const;
    virtual ViewScreen Screen() const;

    // Whether the world is drawn in grey because it is paused.
    bool IsPausedGrey() const { return Screen().paused && Options().greyOnPause; }

    // The game object
    virtual KeyBinding GetKeyBinding(uint16_t index) const;  // no key for an index beyond the key map
    virtual void SetAreaCursor(int number);
    virtual void SetZoomPercent(int percent);
    virtual void SetZoomEnabled(bool enabled);
    virtual bool ExtendedDayNightAreaActive() const;

    // The visible area's edge scrolling
    virtual uint8_t GetEdgeScroll() const;
    virtual void SetEdgeScroll(uint8_t direction);

    // A view's own area, which is null for a view that has none
    virtual void SetNewResWED(CGameArea* area, CResWED* layout);
    virtual void SetListenPosition(CGameArea* area);
    virtual void OnLightningStrike(CGameArea* area);

    // The world screen. With `switchAfterwards`, a movie that it accepts leaves the change of day and night to it.
    virtual bool ReadyTwilightMovie(const CResRef& movie, Twilight twilight, bool switchAfterwards);
    // Each draws only while the world screen has such weather.
    virtual void RenderFogWeather(CVidMode* mode, CPoint viewPosition, const CRect& areaOnScreen, uint32_t color);
    virtual void RenderPrecipitation(Precipitation kind, CVidMode* mode, const CRect& world, uint32_t color);

    // The application
    virtual CZorCursor* GetCursor() const;
};
