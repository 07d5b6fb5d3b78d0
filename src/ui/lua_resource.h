// The interface's scripts: Lua resources, and the chunks that the menu text holds between backquotes.
// A broken script would fail in silence, so errors are shown to the player as well as logged.
#pragma once

#include <string_view>

// Runs the Lua resource of that name, if there is one.
void uiDoFile(const char* name);

void uiRunInlineLua(std::string_view chunk);
