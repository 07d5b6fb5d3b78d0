#include "foundation/pending.h"

#include "world/area/area.h"

// clang-format off
