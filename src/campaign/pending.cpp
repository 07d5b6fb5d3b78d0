#include "foundation/pending.h"

#include "campaign/ostravelle.h"
#include "foundation/string.h"

// clang-format off
