// The TrueType fonts of the sample game and the tests: DejaVu, as the system has it installed.
#pragma once

#include "foundation/bytes.h"

// `face` is "Sans", "Sans-Bold", "Serif" or "Serif-Bold". Empty, with a line in the log, when it is not installed.
Bytes ReadDejaVu(std::string_view face = "Sans");
