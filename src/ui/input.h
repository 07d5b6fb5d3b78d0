// The input side of the menus, as the screens see it.
#pragma once

#include "foundation/geometry.h"

struct uiItem;
union SDL_Event;

// An event of this type, with no other field, goes to the menus once a frame.
inline constexpr unsigned EVENT_FRAME_TICK = 0x8002;

// Offers an event to the menus, placed in `screen`. True when the screen's own handlers are not to see it.
bool uiEventMenuStack(const SDL_Event& event, const CRect& screen);

// Ends the capture, the drag, the tooltip and the hover; an edit in progress is committed. Gives the item that was
// hovered.
uiItem* uiKillCapture();
bool uiIsInputCaptured();

void uiFocusTextEdit(const char* itemName);
bool uiTextEditHasFocus();

// Whether an item of an open menu covers the point.
bool uiIsPointOverMenu(int x, int y);

// Hidden menus are neither drawn nor given input on the world screen.
void uiSetHidden(bool hidden);
bool uiIsHidden();
