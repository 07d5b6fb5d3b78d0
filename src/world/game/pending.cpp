#include "foundation/pending.h"
#include "video/cell.h"
#include "world/game/game.h"
#include "world/rules/item.h"

// clang-format off

