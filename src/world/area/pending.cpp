#include "foundation/pending.h"

#include "world/area/area.h"

// clang-format off
int32_t CGameArea::GetNearestDoor(int32_t searcherId, const ObjectQuery& query, uint32_t excludedFlags) const { NOT_YET_BUILT(); return NO_OBJECT; }
void CGameArea::SendQueuedContainers() { NOT_YET_BUILT(); }
void CGameArea::CreateMarkers() { NOT_YET_BUILT(); }
void CGameArea::LoadActor(const SAreaFileCreatureWrapper& actor, uint32_t elapsed) { NOT_YET_BUILT(); }
CGameObject* CGameArea::LoadProjectileTrap(const SProjectileWrapper& trap, uint32_t elapsed) { NOT_YET_BUILT(); return {}; }
