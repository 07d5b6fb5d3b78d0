#include "world/objects/variable.h"

namespace {

constexpr int SCOPE_LENGTH = 6;

}  // namespace

VariableScope ParseVariableScope(std::string_view scope) {
    if (scope == "GLOBAL") return VariableScope::Global;
    if (scope == "LOCALS") return VariableScope::Locals;
    if (scope == "MYAREA") return VariableScope::MyArea;
    return VariableScope::NamedArea;
}

ScopedVariableName SplitVariableName(std::string_view fullName) {
    const CString upper = ToUpper(fullName);
    return {upper.Left(SCOPE_LENGTH), upper.Mid(SCOPE_LENGTH)};
}
