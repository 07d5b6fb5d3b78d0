// The menus and the text they come from: reading it, reading it again, and writing the editor's changes back.
#pragma once

#include "foundation/string.h"

class CResText;
struct uiMenu;

// Replaces all menus by those of the text. Syntax errors are logged as they are met. Gives Lua's message for the last
// attribute that did not compile, or an empty text.
CString uiLoadMenu(CResText* source);
// The same for the installation's menus, the resource "UI", with that message logged.
void uiLoadGameMenus();

// Reads the text again from disk. The menus that were open stay open, and no handler runs.
void uiRefreshMenu();

// Writes the text, with the items' areas as they are now, to the override folder it came from or else to the
// installation's. False, and logged, when that fails or when somebody else has changed the file since it was read.
bool uiSaveMenus();

// Translates the texts and tooltips of the menus' own items again, after the language has changed.
void retranslateMenus();
// The same for one menu.
void retranslateTextEntries(uiMenu& menu);

// Forgets the rows of the lists in open menus whose names, and whose `var`, begin with these texts.
void uiUpdateItemListGlobal(std::string_view menuPrefix, std::string_view variablePrefix);

// Removes all menus and lets go of their text.
void uiUnloadMenus();
