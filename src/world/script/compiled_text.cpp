// Reading and writing the compiled script text, for every class of the model.
#include "world/script/compiled_text.h"

#include "foundation/files.h"
#include "res/dimm.h"
#include "res/res_text.h"
#include "world/script/ai_util.h"
#include "world/script/script.h"

namespace {

template <class Element>
void ReadElements(std::string_view text, std::string_view marker, auto add) {
    ForEachElement(text, marker, [&](std::string_view body) {
        Element element;
        element.Read(body);
        add(std::move(element));
    });
}

void ReadStrings(std::string_view& text, CString& first, CString& second) {
    first = CAIUtil::ReadBetween(text, marker::QUOTE);
    second = CAIUtil::ReadBetween(text, marker::QUOTE);
}

void WriteQuoted(CString& text, const CString& string) { ((text += marker::QUOTE) += string) += marker::QUOTE; }

void WriteStrings(CString& text, const CString& first, const CString& second) {
    for (const CString* string : {&first, &second}) {
        WriteQuoted(text, *string);
        text += ' ';
    }
}

void WriteElements(CString& text, std::string_view marker, const auto& elements) {
    text += marker;
    for (const auto& element : elements) element.FlushToString(text);
    text += marker;
}

CString TextOf(const auto& element) {
    CString text;
    element.FlushToString(text);
    return text;
}

}  // namespace

// ---- Reading

void CAIObjectType::Read(std::string_view text) {
    // The identifiers, then the object-function codes, each kept to its low byte.
    CAIUtil::Scan(text, "%d %d %d %d %d %d %d %d %d %d %d %d", m_nEA, m_nGeneral, m_nRace, m_nClass, m_nSpecific,
                  m_nGender, m_nAlignment, m_nSpecialCase[0], m_nSpecialCase[1], m_nSpecialCase[2], m_nSpecialCase[3],
                  m_nSpecialCase[4]);
    if (const std::string_view name = CAIUtil::ReadBetween(text, marker::QUOTE); !name.empty()) m_sName = name;
    m_nInstance = INSTANCE_NONE;
}

void CAITrigger::Read(std::string_view text) {
    CAIUtil::Scan(CAIUtil::ReadTo(text, marker::OBJECT, false), "%hd %d %d %d %d ", m_nTriggerID, m_nParam1, m_nFlags,
                  m_nParam2, m_nParam3);
    ReadStrings(text, m_sString1, m_sString2);
    m_object.Read(CAIUtil::ReadBetween(text, marker::OBJECT));
}

void CAIAction::Read(std::string_view text) {
    m_nActionID = static_cast<int16_t>(ParseInt(CAIUtil::ReadTo(text, marker::OBJECT, false)));
    for (CAIObjectType* object : {&m_actor, &m_target, &m_target2}) {
        object->Read(CAIUtil::ReadBetween(text, marker::OBJECT));
    }
    CAIUtil::Scan(text, "%d %d %d %d %d", m_nParam1, m_ptDest.x, m_ptDest.y, m_nParam2, m_nParam3);
    ReadStrings(text, m_sString1, m_sString2);
}

void CAICondition::Read(std::string_view text) {
    ReadElements<CAITrigger>(text, marker::TRIGGER, [this](CAITrigger&& trigger) { Add(std::move(trigger)); });
}

void CAIResponse::Read(std::string_view text) {
    // Without an action, a weight of three characters or more reads as 0. The odds of stored scripts count on it.
    m_nWeight = static_cast<int16_t>(ParseInt(CAIUtil::ReadTo(text, marker::ACTION, false)));
    ReadElements<CAIAction>(text, marker::ACTION, [this](CAIAction&& action) { Add(std::move(action)); });
}

void CAIResponseSet::Read(std::string_view text) {
    ReadElements<CAIResponse>(text, marker::RESPONSE, [this](CAIResponse&& response) { Add(std::move(response)); });
}

