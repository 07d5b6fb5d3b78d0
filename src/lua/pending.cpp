#include "foundation/pending.h"

#include "lua/api/game_api.h"

// clang-format off
