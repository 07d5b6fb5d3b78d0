// The mouse pointer, chosen by number. The application has the one there is.
#pragma once

#include "screens/view/tooltip.h"
#include "video/cell.h"

class CVidMode;

class CZorCursor {
public:
    // The even numbers up to LAST_SHAPE are sequences of the shapes' animation, each followed by its pressed look.
    // Numbers that are not named here show no pointer.
    static constexpr int CURSOR_ARROW = 0;
    static constexpr int CURSOR_TAKE = 2;
    static constexpr int CURSOR_WALK = 4;
    static constexpr int CURSOR_BLOCKED = 6;
    static constexpr int CURSOR_TURN = 8;
    static constexpr int CURSOR_ATTACK = 12;
    static constexpr int CURSOR_GUARD = 16;
    static constexpr int CURSOR_CAST = 20;
    static constexpr int CURSOR_PICK_LOCK = 26;
    static constexpr int CURSOR_DOOR = 30;
    static constexpr int CURSOR_CONTAINER = 32;
    static constexpr int CURSOR_TRAVEL = 34;
    static constexpr int CURSOR_THIEVE = 36;
    static constexpr int CURSOR_DISARM = 38;
    static constexpr int CURSOR_ENTRANCE = 42;
    static constexpr int CURSOR_PORTAL = 48;
    static constexpr int LAST_SHAPE = 52;
    static constexpr int CURSOR_SCROLL = 100;
    static constexpr int CURSOR_TOOLTIP = 101;  // beside whichever pointer is shown
    static constexpr int CURSOR_CUSTOM = 102;

    static constexpr const char* ARROWS = "CURSARW";
    // The cursors of orders that only a creature can be the target of: talking, stealing, and one with its own picture.
    static bool IsOrderForCreatures(int number) { return number == 18 || number == 40 || number == 255; }

    static constexpr int ANY_FRAME = -1;
    static constexpr uint32_t INVALID_TINT_COLOR = 0xB4B4B4;

    CZorCursor() = default;
    CZorCursor(const CZorCursor&) = delete;
    CZorCursor& operator=(const CZorCursor&) = delete;
    ~CZorCursor();

    // The animation of the shapes, in the size that the options ask for.
    static CResRef GetShapesName();

    // Binds the images, and shows the pointer.
    void Initialize();
    // Again whenever their size is changed.
    void LoadShapes() { m_vcCursors.SetResRef(GetShapesName()); }
    // Once a frame.
    void CursorUpdate();

    // Also ends a grey tint. Unless forced, setting the number and frame that are shown changes nothing else.
    void SetCursor(int number, bool force = false, int frame = ANY_FRAME);
    // Sequence 0 of any animation. False, with the arrow shown, when it does not load.
    bool SetCustomCursor(const CResRef& resource, bool animate, int frame);
    void SetScrollArrowDirection();
    void SetGreyScale(bool grey);
    CVidCell* GetCurrentCursor();

    // Each has the area raise a tooltip at the pointer; see CZorToolTip for the texts.
    void SetToolTip(uint32_t strref, const CString& extra);
    void SetToolTip(uint32_t strref, uint16_t key1, uint16_t key2, const CString& text);

    bool m_bInitialized = false;  // cleared to hide the pointer, as in a movie; a modal menu still shows it
    int m_nCurrentCursor = -1;
    int m_nScrollDirection = 0;  // of the scroll arrows: 0 up, then clockwise
    bool m_bPressed = false;     // a mouse button is held
    CZorToolTip m_toolTip;

private:
    void ShowShapes(CVidMode& mode, int frame);

    CVidCell m_vcCursors;
    CVidCell m_vcArrows;
    CVidCell m_vcCustom;
    bool m_bCustomAnimate = false;
};
