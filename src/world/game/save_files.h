// The files of a slot folder.
#pragma once

#include "foundation/string.h"

namespace SaveFiles {

inline constexpr const char* GAME = "TAVOSH.GAM";
inline constexpr const char* ARCHIVE = "TAVOSH.SAV";
inline constexpr const char* SCREENSHOT = "Tavosh.BMP";
// Its presence marks the save of a game with the expansion.
inline constexpr const char* EXPANSION_MARKER = "MHXTEMP.BMP";

inline CString Portrait(int portrait) { return FormatString("PORTRT%d.BMP", portrait); }

// The game file as a resource, which the clients of a session fetch from their host.
inline constexpr const char* SESSION_GAME = "TAVOSH";

}  // namespace SaveFiles

// The game file of that slot folder becomes the resource of that name. False when it cannot be read.
bool ServeSessionGame(const CString& folder);