void CAIConditionResponse::Read(std::string_view text) {
    m_condition.Read(CAIUtil::ReadBetween(text, marker::CONDITION));
    m_responseSet.Read(CAIUtil::ReadBetween(text, marker::RESPONSE_SET));
}

void CAIScript::Unmarshal(ByteSpan bytes) {
    m_caList.clear();
    std::string_view text = AsText(bytes);
    ReadElements<CAIConditionResponse>(CAIUtil::ReadBetween(text, marker::SCRIPT), marker::BLOCK,
                                       [this](CAIConditionResponse&& block) { m_caList.push_back(std::move(block)); });
}

void CAIScript::Read(const CResRef& name, bool playerScript) {
    m_cResRef = name;
    const int type = playerScript && dimmResourceExists(name, RES_BS) ? RES_BS : RES_BCS;
    Unmarshal(AsBytes(dimmLoadText(name, type)));
}

// ---- Writing

void CAIObjectType::FlushToString(CString& text) const {
    text += marker::OBJECT;
    text += FormatString("%d %d %d %d %d %d %d ", m_nEA, m_nGeneral, m_nRace, m_nClass, m_nSpecific, m_nGender,
                         m_nAlignment);
    for (const uint8_t code : m_nSpecialCase) text += FormatString("%d ", code);
    WriteQuoted(text, m_sName);
    text += marker::OBJECT;
}

void CAITrigger::FlushToString(CString& text) const {
    text += marker::TRIGGER;
    text += FormatString("%d %d %d %d %d ", m_nTriggerID, m_nParam1, m_nFlags, m_nParam2, m_nParam3);
    WriteStrings(text, m_sString1, m_sString2);
    m_object.FlushToString(text);
    text += marker::TRIGGER;
}

void CAIAction::FlushToString(CString& text) const {
    text += marker::ACTION;
    text += FormatString("%d", m_nActionID);
    for (const CAIObjectType* object : {&m_actor, &m_target, &m_target2}) object->FlushToString(text);
    text += FormatString("%d %d %d %d %d", m_nParam1, m_ptDest.x, m_ptDest.y, m_nParam2, m_nParam3);
    WriteStrings(text, m_sString1, m_sString2);
    text += marker::ACTION;
}

void CAIResponse::FlushToString(CString& text) const {
    text += marker::RESPONSE;
    text += FormatString("%d", m_nWeight);
    for (const CAIAction& action : m_actionList) action.FlushToString(text);
    text += marker::RESPONSE;
}

void CAIConditionResponse::FlushToString(CString& text) const {
    text += marker::BLOCK;
    m_condition.FlushToString(text);
    m_responseSet.FlushToString(text);
    text += marker::BLOCK;
}

void CAICondition::FlushToString(CString& text) const { WriteElements(text, marker::CONDITION, m_triggerList); }
void CAIResponseSet::FlushToString(CString& text) const { WriteElements(text, marker::RESPONSE_SET, m_responseList); }
void CAIScript::FlushToString(CString& text) const { WriteElements(text, marker::SCRIPT, m_caList); }

void CAIObjectType::Flush(CFile& file) const { CAIUtil::WriteString(file, TextOf(*this)); }
void CAITrigger::Flush(CFile& file) const { CAIUtil::WriteString(file, TextOf(*this)); }
void CAIAction::Flush(CFile& file) const { CAIUtil::WriteString(file, TextOf(*this)); }
void CAICondition::Flush(CFile& file) const { CAIUtil::WriteString(file, TextOf(*this)); }
void CAIResponse::Flush(CFile& file) const { CAIUtil::WriteString(file, TextOf(*this)); }
void CAIResponseSet::Flush(CFile& file) const { CAIUtil::WriteString(file, TextOf(*this)); }
void CAIConditionResponse::Flush(CFile& file) const { CAIUtil::WriteString(file, TextOf(*this)); }

Bytes CAIScript::Marshal() const { return ToBytes(TextOf(*this).View()); }

bool CAIScript::Flush(const CString& path) const { return WriteFile(path, Marshal()); }
