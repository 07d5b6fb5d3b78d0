#include "foundation/pending.h"

#include "world/area/area.h"

// clang-format off
void CGameArea::PlaceListenerIfUnset() { NOT_YET_BUILT(); }
