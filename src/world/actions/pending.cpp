#include "foundation/pending.h"
#include "world/objects/ai_base.h"

// clang-format off
bool CGameAIBase::PlaceItem(std::unique_ptr<CItem>&, bool, bool, uint32_t, bool) { NOT_YET_BUILT(); return {}; }
int16_t CGameAIBase::MoveView(CPoint topLeft, int16_t speed) { NOT_YET_BUILT(); return ACTION_DONE; }
