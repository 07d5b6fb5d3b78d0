// The body of a function that has callers but no behaviour yet. Only the pending.cpp files use it.
#pragma once

#include "foundation/log.h"

// Such a function ignores its arguments, and need not leave them unnamed.
#pragma GCC diagnostic ignored "-Wunused-parameter"

// Logs the function's name, once.
#define NOT_YET_BUILT() \
    [[maybe_unused]] static const bool logged = (Log("Not built yet: %s", __PRETTY_FUNCTION__), true)
