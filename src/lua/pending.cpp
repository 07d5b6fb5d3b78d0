#include "foundation/pending.h"

#include "lua/api/game_api.h"

// clang-format off
CString GetProjectedMovieName() { NOT_YET_BUILT(); return {}; }
