// Listing compiled text without building a script from it. The fields are shown as they are stored, in the places that
// the signature gives them: no names for numbers, no negation marks, and variables still joined to their scopes.
#include <algorithm>

#include "world/script/ai_util.h"
#include "world/script/compiled_text.h"
#include "world/script/script_file.h"

// Each kind is used in order; a signature that asks for more than there are gets the last one again.
struct CAIScriptFile::RawArguments {
    std::array<std::string_view, 2> objects;
    std::array<int32_t, 3> integers = {};
    std::array<std::string_view, 3> strings;  // the third stays empty
    CPoint point;
};

namespace {

auto Next(const auto& values, size_t& used) { return values[std::min(used++, values.size() - 1)]; }

}  // namespace

void CAIScriptFile::DecompileScript(std::string_view compiledText) {
    ForEachElement(CAIUtil::ReadBetween(compiledText, marker::SCRIPT), marker::BLOCK,
                   [this](std::string_view block) { ReadConditionResponse(block); });
}

void CAIScriptFile::ReadConditionResponse(std::string_view text) {
    WriteDecompileText("IF\n");
    ReadCondition(CAIUtil::ReadBetween(text, marker::CONDITION));
    WriteDecompileText("THEN\n");
    ReadResponseSet(CAIUtil::ReadBetween(text, marker::RESPONSE_SET));
    WriteDecompileText("END\n\n");
}

void CAIScriptFile::ReadCondition(std::string_view text) {
    ForEachElement(text, marker::TRIGGER, [this](std::string_view trigger) { ReadTrigger(trigger); });
}

void CAIScriptFile::ReadResponseSet(std::string_view text) {
    ForEachElement(text, marker::RESPONSE, [this](std::string_view response) { ReadResponse(response); });
}

void CAIScriptFile::ReadResponse(std::string_view text) {
    WriteDecompileText("\tRESPONSE #" + CString(CAIUtil::ReadTo(text, marker::ACTION, false)) + "\n");
    ForEachElement(text, marker::ACTION, [this](std::string_view action) { ReadAction(action); });
}

void CAIScriptFile::ReadTrigger(std::string_view text) {
    RawArguments arguments;
    auto& [first, second, third] = arguments.integers;
    int32_t id = 0;
    int32_t flags = 0;
    const std::string_view numbers = CAIUtil::Scan(CAIUtil::ReadTo(text, marker::OBJECT, false), "%i %d", id, first);
    // Past the id and the first integer: the flags, which are not listed, and the integers for later parameters.
    CAIUtil::Scan(numbers, "%d %d %d", flags, second, third);
    arguments.strings = {CAIUtil::ReadBetween(text, marker::QUOTE), CAIUtil::ReadBetween(text, marker::QUOTE)};
    arguments.objects.fill(CAIUtil::ReadBetween(text, marker::OBJECT));

    WriteDecompileText("\t");
    WriteRawArguments(WriteStatementName(m_triggerIds, id), arguments);
}

void CAIScriptFile::ReadAction(std::string_view text) {
    RawArguments arguments;
    auto& [first, second, third] = arguments.integers;
    int32_t id = 0;
    CAIUtil::Scan(CAIUtil::ReadTo(text, marker::OBJECT, false), "%i", id);
    CAIUtil::ReadBetween(text, marker::OBJECT);  // the actor
    arguments.objects = {CAIUtil::ReadBetween(text, marker::OBJECT), CAIUtil::ReadBetween(text, marker::OBJECT)};
    CAIUtil::Scan(text, "%d %i %i %i %i", first, arguments.point.x, arguments.point.y, second, third);
    arguments.strings = {CAIUtil::ReadBetween(text, marker::QUOTE), CAIUtil::ReadBetween(text, marker::QUOTE)};

    WriteDecompileText("\t\t");
    WriteRawArguments(WriteStatementName(m_actionIds, id), arguments);
}

void CAIScriptFile::WriteRawArguments(std::string_view signature, const RawArguments& arguments) {
    size_t objects = 0;
    size_t integers = 0;
    size_t strings = 0;
    std::string_view parameter;
    for (int n = 1; !(parameter = GetParameter(n, signature)).empty(); ++n) {
        if (n > 1) WriteDecompileText(",");
        switch (parameter.front()) {
            case PARAM_TYPE_OBJECTTYPE: ReadObject(Next(arguments.objects, objects)); break;
            case PARAM_TYPE_INT: WriteDecompileText(FormatString("%d", Next(arguments.integers, integers))); break;
            case PARAM_TYPE_STRING: WriteQuoted(Next(arguments.strings, strings)); break;
            case PARAM_TYPE_POINT:
                WriteDecompileText(FormatString("[%d,%d]", arguments.point.x, arguments.point.y));
                break;
        }
    }
    WriteDecompileText(")\n");
}

void CAIScriptFile::ReadObject(std::string_view text) {
    CAIObjectType selector;
    selector.Read(text);
    if (!selector.m_sName.IsEmpty()) return WriteQuoted(selector.m_sName);

    std::array<int32_t, 7> ids = {};
    CAIUtil::Scan(text, "%i %i %i %i %i %i %i", ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6]);
    const bool onlyFunctions = selector.m_nSpecialCase[0] != 0 && std::ranges::max(ids) <= 0;
    if (onlyFunctions) return DecompileObject(selector);
    WriteDecompileText(FormatString("[%i.%i.%i.%i.%i.%i.%i]", ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6]));
}
