// A trace of what the music does. It goes nowhere unless a sink is set.
#pragma once

#include "foundation/log.h"

void musicSetDebugFunc(LogSink sink);
void musicDebug(const char* format, ...) PRINTF_LIKE(1);
