#pragma once

#include "world/objects/ai_base.h"

struct CAreaFileRandomMonsterSpawningPoint;

class CGameSpawning : public CGameAIBase {
public:
    static bool IsKind(uint8_t type) { return type == TYPE_SPAWNING; }
    static CGameSpawning* Create(CGameArea& area, const CAreaFileRandomMonsterSpawningPoint& record);
};
