// From a scope and a name to the variable, as one object sees it.
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"

namespace {

CVariableHash* VariablesOf(CGameArea* area) { return area ? &area->m_variables : nullptr; }
CVariableHash* VariablesOf(CGameSprite* creature) { return creature ? &creature->m_localVariables : nullptr; }

CVariable* FindVariable(CGameAIBase* asker, CGameArea* myArea, const CString& scope, const CString& name) {
    CVariableHash* table = nullptr;
    switch (ParseVariableScope(scope)) {
        case VariableScope::Global: table = &Game().GetVariables(); break;
        case VariableScope::Locals: table = VariablesOf(ObjectAs<CGameSprite>(asker)); break;
        case VariableScope::MyArea: table = VariablesOf(myArea); break;
        case VariableScope::NamedArea: table = VariablesOf(Game().GetArea(scope)); break;
    }
    return table ? table->FindKey(name) : nullptr;
}

}  // namespace

CVariable* CGameAIBase::GetVariableReference(const CString& scope, const CString& name) {
    return FindVariable(this, GetArea(), scope, name);
}

CVariable* CGameAIBase::GetGlobalVariable(const CString& scope, const CString& name) {
    return FindVariable(this, GetArea() ? Game().GetArea(GetArea()->m_resRef) : nullptr, scope, name);
}

CVariable* CGameAIBase::GetScriptVariableReference(const CString& fullName) {
    const auto [scope, name] = SplitVariableName(fullName);
    return GetVariableReference(scope, name);
}
