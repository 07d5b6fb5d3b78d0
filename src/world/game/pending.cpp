#include "foundation/pending.h"
#include "world/game/game_time.h"

// clang-format off
uint32_t GameTime() { NOT_YET_BUILT(); return 0; }
