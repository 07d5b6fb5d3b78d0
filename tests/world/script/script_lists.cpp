#include "script_lists.h"

#include "res/dimm.h"

namespace {

// Each line follows "N AN" or "N TN", the id being the shape's code.
constexpr std::pair<int, const char*> SIGNATURES[] = {
    {1, "(P:a*)"},
    {2, "(P:a*,I:b*)"},
    {3, "(O:a*,I:b*,O:c*)"},
    {4, "(O:a*)"},
    {5, "()"},
    {6, "(I:a*Race)"},
    {7, "(O:a*,P:b*)"},
    {8, "(O:a*,O:b*)"},
    {9, "(O:a*,I:b*EA)"},
    {10, "(O:a*,A:b*)"},
    {11, "(S:a*)"},
    {12, "(S:a*,I:b*)"},
    {13, "(S:Name*,S:AREA*,I:c*)"},
    {14, "(I:a*,I:b*Race)"},
    {15, "(S:a*,O:b*)"},
    {16, "(S:a*,P:b*)"},
    {17, "(S:a*,P:b*,I:c*)"},
    {18, "(S:Name*,S:Area*)"},
    {19, "(O:a*,I:b*,I:c*)"},
    {20, "(S:a*,I:b*,I:c*)"},
    {21, "(S:a*,I:b*,I:c*,I:d*)"},
    {22, "(S:a*,O:b*,I:c*)"},
    {23, "(S:a*,O:b*,I:c*,I:d*)"},
    {24, "(S:a*,O:b*,I:c*,I:d*,I:e*)"},
    {25, "(S:a*,S:b*,P:c*,I:d*)"},
    {26, "(S:a*,S:b*,P:c*)"},
    {27, "(S:a*,O:b*,P:c*)"},
    {28, "(S:a*,S:b*,O:c*)"},
    {29, "(S:a*,S:b*,S:c*,O:d*)"},
    {30, "(S:a*,S:b*,S:c*)"},
    {31, "(O:a*,I:b*,I:c*,I:d*)"},
    {32, "(P:a*,I:b*,I:c*)"},
    {33, "(S:Name*,S:Area*,I:c*,I:d*)"},
    {34, "(S:Name*,S:b*,I:c*)"},
    {35, "(S:a*,S:Area*,I:c*,I:d*Race)"},
    {36, "(I:a*,I:b*,I:c*)"},
    {37, "(S:Name*,S:Area*,I:c*,I:d*,I:e*)"},
    {39, "(O:a*,S:b*)"},
    {40, "(S:a*,S:b*,I:c*,I:d*,I:e*)"},
    {41, "(S:a*,S:b*,S:c*,S:d*,I:e*)"},
};

void ServeList(const char* name, const CString& lines) {
    dimmServiceFromMemory(name, RES_IDS, ("IDS\n" + lines).View());
}

CString StatementLines(char prefix) {
    CString lines;
    for (const auto& [shape, parameters] : SIGNATURES)
        lines += FormatString("%d %c%d%s\n", shape, prefix, shape, parameters);
    return lines + "99 Shapeless(I:a*,S:b*)\n";
}

void AddField(CString& text, const char* label, const CString& value) {
    if (!value.IsEmpty()) text += FormatString(" %s=%s", label, value.c_str());
}

CString DescribeValues(const auto& statement) {
    const auto number = [](int32_t value) { return value != 0 ? FormatString("%d", value) : CString(); };
    CString text;
    AddField(text, "i", number(statement.m_nParam1));
    AddField(text, "j", number(statement.m_nParam2));
    AddField(text, "k", number(statement.m_nParam3));
    AddField(text, "s", statement.m_sString1);
    AddField(text, "z", statement.m_sString2);
    return text;
}

CString Joined(std::span<const uint8_t> values, char open, char close) {
    while (!values.empty() && values.back() == 0) values = values.first(values.size() - 1);
    CString text;
    for (const uint8_t value : values) text += FormatString("%c%d", text.IsEmpty() ? open : '.', value);
    return text.IsEmpty() ? text : text + close;
}

}  // namespace

ScriptTest::ScriptTest() {
    ServeList("ACTION", StatementLines('A') + "297 A38(S:a*,S:b*)\n403 A38Too(S:a*,S:b*)\n");
    ServeList("TRIGGER", StatementLines('T') + "0x4089 OR(I:Count*)\n");
    ServeList("OBJECT", "0 Nothing\n1 Myself\n2 LeaderOf\n10 LastAttackerOf\n12 NearestEnemyOf\n");
    ServeList("EA", "2 PC\n255 ENEMY\n");
    ServeList("RACE", "2 ELF\n4 DWARF\n");
    ServeList("ALIGN", "0x11 LAWFUL_GOOD\n");
    m_compiler.LoadAllLists();
}

CAIAction ScriptTest::CompileAction(std::string_view text) {
    m_compiler.ParseResponseString(text);
    return m_compiler.m_pResponse->m_actionList.at(0);
}

CAITrigger ScriptTest::CompileTrigger(std::string_view text) {
    m_compiler.ParseConditionalString(text);
    return m_compiler.m_pCondition->m_triggerList.at(0);
}

CString Describe(const CAIObjectType& selector) {
    return selector.m_sName + Joined(selector.GetIdentifiers(), '[', ']') + Joined(selector.m_nSpecialCase, '<', '>');
}

CString Describe(const CAIAction& action) {
    CString text = FormatString("%d", action.m_nActionID);
    AddField(text, "actor", Describe(action.m_actor));
    AddField(text, "t", Describe(action.m_target));
    AddField(text, "u", Describe(action.m_target2));
    if (action.m_ptDest != CPoint()) AddField(text, "p", FormatString("%d,%d", action.m_ptDest.x, action.m_ptDest.y));
    return text + DescribeValues(action);
}

CString Describe(const CAITrigger& trigger) {
    CString text = FormatString("%s%d", trigger.IsNegated() ? "!" : "", trigger.m_nTriggerID);
    AddField(text, "t", Describe(trigger.m_object));
    return text + DescribeValues(trigger);
}
