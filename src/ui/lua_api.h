// The `Zorbelin_` functions through which the scripts work the menus.
#pragma once

// Makes them Lua globals. It comes before the scripts and the menu text are read.
void uiLoadFunctions();
