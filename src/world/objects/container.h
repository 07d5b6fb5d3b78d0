#pragma once

#include "world/objects/ai_base.h"

struct SAreaFileWrapper;

class CGameContainer : public CGameAIBase {
public:
    static bool IsKind(uint8_t type) { return type == TYPE_CONTAINER; }
    bool IsPile() const { return false; }
    static CGameContainer* Create(CGameArea& area, const SAreaFileWrapper& record);
};
