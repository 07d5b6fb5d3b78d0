// Drawing the menus over the screen. Their attributes are evaluated as they are drawn, so this runs Lua.
#pragma once

#include "foundation/geometry.h"

struct uiMenu;

// Once a frame: the background menu, the stack, the overlay, the dragged icon, the transition's fade and the tooltips.
void uiDrawMenuStack();

// False when the menu is null or not enabled.
bool drawMenu(uiMenu* menu, const CRect& screen);
// Draws a menu that need not be open, and over it the one that serves for any state.
bool uiDrawMenu(const char* name, int panel, int state, const CRect& screen);
