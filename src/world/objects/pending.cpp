#include "foundation/pending.h"
#include "world/objects/ai_base.h"
#include "world/script/object_type.h"

// clang-format off
const CAIObjectType& CGameAIBase::GetAIType() const { NOT_YET_BUILT(); return CAIObjectType::NOT_SPRITE; }
CVariable* CGameAIBase::GetVariableReference(const CString& scope, const CString& name) { NOT_YET_BUILT(); return nullptr; }
CVariable* CGameAIBase::GetGlobalVariable(const CString& scope, const CString& name) { NOT_YET_BUILT(); return nullptr; }
