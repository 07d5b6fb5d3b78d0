// Listing a compiled script as source text.
#include <algorithm>

#include "foundation/files.h"
#include "foundation/log.h"
#include "world/objects/game_object.h"
#include "world/script/ai_util.h"
#include "world/script/script_file.h"
#include "world/script/statement_shape.h"

namespace {

// The fields that actions and triggers have in common.
StatementArguments ValuesOf(const auto& statement) {
    StatementArguments arguments;
    arguments.integers = {statement.m_nParam1, statement.m_nParam2, statement.m_nParam3};
    arguments.strings = {statement.m_sString1, statement.m_sString2};
    return arguments;
}

}  // namespace

bool CAIScript::WriteToDisk(const CString& folder, CGameObject* owner) const {
    // The name comes from a creature file or a peer, and is kept even when no such script exists.
    const CString fileName = m_cResRef.GetResRefStr() + ".baf";
    if (!IsPlainName(fileName)) {
        Log("Script name is no file name: %s", fileName.c_str());
        return false;
    }
    CAIScriptFile decompiler;
    decompiler.DecompileScript(*this, owner);
    return WriteFile(JoinPath(folder, fileName), AsBytes(decompiler.m_sDecompileText));
}

void CAIScriptFile::DecompileScript(const CAIScript& script, CGameObject* owner) {
    for (const CAIConditionResponse& block : script.m_caList) DecompileConditionResponse(block, owner);
}

void CAIScriptFile::DecompileConditionResponse(const CAIConditionResponse& block, CGameObject* owner) {
    WriteDecompileText("IF\n");
    DecompileCondition(block.m_condition, owner);
    WriteDecompileText("THEN\n");
    DecompileResponseSet(block.m_responseSet);
    WriteDecompileText("END\n\n");
}

void CAIScriptFile::DecompileCondition(const CAICondition& condition, CGameObject* owner) {
    for (const CAITrigger& trigger : condition.m_triggerList) DecompileTrigger(trigger, owner);
}

void CAIScriptFile::DecompileResponseSet(const CAIResponseSet& set) {
    for (const CAIResponse& response : set.m_responseList) DecompileResponse(response);
}

void CAIScriptFile::DecompileResponse(const CAIResponse& response) {
    WriteDecompileText(FormatString("\tRESPONSE #%d\n", response.m_nWeight));
    for (const CAIAction& action : response.m_actionList) DecompileAction(action);
}

void CAIScriptFile::DecompileTrigger(const CAITrigger& trigger, CGameObject* owner) {
    WriteDecompileText(trigger.IsNegated() ? "\t!" : "\t");
    const std::string_view signature = WriteStatementName(m_triggerIds, trigger.m_nTriggerID);
    const StatementShape* shape = StatementShape::Of(signature);
    if (shape && (shape->flags & StatementShape::LISTED_TRIGGER)) {
        StatementArguments arguments = ValuesOf(trigger);
        arguments.objects = {trigger.m_object};
        DecompileArguments(*shape, signature, std::move(arguments));
    } else {
        ParseError("Parser Error: Unknown statement");
    }
    WriteDecompileText(")\t");
    WriteDecompileText(owner && owner->EvaluateStatusTrigger(trigger) ? "// <TRUE>\n" : "// <FALSE>\n");
}

void CAIScriptFile::DecompileAction(const CAIAction& action) {
    WriteDecompileText("\t\t");
    const std::string_view signature = WriteStatementName(m_actionIds, action.m_nActionID);
    const StatementShape* shape = StatementShape::Of(signature);
    if (shape && (shape->flags & StatementShape::LISTED_ACTION)) {
        StatementArguments arguments = ValuesOf(action);
        arguments.objects = {action.m_target, action.m_target2};
        arguments.point = action.m_ptDest;
        DecompileArguments(*shape, signature, std::move(arguments));
    }
    WriteDecompileText(")\n");
}

std::string_view CAIScriptFile::WriteStatementName(const CAIIdList& list, int32_t id) {
    const CAIId* entry = list.Find(id);
    const std::string_view signature = entry ? entry->m_line.View() : std::string_view();
    WriteDecompileText(CAIUtil::ReadToChar(signature, '('));
    WriteDecompileText("(");
    return signature;
}

void CAIScriptFile::DecompileArguments(const StatementShape& shape, std::string_view signature,
                                       StatementArguments arguments) {
    if (shape.strings == StatementShape::Strings::NameAndArea) {
        const CString variable = arguments.strings[0];
        arguments.strings = {variable.Mid(StatementShape::SCOPE_LENGTH), variable.Left(StatementShape::SCOPE_LENGTH)};
    }
    auto object = arguments.objects.begin();
    auto integer = arguments.integers.begin();
    auto string = arguments.strings.begin();
    int parameter = 0;
    for (const char kind : shape.Kinds()) {
        if (++parameter > 1) WriteDecompileText(",");
        switch (kind) {
            case PARAM_TYPE_OBJECTTYPE: DecompileObject(*object++); break;
            case PARAM_TYPE_INT: DecompileInt(*integer++, GetParameterList(parameter, signature)); break;
            case PARAM_TYPE_STRING: WriteQuoted(*string++); break;
            case PARAM_TYPE_POINT:
                WriteDecompileText(FormatString("[%d.%d]", arguments.point.x, arguments.point.y));
                break;
        }
    }
}

void CAIScriptFile::DecompileObject(const CAIObjectType& selector) {
    const CAIObjectType::SpecialCase& codes = selector.m_nSpecialCase;
    const size_t functions = std::ranges::find(codes, 0) - codes.begin();
    for (size_t i = functions; i-- > 0;) {
        if (const CAIId* entry = m_objectIds.Find(codes[i])) WriteDecompileText(entry->m_line);
        WriteDecompileText("(");
    }

    CAIObjectType unnamed = selector;
    unnamed.m_sName.Empty();
    if (const std::string_view name = Trimmed(selector.m_sName); !name.empty()) {
        WriteQuoted(name);
    } else if (!CAIObjectType::ANYONE.OfType(unnamed)) {
        WriteDecompileText("[");
        const CAIObjectType::Identifiers identifiers = selector.GetIdentifiers();
        for (size_t i = 0; i < identifiers.size(); ++i) {
            DecompileInt(identifiers[i], IDENTIFIER_LISTS[i]);
            WriteDecompileText(".");
        }
        WriteDecompileText("]");
    }
    WriteDecompileText(std::string(functions, ')'));
}

void CAIScriptFile::DecompileInt(int32_t value, const CResRef& list) {
    const CAIId* entry = GetList(list).Find(value);
    WriteDecompileText(entry ? entry->m_line : FormatString("%d", value));
}

void CAIScriptFile::WriteQuoted(std::string_view text) { ((m_sDecompileText += '"') += text) += '"'; }
