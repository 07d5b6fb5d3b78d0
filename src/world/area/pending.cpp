#include "foundation/pending.h"

#include "world/area/area.h"

// clang-format off
CGameObject* CGameArea::LoadProjectileTrap(const SProjectileWrapper& trap, uint32_t elapsed) { NOT_YET_BUILT(); return {}; }
