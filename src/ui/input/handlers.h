// What the files of the input code share. A press on an item captures the input: the events that follow go to a handler
// for that kind of item, until a release ends it.
#pragma once

#include "ui/input/event_kinds.h"
#include "ui/interaction.h"
#include "ui/placement.h"

inline bool IsInside(CPoint point, const uiItem& item, const CRect& menuRect) {
    return IsPointInBounds(point, item, menuRect.TopLeft());
}

// ---- capture.cpp

// The item takes over from whichever had the input.
void BeginCapture(uiEventHandler handler, uiItem& item, CPoint grab);
// A handler calls this before it runs the item's script, which may well begin another capture.
inline void EndCapture() { itemCapture = {}; }

struct uiClick {
    static constexpr int DOUBLE_TAP = 5;  // as a button

    int button = SDL_BUTTON_LEFT;
    int clicks = 1;
};
// False when the item has nothing to do for it.
bool activateItem(uiItem& item, uiClick click = {});
// Clicks the first item of the menu that is `on` that key.
bool checkOnKey(uiMenu& menu, std::string_view keyName);

// ---- dispatch.cpp, press.cpp and hover.cpp

bool dispatchMenuEvent(uiMenu* menu, const SDL_Event& event, const CRect& screen);
// The menu's answer, or nothing when no item lies at the point.
std::optional<bool> HandlePress(uiMenu& menu, const CRect& menuRect, const SDL_Event& event);
bool startItemCapture(uiItem& item, const CRect& menuRect, CPoint point, const SDL_Event& event);
// True when the pointer is on an item.
bool TrackHover(uiMenu& menu, const CRect& menuRect, const SDL_Event& event);

// ---- button_capture.cpp

// The sound of a click, for items that name none.
inline constexpr const char* CLICK_SOUND = "GAM_09";
bool pressButton(uiItem& button, CPoint point, const SDL_Event& event);

// ---- scroll_capture.cpp

// For the item that has just been captured. False unless the point is on a scroll bar that is in use.
bool pressScrollBar(uiItem& item, const CRect& menuRect, CPoint point);
// What a captured text or list does with an event that neither presses nor releases it.
bool ScrollCapturedContent(const SDL_Event& event);

// ---- item_captures.cpp

bool textCapture(uiMenu* menu, const CRect& menuRect, const SDL_Event& event);
bool listCapture(uiMenu* menu, const CRect& menuRect, const SDL_Event& event);
bool sliderCapture(uiMenu* menu, const CRect& menuRect, const SDL_Event& event);
bool handleCapture(uiMenu* menu, const CRect& menuRect, const SDL_Event& event);
bool mapCapture(uiMenu* menu, const CRect& menuRect, const SDL_Event& event);
void PublishMapPoint(const uiItem& map, const CRect& menuRect, CPoint point);

// ---- slot_drag.cpp

bool pressSlot(uiItem& slot, const CRect& menuRect, CPoint point, const SDL_Event& event);
bool slotAltCapture(uiMenu* menu, const CRect& menuRect, const SDL_Event& event);

// ---- text_edit.cpp

// Both are for the captured item. The first puts the caret at the end.
void focusEdit(uiItem& edit);
void focusEdit(uiItem& edit, const CRect& menuRect, CPoint point);
// Captures the item and gives it the focus, as if by a key.
void BeginEditing(uiItem& edit);
// Whether the captured item has the caret. It keeps that while its scroll bar is held.
bool IsEditing();
void commitEdit();
// Ends what the focus began: text input, the on-screen keyboard and the arrow keys' repeat.
void releaseKeyboard();
bool editCapture(uiMenu* menu, const CRect& menuRect, const SDL_Event& event);

// ---- editor.cpp

// True when the key is used up.
bool HandleEditorKey(const uiMenu& menu, const SDL_Keysym& key);
void HoverForEditor(uiItem& item, const CRect& menuRect, CPoint point);
void GrabForEditor(uiItem& item, const CRect& menuRect, CPoint point);
