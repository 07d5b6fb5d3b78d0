// A script variable, and how a script says in which table it lives.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/string.h"

class CGameObject;
class CVariableHash;

// 84 bytes, in the variable tables and in game and area files. Scripts use only the name and m_nValue.
struct CVariable {
    static constexpr uint32_t SIZE = 84;

    FixedString<32> m_szName;
    int16_t m_nType = 0;
    int16_t m_nSubType = 0;
    uint32_t m_dwValue = 0;
    int32_t m_nValue = 0;
    double m_fValue = 0;
    FixedString<32> m_szText;

    static void Fields(auto& io, auto& self) {
        io(self.m_szName, self.m_nType, self.m_nSubType, self.m_dwValue, self.m_nValue, self.m_fValue, self.m_szText);
    }
};

enum class VariableScope {
    Global,
    Locals,     // only creatures have them
    MyArea,     // where the asking object stands
    NamedArea,  // the scope is the name of a loaded area
};

// Case counts: "global" is the name of an area.
VariableScope ParseVariableScope(std::string_view scope);

// The table that a scope names for an object, or null. The game's and a named area's need no object.
CVariableHash* FindVariableTable(const CString& scope, CGameObject* object);

struct ScopedVariableName {
    CString scope;
    CString name;
};

// Compiled scripts join the two: "GLOBALgold_found" is GOLD_FOUND in GLOBAL.
ScopedVariableName SplitVariableName(std::string_view fullName);
