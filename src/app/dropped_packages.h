// Zip packages that the player drops on the window: characters, portraits, sounds, overrides and saved games.
#pragma once

#include <string_view>

// Unpacks it into the folder that its extension names. False, with the reason logged, when nothing was installed.
bool InstallDroppedPackage(std::string_view path);
