#pragma once

#include "world/objects/ai_base.h"

struct STriggerObjectWrapper;

class CGameTrigger : public CGameAIBase {
public:
    static bool IsKind(uint8_t type) { return type == TYPE_TRIGGER; }
    static CGameTrigger* Create(CGameArea& area, const STriggerObjectWrapper& record);
};
