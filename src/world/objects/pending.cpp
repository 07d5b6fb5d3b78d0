#include "foundation/pending.h"
#include "world/objects/ai_base.h"
#include "world/rules/item.h"

// clang-format off
bool CGameAIBase::PartyHasItem(const CResRef& item) { NOT_YET_BUILT(); return {}; }
bool CGameAIBase::SubtractPartyItemUse(const CResRef& item, int32_t uses, int32_t ability) { NOT_YET_BUILT(); return {}; }
void CGameAIBase::FireSpellPoint(const CResRef& spell, CPoint target) { NOT_YET_BUILT(); }
void CGameAIBase::FireSpell(const CResRef& spell, CGameAIBase* target) { NOT_YET_BUILT(); }
void CGameAIBase::FireSpell(const CResRef&, CGameObject*, bool, uint32_t, const CWildSurge*, bool, bool) { NOT_YET_BUILT(); }
void CGameAIBase::FireSpellPoint(const CResRef&, CPoint, bool, uint32_t, const CWildSurge*, bool, bool) { NOT_YET_BUILT(); }
void CGameAIBase::ApplyEffectToParty(const CGameEffect& effect) const { NOT_YET_BUILT(); }
