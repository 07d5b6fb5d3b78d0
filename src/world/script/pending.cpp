#include "foundation/pending.h"
#include "world/script/group.h"

// clang-format off
