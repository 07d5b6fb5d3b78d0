// The base of every object that runs scripts.
#pragma once

#include "foundation/string.h"

class CAIObjectType;
struct CVariable;

class CGameAIBase {
public:
    const CAIObjectType& GetAIType() const;

    // ---- Variables. Each gives the record inside its table; null if there is no such table or no such name.

    CVariable* GetVariableReference(const CString& scope, const CString& name);
    // Finds "MYAREA" by its name among the loaded areas, so an area that has been unloaded gives null.
    CVariable* GetGlobalVariable(const CString& scope, const CString& name);
    CVariable* GetScriptVariableReference(const CString& fullName);
};
