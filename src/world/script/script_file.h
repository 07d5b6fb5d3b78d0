// The script compiler and decompiler. Compiling never stops at a mistake: each adds a line to m_sErrors, which is
// empty after a clean compile, and the caller decides what to show. The grammar is in docs/formats.md.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "foundation/string.h"
#include "world/script/id_list.h"
#include "world/script/script.h"

struct StatementArguments;
struct StatementShape;

class CAIScriptFile {
public:
    static constexpr std::string_view IF = "IF";
    static constexpr std::string_view THEN = "THEN";
    static constexpr std::string_view END = "END";
    static constexpr std::string_view RESPONSE = "RESPONSE";
    static constexpr std::string_view COMMENT = "//";

    enum ParseMode : int16_t { ERROR_MODE = -1, NO_MODE = 0, CONDITIONAL_MODE = 1, RESPONSE_MODE = 2 };

    // A parameter of a signature reads KIND:Label*LIST.
    static constexpr char PARAM_TYPE_STRING = 'S';
    static constexpr char PARAM_TYPE_ACTION = 'A';
    static constexpr char PARAM_TYPE_OBJECTTYPE = 'O';
    static constexpr char PARAM_TYPE_INT = 'I';
    static constexpr char PARAM_TYPE_POINT = 'P';
    static constexpr char NAME_MARKER = ':';
    static constexpr char CONST_MARKER = '*';

    // Each identifier list is loaded once for the life of the object, or until LoadAllLists.
    CAIScriptFile() { LoadAllLists(); }

    void LoadAllLists();

    // ---- Compiling (compiler.cpp)

    // A whole script, into m_pScript.
    void ParseFile(const CString& path);
    void ParseFileString(std::string_view text);
    // Trigger lines, into m_pCondition.
    void ParseConditional(const CString& path);
    void ParseConditionalString(std::string_view text);
    // Responses, into m_pResponseSet; the last one stays open in m_pResponse.
    void ParseResponseSet(const CString& path);
    // Action lines, into m_pResponse, with weight 0 from a file and 100 from a string. A text with a whole block in it
    // can leave m_pResponse null.
    void ParseResponse(const CString& path);
    void ParseResponseString(std::string_view text);

    ParseMode ParseOneLine(std::string_view line);
    void ParseError(std::string_view message);
    void Clear();
    void NewConditional();
    void NewResponse(int16_t weight);
    void SaveEntry();

    // ---- Statements (compile_statement.cpp). These and the object parsers take text without blanks.

    // Gives an action even after an error.
    CAIAction ParseAction(std::string_view statement);
    // Appends to m_pCondition; false when the trigger is left out.
    bool ParseTrigger(std::string_view statement);
    // -1, and an error, for an unknown name.
    int16_t DecodeActionID(std::string_view name);
    int16_t DecodeTriggerID(std::string_view name);
    // A name from the list, or else a decimal number.
    int32_t ParseInt(std::string_view value, const CResRef& list);

    // ---- Objects and points (compile_object.cpp)

    CAIObjectType ParseObjectType(std::string_view text);
    CAIObjectType ParseObjectFunction(std::string_view text);
    CAIObjectType ParseObjectAtomic(std::string_view text);
    uint8_t DecodeSpecialCase(std::string_view name);
    CPoint ParsePoint(std::string_view text);

    // ---- Signatures (statement_shape.cpp). Parameters count from 1.

    static int16_t DecodeActionType(std::string_view signature, int& count);
    static bool DontMergeStrings(std::string_view signature);
    static std::string_view GetParameter(int n, std::string_view signature);
    // The name of the identifier list that a parameter takes its values from.
    static std::string_view GetParameterList(int n, std::string_view signature);

    // ---- Decompiling (decompiler.cpp). Each appends to m_sDecompileText. The listing is for reading: it leaves out
    // the actor of an action and the arguments of many shapes, and notes whether each trigger holds for `owner` now.

    void DecompileScript(const CAIScript& script, CGameObject* owner);
    void DecompileConditionResponse(const CAIConditionResponse& block, CGameObject* owner);
    void DecompileCondition(const CAICondition& condition, CGameObject* owner);
    void DecompileTrigger(const CAITrigger& trigger, CGameObject* owner);
    void DecompileResponseSet(const CAIResponseSet& set);
    void DecompileResponse(const CAIResponse& response);
    void DecompileAction(const CAIAction& action);
    void DecompileObject(const CAIObjectType& selector);
    void DecompileInt(int32_t value, const CResRef& list);
    void WriteDecompileText(std::string_view text) { m_sDecompileText += text; }

    // ---- A raw listing straight from compiled text (raw_listing.cpp): every argument, numbers as numbers.

    void DecompileScript(std::string_view compiledText);
    void ReadConditionResponse(std::string_view text);
    void ReadCondition(std::string_view text);
    void ReadTrigger(std::string_view text);
    void ReadResponseSet(std::string_view text);
    void ReadResponse(std::string_view text);
    void ReadAction(std::string_view text);
    void ReadObject(std::string_view text);

    ParseMode m_nParseMode = NO_MODE;
    int32_t m_nLineNumber = 0;
    std::unique_ptr<CAIScript> m_pScript = std::make_unique<CAIScript>();
    std::unique_ptr<CAIResponseSet> m_pResponseSet;
    std::unique_ptr<CAICondition> m_pCondition;
    std::unique_ptr<CAIResponse> m_pResponse;
    CString m_sErrors;
    CString m_sDecompileText;

private:
    // Dialogue, store and console text is outside input, and nested actions and object functions recurse on it.
    static constexpr int MAX_NESTING = 64;
    // The list that names each identifier of a selector.
    static constexpr const char* IDENTIFIER_LISTS[] = {"EA", "GENERAL", "RACE", "CLASS", "SPECIFIC", "GENDER", "ALIGN"};

    class ArgumentReader;
    struct RawArguments;

    const CAIIdList& GetList(const CResRef& name);

    void Begin(ParseMode mode);
    void ParseLinesOfFile(const CString& path);
    void ParseLines(std::string_view text);
    void ParseStatement(std::string_view statement);
    void CheckLastBlockIsClosed();

    const CAIId* FindOrReport(const CAIIdList& list, std::string_view what, std::string_view name);
    void CheckArgumentCount(const StatementShape* shape, std::string_view statement);
    // Runs `parse` one level deeper. Past MAX_NESTING it reports and gives an empty result instead.
    template <class Parse>
    auto ParseNested(Parse parse) -> decltype(parse());
    CAIObjectType ParseIdentifiers(std::string_view text);

    // Writes the name and its opening parenthesis, and gives the signature: empty for an unknown id.
    std::string_view WriteStatementName(const CAIIdList& list, int32_t id);
    void WriteQuoted(std::string_view text);
    void DecompileArguments(const StatementShape& shape, std::string_view signature, StatementArguments arguments);
    void WriteRawArguments(std::string_view signature, const RawArguments& arguments);

    CAIIdList m_actionIds;
    CAIIdList m_triggerIds;
    CAIIdList m_objectIds;
    std::map<CResRef, CAIIdList> m_valueLists;
    int m_nesting = 0;
};

template <class Parse>
auto CAIScriptFile::ParseNested(Parse parse) -> decltype(parse()) {
    if (m_nesting >= MAX_NESTING) {
        ParseError("Nested too deeply.");
        return {};
    }
    ++m_nesting;
    auto result = parse();
    --m_nesting;
    return result;
}
