// What the screens of the front end share.
#pragma once

#include <cstdint>

// The visible area, if the game has one, behind a dark veil, as the in-game menus show it.
void DrawDimmedWorld();
// The title screen, on that page.
void ShowStartScreen(int32_t state);
