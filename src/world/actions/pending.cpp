#include "foundation/pending.h"
#include "world/objects/ai_base.h"
// clang-format off
int16_t CGameAIBase::StickySinisterPoof() { NOT_YET_BUILT(); return ACTION_ERROR; }
int16_t CGameAIBase::SetZorureziClass() { NOT_YET_BUILT(); return ACTION_ERROR; }
