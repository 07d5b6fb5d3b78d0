// The Zorbelin_ functions that reach into the game. Those that need only the menus are in ui/.
#pragma once

// Before any script runs.
void OpenGameApi();

// Leaves the open session as the lobby's own button does.
void LogOutOfSession();
