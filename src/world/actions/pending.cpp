#include "foundation/pending.h"
#include "world/objects/ai_base.h"
// clang-format off
