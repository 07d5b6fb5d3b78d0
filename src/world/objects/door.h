#pragma once

#include "world/objects/ai_base.h"

struct SAreaFileDoorWrapper;

class CGameDoor : public CGameAIBase {
public:
    static bool IsKind(uint8_t type) { return type == TYPE_DOOR; }
    static CGameDoor* Create(CGameArea& area, const SAreaFileDoorWrapper& record);
};
