// The writable folder that a player of the sample begins with.
#pragma once

#include <string_view>

// In the installation; the scripts that start the sample copy it into an empty writable folder.
inline constexpr const char* FIRST_START_FOLDER = "first_start";

// Runs the engine on the installation to fill that folder, with the options and, if asked, the saved game. False, with
// the reason logged, when it cannot.
bool MakeFirstStart(std::string_view installation, bool withSavedGame);
