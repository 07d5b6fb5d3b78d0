#include "foundation/pending.h"

#include "world/script/script.h"

// clang-format off
void CAIObjectType::Decode(CGameAIBase*) { NOT_YET_BUILT(); }
CGameObject* CAIObjectType::GetShare(CGameAIBase*, bool, bool) const { NOT_YET_BUILT(); return nullptr; }
CGameObject* CAIObjectType::GetDeny(CGameAIBase*) const { NOT_YET_BUILT(); return nullptr; }
CGameObject* CAIObjectType::GetShareType(CGameAIBase*, uint8_t, bool) const { NOT_YET_BUILT(); return nullptr; }
bool CAICondition::Hold(const CAITriggerList&, CGameAIBase*) { NOT_YET_BUILT(); return false; }
bool CAICondition::TriggerHolds(CAITrigger&, const CAITriggerList&, CGameAIBase*) { NOT_YET_BUILT(); return false; }
CAIResponse* CAIResponseSet::Choose(CGameAIBase*) { NOT_YET_BUILT(); return nullptr; }
CAIResponse CAIScript::Find(const CAITriggerList&, CGameAIBase*) { NOT_YET_BUILT(); return {}; }
