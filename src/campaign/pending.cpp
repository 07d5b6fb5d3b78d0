#include "foundation/pending.h"

#include "campaign/ostravelle.h"

// clang-format off
int32_t COstravelle::SetZorureziExploreRange() { NOT_YET_BUILT(); return 14; }
