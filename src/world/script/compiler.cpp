// The compiler's entry points, and the machine that builds blocks line by line.
#include "foundation/files.h"
#include "world/script/ai_util.h"
#include "world/script/script_file.h"

void CAIScriptFile::LoadAllLists() {
    m_triggerIds = CAIIdList("TRIGGER");
    m_actionIds = CAIIdList("ACTION");
    m_objectIds = CAIIdList("OBJECT");
    m_valueLists.clear();
}

const CAIIdList& CAIScriptFile::GetList(const CResRef& name) {
    return m_valueLists.try_emplace(name, name).first->second;
}

void CAIScriptFile::ParseError(std::string_view message) {
    m_sErrors += message;
    m_sErrors += FormatString(" Line Number:%d\n", m_nLineNumber);
}

// ---- Entry points

void CAIScriptFile::ParseFile(const CString& path) {
    Begin(NO_MODE);
    ParseLinesOfFile(path);
    CheckLastBlockIsClosed();
}

void CAIScriptFile::ParseFileString(std::string_view text) {
    Begin(NO_MODE);
    ParseLines(text);
    CheckLastBlockIsClosed();
}

void CAIScriptFile::ParseConditional(const CString& path) {
    Begin(CONDITIONAL_MODE);
    NewConditional();
    ParseLinesOfFile(path);
}

void CAIScriptFile::ParseConditionalString(std::string_view text) {
    Begin(CONDITIONAL_MODE);
    NewConditional();
    ParseLines(text);
}

void CAIScriptFile::ParseResponseSet(const CString& path) {
    Begin(RESPONSE_MODE);
    m_pResponseSet = std::make_unique<CAIResponseSet>();
    ParseLinesOfFile(path);
}

void CAIScriptFile::ParseResponse(const CString& path) {
    Begin(RESPONSE_MODE);
    NewResponse(0);
    ParseLinesOfFile(path);
}

void CAIScriptFile::ParseResponseString(std::string_view text) {
    constexpr int16_t CERTAIN = 100;
    Begin(RESPONSE_MODE);
    NewResponse(CERTAIN);
    ParseLines(text);
}

void CAIScriptFile::Begin(ParseMode mode) {
    Clear();
    m_nParseMode = mode;
}

void CAIScriptFile::ParseLinesOfFile(const CString& path) {
    const std::optional<Bytes> bytes = ReadFile(path);
    if (!bytes) return ParseError("Can not open file:" + path);

    std::string_view unread = AsText(*bytes);
    CString line;
    for (bool more = true; more;) {
        more = CAIUtil::ReadLine(unread, line);
        ++m_nLineNumber;
        ParseOneLine(line);
    }
}

void CAIScriptFile::ParseLines(std::string_view text) {
    while (!text.empty()) {
        ++m_nLineNumber;
        ParseOneLine(TakeLine(text));
    }
}

void CAIScriptFile::CheckLastBlockIsClosed() {
    if (m_nParseMode == CONDITIONAL_MODE || m_nParseMode == RESPONSE_MODE) ParseError("Missing END.");
}

// ---- The line machine

CAIScriptFile::ParseMode CAIScriptFile::ParseOneLine(std::string_view source) {
    const CString line = CAIUtil::RemoveAllWS(source);
    if (line == IF) {
        if (m_nParseMode == NO_MODE) {
            NewConditional();
            m_nParseMode = CONDITIONAL_MODE;
        } else {
            ParseError("Can not nest IF statements. Check for missing END.");
        }
    } else if (line == THEN) {
        if (m_nParseMode == CONDITIONAL_MODE) {
            m_pResponseSet = std::make_unique<CAIResponseSet>();
            m_nParseMode = RESPONSE_MODE;
        } else {
            ParseError("Misplaced THEN.");
            m_nParseMode = ERROR_MODE;
        }
    } else if (CAIUtil::ReadToChar(line, '#') == RESPONSE) {
        if (m_nParseMode == RESPONSE_MODE) {
            NewResponse(static_cast<int16_t>(::ParseInt(CAIUtil::ReadAfterChar(line, '#'))));
        } else {
            ParseError("Misplaced RESPONSE.");
        }
    } else if (line == END) {
        if (m_nParseMode == RESPONSE_MODE) {
            SaveEntry();
            m_nParseMode = NO_MODE;
        } else {
            ParseError("Misplaced END.");
        }
    } else if (!line.IsEmpty() && line != COMMENT) {
        ParseStatement(line);
    }
    return m_nParseMode;
}

void CAIScriptFile::ParseStatement(std::string_view statement) {
    switch (m_nParseMode) {
        case CONDITIONAL_MODE: ParseTrigger(statement); break;
        case RESPONSE_MODE:
            if (m_pResponse) {
                m_pResponse->Add(ParseAction(statement));
            } else {
                ParseError("Action before the first RESPONSE.");
            }
            break;
        case NO_MODE: ParseError("Statement out side of IF END."); break;
        case ERROR_MODE: ParseError("Unknown Mode"); break;
    }
}

void CAIScriptFile::Clear() {
    m_sErrors.Empty();
    m_nParseMode = NO_MODE;
    m_nLineNumber = 0;
    m_pScript = std::make_unique<CAIScript>();
    m_pResponseSet.reset();
    m_pCondition.reset();
    m_pResponse.reset();
}

void CAIScriptFile::NewConditional() { m_pCondition = std::make_unique<CAICondition>(); }

void CAIScriptFile::NewResponse(int16_t weight) {
    if (m_pResponse && m_pResponseSet) m_pResponseSet->Add(std::move(*m_pResponse));
    m_pResponse = std::make_unique<CAIResponse>();
    m_pResponse->m_nWeight = weight;
}

void CAIScriptFile::SaveEntry() {
    if (!m_pResponseSet || !m_pCondition) return;
    if (m_pResponse) m_pResponseSet->Add(std::move(*m_pResponse));
    m_pResponse.reset();
    m_pScript->Add(*m_pCondition, *m_pResponseSet);
}
