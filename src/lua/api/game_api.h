// The Zorbelin_ functions that reach into the game. Those that need only the menus are in ui/, and so is what they are
// all written with: see ui/lua_api.h.
#pragma once

#include "foundation/string.h"

class CGameSprite;

// Before any script runs.
void OpenGameApi();

// One for each file of this folder.
void RegisterSettingsFunctions();
void RegisterWorldAutomationFunctions();
void RegisterPartyFunctions();
void RegisterStoreFunctions();
void RegisterInventoryFunctions();
void RegisterSessionFunctions();

// The party member that the active screen has selected, or null.
CGameSprite* ApiSelectedCharacter();

// The name of the movie screen's current movie, or an empty text.
CString GetProjectedMovieName();
