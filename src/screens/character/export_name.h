// The name under which a character is written to the characters folder, made from what the player typed.
#pragma once

#include <string_view>

#include "foundation/string.h"

// Trimmed, cut to eight characters, every character that a file name may not hold made "_", and a device name of
// the system's given a "_" more. Empty when only blanks were typed.
CString MakeExportName(std::string_view typed);
