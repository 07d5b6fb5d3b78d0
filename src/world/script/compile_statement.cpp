// Compiling one statement, "Name(argument,argument)", into an action or a trigger.
#include <algorithm>

#include "world/script/ai_util.h"
#include "world/script/script_file.h"
#include "world/script/statement_shape.h"

namespace {

using Outcome = StatementShape::Check::Outcome;

// Leaves the two strings that the compiled statement keeps in the first two places.
void MergeStrings(StatementShape::Strings rule, std::array<CString, 4>& strings) {
    using enum StatementShape::Strings;
    switch (rule) {
        case Apart: break;
        case NameAndArea:
        case Variable: strings = {strings[1] + strings[0]}; break;
        case PaddedVariableAndText: {
            std::string scope = strings[1].str();
            scope.resize(StatementShape::SCOPE_LENGTH, ' ');
            strings = {scope + strings[0], strings[2]};
            break;
        }
        case TwoVariables: strings = {strings[1] + strings[0], strings[3] + strings[2]}; break;
    }
}

// The fields that actions and triggers have in common.
void StoreValues(StatementArguments& arguments, auto& statement) {
    statement.m_nParam1 = arguments.integers[0];
    statement.m_nParam2 = arguments.integers[1];
    statement.m_nParam3 = arguments.integers[2];
    statement.m_sString1 = std::move(arguments.strings[0]);
    statement.m_sString2 = std::move(arguments.strings[1]);
}

}  // namespace

// Reads arguments from left to right. Nothing is balanced or escaped: every comma ends one, even inside quotes.
class CAIScriptFile::ArgumentReader {
public:
    ArgumentReader(CAIScriptFile& compiler, const StatementShape& shape, std::string_view signature)
        : m_compiler(compiler), m_shape(shape), m_signature(signature) {}

    // Both take what follows the opening parenthesis, which is never empty.
    Outcome ReadForAction(std::string_view text) {
        return Read(text.substr(0, text.size() - 1), m_shape.actionChecks, false);
    }
    Outcome ReadForTrigger(std::string_view text) { return Read(text, *m_shape.triggerChecks, true); }

    StatementArguments arguments;

private:
    Outcome Read(std::string_view rest, const StatementShape::Checks& checks, bool endsInParenthesis) {
        const CString kinds = m_shape.Kinds();
        for (int i = 0; i < kinds.GetLength(); ++i) {
            std::string_view argument = ArgumentAtStartOf(rest, kinds[i]);
            const bool isLast = i + 1 == kinds.GetLength() && argument.size() == rest.size();
            if (endsInParenthesis && isLast && !argument.empty()) argument.remove_suffix(1);

            if (argument.empty() && checks[i].message) {
                m_compiler.ParseError(checks[i].message);
                if (checks[i].outcome != Outcome::GoOn) return checks[i].outcome;
            }
            Store(kinds[i], i + 1, argument, rest);
            rest = CAIUtil::ReadAfterChar(rest, ',');
        }
        MergeStrings(m_shape.strings, arguments.strings);
        return Outcome::GoOn;
    }

    std::string_view ArgumentAtStartOf(std::string_view rest, char kind) const {
        if (kind == PARAM_TYPE_ACTION) return rest;
        const bool toClose = kind == PARAM_TYPE_POINT && (m_shape.flags & StatementShape::POINT_TO_CLOSE);
        return CAIUtil::ReadToChar(rest, toClose ? ')' : ',');
    }

    void Store(char kind, int parameter, std::string_view argument, std::string_view rest) {
        switch (kind) {
            case PARAM_TYPE_STRING: {
                const std::string_view string = StringIn(argument, rest);
                arguments.strings[m_strings++] = string;
                break;
            }
            case PARAM_TYPE_INT:
                arguments.integers[m_integers++] =
                    m_compiler.ParseInt(argument, GetParameterList(parameter, m_signature));
                break;
            case PARAM_TYPE_OBJECTTYPE: arguments.objects[m_objects++] = m_compiler.ParseObjectType(argument); break;
            case PARAM_TYPE_POINT: arguments.point = m_compiler.ParsePoint(argument); break;
            case PARAM_TYPE_ACTION: arguments.nestedAction = argument; break;
        }
    }

    std::string_view StringIn(std::string_view argument, std::string_view rest) const {
        if (m_strings > 0 && (m_shape.flags & StatementShape::SEEK_QUOTES)) {
            argument = CAIUtil::ReadToChar(CAIUtil::ReadAfterChar(rest, '"'), ',');
        } else if (!argument.empty()) {
            argument.remove_prefix(1);  // taken for the opening quote, whatever it is
        }
        return CAIUtil::ReadToChar(argument, '"');
    }

