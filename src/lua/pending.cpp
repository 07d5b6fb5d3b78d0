#include "foundation/pending.h"

#include "lua/api/game_api.h"

void LogOutOfSession() { NOT_YET_BUILT(); }
