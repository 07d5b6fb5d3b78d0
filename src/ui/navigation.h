// Working the menus without a pointer: one item is selected, the arrow keys and the controller move the selection, and
// Return or the A button activates it.
#pragma once

#include "foundation/geometry.h"

struct uiItem;
struct uiMenu;
union SDL_Event;

// Sees every event before the menus do. True when it has activated or closed something.
bool uiNavigationEvent(const SDL_Event& event);

// One step: one of the two is 1 or -1. With nothing selected, it only selects the default item.
void changeUISelection(int dx, int dy);
// Null selects nothing.
void setSelectedItem(uiItem* item, bool restartHighlight = true);
// False, with the selection as it was, when the menu has nothing to select.
bool selectDefaultItem(uiMenu& menu);
// The same, unless the menu keeps the selection out.
bool uiOfferSelection(uiMenu& menu);
bool getItemNavigatable(const uiItem& item, bool excludeSelection);

// The centre of the nearest item, or list row, that has an `action`; (-1, -1) when none is that near.
CPoint uiGetClosestToPoint(CPoint point, int maxDistance, const CRect& screen);

// ---- Conversations

// Each scrolls one text by the right stick.
void scrollWorldDialog();
void scrollSpecialDescription();
void scrollStartWorldDialog();

void setDefaultDialogSelection();
void chooseDialogItem();
void uiResetSelectItemIndex();