    CAIScriptFile& m_compiler;
    const StatementShape& m_shape;
    std::string_view m_signature;
    size_t m_objects = 0;
    size_t m_integers = 0;
    size_t m_strings = 0;
};

CAIAction CAIScriptFile::ParseAction(std::string_view statement) {
    const std::string_view name = CAIUtil::ReadToChar(statement, '(');
    if (name.empty()) {
        ParseError("Invalid action: No Opening bracket '('");
        return {};
    }
    const CAIId* entry = FindOrReport(m_actionIds, "Action:", name);
    if (!entry) return {};

    CAIAction action(static_cast<int16_t>(entry->m_id));
    const std::string_view text = CAIUtil::ReadAfterChar(statement, '(');
    if (text.empty()) {
        ParseError("Invalid action: Nothing after opening bracket '('");
        return action;
    }
    const StatementShape* shape = StatementShape::OfAction(entry->m_line, action.m_nActionID);
    CheckArgumentCount(shape, statement);
    if (!shape) {
        ParseError("Unknown Action:" + CString(name));
        return action;
    }

    ArgumentReader reader(*this, *shape, entry->m_line);
    switch (reader.ReadForAction(text)) {
        case Outcome::GoOn: break;
        case Outcome::DropArguments: return action;
        case Outcome::DropStatement: return CAIAction(-1, {-1, -1}, 0, -1);
    }
    StatementArguments& arguments = reader.arguments;
    if (!arguments.nestedAction.empty()) {
        // An order for another object compiles to the inner action alone, with that object as its actor.
        action = ParseNested([&] { return ParseAction(arguments.nestedAction); });
        action.m_actor = arguments.objects[0];
        return action;
    }
    action.m_target = arguments.objects[0];
    action.m_target2 = arguments.objects[1];
    action.m_ptDest = arguments.point;
    StoreValues(arguments, action);
    return action;
}

bool CAIScriptFile::ParseTrigger(std::string_view statement) {
    CAITrigger trigger;
    if (statement.starts_with('!')) {
        trigger.m_nFlags = CAITrigger::FLAG_NEGATED;
        statement.remove_prefix(1);
    }
    const std::string_view name = CAIUtil::ReadToChar(statement, '(');
    if (name.empty()) {
        ParseError("Invalid trigger: No Opening bracket '('");
        return false;
    }
    const CAIId* entry = FindOrReport(m_triggerIds, "Trigger:", name);
    if (!entry) return false;

    trigger.m_nTriggerID = static_cast<int16_t>(entry->m_id);
    const std::string_view text = CAIUtil::ReadAfterChar(statement, '(');
    if (text.empty()) {
        ParseError("Invalid trigger: Nothing after opening bracket '('");
        return false;
    }
    const StatementShape* shape = StatementShape::Of(entry->m_line);
    CheckArgumentCount(shape, statement);
    if (shape && shape->triggerChecks) {
        ArgumentReader reader(*this, *shape, entry->m_line);
        if (reader.ReadForTrigger(text) != Outcome::GoOn) return false;
        trigger.m_object = reader.arguments.objects[0];
        StoreValues(reader.arguments, trigger);
    } else {
        ParseError("Parser Error: Unknown statement");
    }

    if (!m_pCondition) NewConditional();
    m_pCondition->Add(std::move(trigger));
    return true;
}

void CAIScriptFile::CheckArgumentCount(const StatementShape* shape, std::string_view statement) {
    const int count = shape ? shape->Count() : 0;
    if (count == StatementShape::UNCOUNTED) return;
    const int expectedCommas = std::max(count - 1, 0);
    const auto commas = std::ranges::count(statement, ',');
    if (commas > expectedCommas) ParseError("Warning: Too many parameters:" + CString(statement));
    if (commas < expectedCommas) ParseError("Warning: Too few parameters:" + CString(statement));
}

const CAIId* CAIScriptFile::FindOrReport(const CAIIdList& list, std::string_view what, std::string_view name) {
    const CAIId* entry = list.Find(name);
    if (!entry) ParseError(CString(what) + name + " Not found.  Check for proper brackets.");
    return entry;
}

int16_t CAIScriptFile::DecodeActionID(std::string_view name) {
    const CAIId* entry = FindOrReport(m_actionIds, "Action:", name);
    return static_cast<int16_t>(entry ? entry->m_id : -1);
}

int16_t CAIScriptFile::DecodeTriggerID(std::string_view name) {
    const CAIId* entry = FindOrReport(m_triggerIds, "Trigger:", name);
    return static_cast<int16_t>(entry ? entry->m_id : -1);
}

int32_t CAIScriptFile::ParseInt(std::string_view value, const CResRef& list) {
    const CAIId* entry = GetList(list).Find(value);
    return entry ? entry->m_id : ::ParseInt(value);
}
