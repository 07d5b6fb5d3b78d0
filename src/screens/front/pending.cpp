#include "foundation/pending.h"

// clang-format off
