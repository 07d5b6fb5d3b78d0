// From a scope and a name to the variable, as one object sees it.
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"

namespace {

CVariableHash* VariablesOf(CGameArea* area) { return area ? &area->m_variables : nullptr; }
CVariableHash* VariablesOf(CGameSprite* creature) { return creature ? &creature->m_localVariables : nullptr; }

CVariableHash* FindTable(CGameObject* asker, CGameArea* myArea, const CString& scope) {
    switch (ParseVariableScope(scope)) {
        case VariableScope::Global: return &Game().GetVariables();
        case VariableScope::Locals: return VariablesOf(ObjectAs<CGameSprite>(asker));
        case VariableScope::MyArea: return VariablesOf(myArea);
        case VariableScope::NamedArea: return VariablesOf(Game().GetArea(scope));
    }
    return nullptr;
}

CVariable* FindVariable(CGameAIBase* asker, CGameArea* myArea, const CString& scope, const CString& name) {
    CVariableHash* table = FindTable(asker, myArea, scope);
    return table ? table->FindKey(name) : nullptr;
}

}  // namespace

CVariableHash* FindVariableTable(const CString& scope, CGameObject* object) {
    return FindTable(object, object ? object->GetArea() : nullptr, scope);
}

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
