#include "foundation/pending.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"

// clang-format off
CGameDoor* CGameDoor::Create(CGameArea& area, const SAreaFileDoorWrapper& record) { NOT_YET_BUILT(); return {}; }
CGameContainer* CGameContainer::Create(CGameArea& area, const SAreaFileWrapper& record) { NOT_YET_BUILT(); return {}; }
CGameTrigger* CGameTrigger::Create(CGameArea& area, const STriggerObjectWrapper& record) { NOT_YET_BUILT(); return {}; }
