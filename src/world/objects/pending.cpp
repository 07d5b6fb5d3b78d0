#include "foundation/pending.h"
#include "world/objects/ai_base.h"
#include "world/rules/item.h"

// clang-format off
void CGameAIBase::FireSpellPoint(const CResRef& spell, CPoint target) { NOT_YET_BUILT(); }
void CGameAIBase::FireSpell(const CResRef& spell, CGameAIBase* target) { NOT_YET_BUILT(); }
void CGameAIBase::FireSpell(const CResRef&, CGameObject*, bool, uint32_t, const CWildSurge*, bool, bool) { NOT_YET_BUILT(); }
void CGameAIBase::FireSpellPoint(const CResRef&, CPoint, bool, uint32_t, const CWildSurge*, bool, bool) { NOT_YET_BUILT(); }
