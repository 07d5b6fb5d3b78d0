// The input side of the menus, as the screens see it. The keyboard's and controller's selection is in navigation.h.
#pragma once

#include "foundation/geometry.h"
#include "ui/events.h"

struct uiItem;
struct uiMenu;

// Offers an event to the menus, placed in `screen`. True when the screen's own handlers are not to see it.
bool uiEventMenuStack(const SDL_Event& event, const CRect& screen);
// The same for one menu, which need not be open. True when it has taken the event.
bool eventMenu(uiMenu* menu, const SDL_Event& event, const CRect& screen);
bool uiEventMenu(const char* name, int panel, int state, const SDL_Event& event, const CRect& screen);

// Each clicks the item of the menu whose `on` is the event's key, or the key that its controller button stands for.
bool onKeyActions(uiMenu& menu, const SDL_Event& event);
bool onJoystickActions(uiMenu& menu, const SDL_Event& event);

// Ends the capture, the drag, the tooltip and the hover; an edit in progress is committed. Gives the item that was
// hovered.
uiItem* uiKillCapture();
bool uiIsInputCaptured();
void setEatClicks(bool eat);

// Swaps `count` of an inventory slot (-1: all it shows) with the pointer's item, and drags whatever that leaves there.
enum uiSlotResult : int { SLOT_REFUSED, SLOT_HOLDING, SLOT_EMPTY_HANDED };
uiSlotResult uiInventorySlotCapture(int slot, int count);

void uiFocusTextEdit(const char* itemName);
bool uiTextEditHasFocus();

// Whether an item of an open menu covers the point.
bool uiIsPointOverMenu(int x, int y);

// Hidden menus are neither drawn nor given input on the world screen.
void uiSetHidden(bool hidden);
bool uiIsHidden();
