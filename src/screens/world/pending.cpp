#include "foundation/pending.h"
#include "screens/world/world_screen.h"

// clang-format off
