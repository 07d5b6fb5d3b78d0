// What the player is doing to the menus: the state that the input code keeps and the drawing code shows.
//
// A pointer here never outlives its item or menu, but it turns null when that is removed. Any handler can do that, so
// read these again after running Lua.
#pragma once

#include "ui/menu.h"

union SDL_Event;

// Gets the events of the menu in which a capture or a drag began. True when the event is finished.
using uiEventHandler = bool (*)(uiMenu* menu, const CRect& menuRect, const SDL_Event& event);

// The item that holds the input after a press. `itemCapture = {}` ends it.
struct uiItemCapture {
    // What the editor has hold of.
    enum EditFlags : uint8_t { EDIT_MOVE = 1, EDIT_LEFT = 2, EDIT_RIGHT = 4, EDIT_TOP = 8, EDIT_BOTTOM = 16 };

    uiEventHandler handler = nullptr;
    uiItem* item = nullptr;
    uiMenu* menu = nullptr;
    int32_t grabX = 0;
    int32_t grabY = 0;

    uint8_t editFlags = 0;
    // The edges that the editor's pointer is near.
    bool edgeLeft = false;
    bool edgeTop = false;
    bool edgeRight = false;
    bool edgeBottom = false;
};

// A game item's icon on its way from one slot to another. Positions are from the corner of `menu`.
struct uiSlotDrag {
    uiEventHandler handler = nullptr;
    uiItem* sourceItem = nullptr;
    uiMenu* menu = nullptr;  // the icon is drawn while this is set
    int32_t grabX = 0;
    int32_t grabY = 0;
    bool started = false;

    CResRef icon;
    int32_t iconX = 0;
    int32_t iconY = 0;
    int32_t iconWidth = 0;
    int32_t iconHeight = 0;
    int32_t iconCount = 0;   // at the icon's right
    int32_t iconUsages = 0;  // at its left

    uiArea IconArea() const { return {iconX, iconY, iconWidth, iconHeight}; }
    void SetIconArea(const uiArea& area) {
        std::tie(iconX, iconY, iconWidth, iconHeight) = std::tie(area.x, area.y, area.w, area.h);
    }
};

struct uiEditorUndo {
    uiItem* item = nullptr;
    uiArea area;
};

// The input code clears this when the pointer reaches another item; drawing counts the frames, and fills in the rest.
struct uiTooltipState {
    int32_t hoverX = 0;  // where the pointer is
    int32_t hoverY = 0;
    uint32_t frames = 0;
    bool ready = false;

    CString text;
    CString lastText;         // for which the sound has played
    CString constrainTo;      // the name of an item to stay inside
    CRect itemRect;           // to stand next to
    CRect targetRect;         // unless empty, to cover exactly
    int32_t characterId = 0;  // unless 0, the game draws the text for this creature

    CPoint Hover() const { return {hoverX, hoverY}; }
};

// The fade through black from one menu to another. The menus take no input while it runs.
struct uiTransition {
    enum State { NONE, DARKENING, BRIGHTENING };

    State transitionState = NONE;
    int32_t transitionAlpha = 0;       // of the black over everything
    uiMenu* transitionFrom = nullptr;  // popped in the dark
    uiMenu* transitionTo = nullptr;    // and pushed in its place
};

// Where the selection frame's fade-in starts when the selection moves, and where it ends.
inline constexpr int SELECTION_HIGHLIGHT_START = 20;
inline constexpr int SELECTION_HIGHLIGHT_FULL = 100;

extern uiItemCapture itemCapture;
extern uiSlotDrag slotDrag;
extern uiEditorUndo editorUndo;
extern uiTooltipState tooltipState;
extern uiTransition menuTransition;

extern uiItem* mouseOver;     // its `actionenter` has run, and its `actionexit` has not
extern uiItem* selectedItem;  // for the keyboard and the controller
extern uiItem* lastPressedItem;
extern int selectedHighlightPercent;

extern bool editorMode;
extern bool keyBindMode;  // the next key goes to the script function `setKey`
extern bool menusHidden;  // on the world screen only
extern bool eatClicks;

// Runs the `actionexit` of the hovered item, if there is one, and leaves nothing hovered.
void uiEndHover();

// Lets go of the items and menus that are marked as removed. No handler runs.
void uiForgetRemovedRecords();
// Everything as it was when the program started.
void uiResetInteraction();
