// All that the menus need from the game around them. The application implements it.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/geometry.h"
#include "res/res_ref.h"

class CResWebm;
class CVidMode;

struct uiSettings {
    static constexpr uint32_t TOOLTIPS_OFF = 99;

    uint32_t tooltipDelay = 15;  // frames
    int32_t fontZoom = 100;      // percent
    bool editModeAllowed = false;
};

// The game item on the pointer.
struct uiHeldItem {
    CResRef icon;
    int32_t count = 0;
};

class uiHost {
public:
    virtual ~uiHost() = default;

    // ---- The application
    virtual uiSettings GetSettings() = 0;
    virtual CVidMode& GetVidMode() = 0;
    // The part of the screen in which menus are placed.
    virtual CRect GetSafeWindow() = 0;
    virtual CString FetchString(uint32_t strref) = 0;
    virtual uint32_t GetFrameCounter() = 0;
    virtual void PlayGUISound(const CResRef& name) = 0;

    // ---- The active screen
    virtual bool IsWorldScreenActive() = 0;
    // It has asked to be replaced.
    virtual bool IsScreenLeaving() = 0;
    virtual bool IsWorldInputBlockedOrPaused() = 0;
    // Fits the area view anew to the room that the menus leave it. Only asked on the world screen.
    virtual void RefitAreaView() = 0;
    virtual bool IsAreaShown() = 0;
    // The visible area takes this party member to be under the pointer.
    virtual void HoverPartyMember(int portrait) = 0;
    // Exchanges an inventory slot's content, or `count` of it, with the pointer's. Gives what the pointer then holds.
    virtual std::optional<uiHeldItem> SwapWithSlot(int slot, int count) = 0;

    // ---- Input devices
    // As of the last mouse event.
    virtual CPoint GetPointerPosition() = 0;
    virtual void SetPlainCursor() = 0;
    virtual void SetCursorPressed(bool pressed) = 0;
    // The active screen forgets that Ctrl, Shift and Alt are down.
    virtual void ClearSystemKeys() = 0;
    virtual bool IsTouchUI() = 0;
    virtual void ShowVirtualKeyboard() = 0;
    virtual void HideVirtualKeyboard() = 0;
    // The active screen's arrow keys repeat as in a text while an edit item has the keyboard, and as the screen wants
    // them otherwise.
    virtual void EnableEditKeys() = 0;
    virtual void DisableEditKeys() = 0;
    virtual bool IsJoystickEnabled() = 0;
    virtual float GetJoyAxis(int axis) = 0;
    virtual int GetJoystickPanelScrollSpeed() = 0;

    // ---- What the game draws into an item
    virtual void RenderPalette(const CRect& rect, int palette) = 0;
    virtual void RenderPortrait(const CRect& rect, int portrait) = 0;
    virtual void RenderHealthbar(const CRect& rect, int portrait) = 0;
    virtual void RenderAppearance(const CRect& rect, int id) = 0;
    virtual void RenderEncumbrance(const CRect& rect) = 0;
    virtual void RenderAreaMap(const CRect& rect) = 0;
    virtual void RenderWorldMap(const CRect& rect) = 0;
    virtual void RenderColorDisplay(const CRect& rect, int which, bool pressed) = 0;
    virtual void RenderFrameTimes() = 0;
    // False when the action bar has nothing for that position.
    virtual bool PreRenderActionButton(CPoint position, const CRect& clip, bool pressed, int index) = 0;
    virtual void PostRenderActionButton(CPoint position, const CRect& clip, bool pressed, int index) = 0;
    virtual void RenderCharacterTooltip(int32_t characterId, const CString& text) = 0;
    // The entries of the Lua table `movies` that belong to the movie's current frame.
    virtual void RenderSubtitles(CResWebm& movie, const CRect& rect) = 0;
};

// The host must be set before any other use of the menu system, and stay until uiShutdown.
void uiInit(uiHost& host);
// Frees the menus and forgets all state. It needs the Lua state, so it comes before that is closed.
void uiShutdown();
uiHost& uiGetHost();
