#include "script_lists.h"

namespace {

using Statements = ScriptTest;

struct ShapeCase {
    const char* source;
    const char* fields;
    bool listed = false;  // the decompiler prints its arguments
};

constexpr bool LISTED = true;

constexpr ShapeCase ACTIONS[] = {
    {"A1([10.-20])", "1 p=10,-20", LISTED},
    {"A2([1.2],3)", "2 p=1,2 i=3", LISTED},
    {R"(A3("a",7,"b"))", "3 t=a u=b i=7", LISTED},
    {"A4(NearestEnemyOf(LeaderOf([PC.0.ELF.0.0.0.LAWFUL_GOOD.])))", "4 t=[2.0.2.0.0.0.17]<2.12>", LISTED},
    {"A5()", "5", LISTED},
    {"A6(DWARF)", "6 i=4", LISTED},
    {R"(A7("a",[1.2]))", "7 t=a p=1,2", LISTED},
    {R"(A8("a",LastAttackerOf("b")))", "8 t=a u=b<10>", LISTED},
    {R"(A9("a",ENEMY))", "9 t=a i=255", LISTED},
    {R"(A10("boss",A9("a",3)))", "9 actor=boss t=a i=3"},
    {R"(A11("x"))", "11 s=x", LISTED},
    {R"(A12("x",-1))", "12 i=-1 s=x", LISTED},
    {R"(A13("door","GLOBAL",1))", "13 i=1 s=GLOBALdoor", LISTED},
    {"A14(4,ELF)", "14 i=4 j=2", LISTED},
    {R"(A15("x","a"))", "15 t=a s=x"},
    {R"(A16("x",[1.2]))", "16 p=1,2 s=x"},
    {R"(A17("x",[1.2],3))", "17 p=1,2 i=3 s=x"},
    {R"(A18("x","y"))", "18 s=x z=y"},
    {R"(A19("a",1,2))", "19 t=a i=1 j=2"},
    {R"(A20("x",1,2))", "20 i=1 j=2 s=x", LISTED},
    {R"(A21("x",1,2,3))", "21 i=1 j=2 k=3 s=x", LISTED},
    {R"(A22("x","a",1))", "22 t=a i=1 s=x"},
    {R"(A23("x","a",1,2))", "23 t=a i=1 j=2 s=x"},
    {R"(A24("x","a",1,2,3))", "24 t=a i=1 j=2 k=3 s=x"},
    {R"(A25("x","",[1.2],3))", "25 p=1,2 i=3 s=x"},
    {R"(A26("x","y",[1.2]))", "26 p=1,2 s=x z=y"},
    {R"(A27("x","a",[1.2]))", "27 t=a p=1,2 s=x"},
    {R"(A28("x","y","a"))", "28 t=a s=x z=y"},
    {R"(A29("x","AR12345","y","a"))", "29 t=a s=AR1234x z=y"},
    {R"(A30("x","AR1","y"))", "30 s=AR1   x z=y"},
    {R"(A31("a",1,2,3))", "31 t=a i=1 j=2 k=3"},
    {"A32([1.2],3,4)", "32 p=1,2 i=3 j=4", LISTED},
    {R"(A33("x","LOCALS",1,2))", "33 i=1 j=2 s=LOCALSx", LISTED},
    {R"(A34("x","GLOBAL",1))", "34 i=1 s=x z=GLOBAL", LISTED},
    {R"(A35("x","y",1,ELF))", "35 i=1 j=2 s=x z=y", LISTED},
    {"A36(1,2,3)", "36 i=1 j=2 k=3", LISTED},
    {R"(A37("x","MYAREA",1,2,3))", "37 i=1 j=2 k=3 s=MYAREAx", LISTED},
    {R"(A38("x","AR1"))", "297 s=AR1x"},
    {R"(A38Too("x","AR1"))", "403 s=AR1x"},
    {R"(A39("a","x"))", "39 t=a s=x"},
    {R"(A40("x","y",1,2,3))", "40 i=1 j=2 k=3 s=x z=y"},
    {R"(A41("x","GLOBAL","y","LOCALS",5))", "41 i=5 s=GLOBALx z=LOCALSy"},
};

constexpr ShapeCase TRIGGERS[] = {
    {"OR(2)", "16521 i=2", LISTED},
    {R"(!T4(NearestEnemyOf("a")))", "!4 t=a<12>", LISTED},
    {"T5()", "5", LISTED},
    {"T6(ELF)", "6 i=2", LISTED},
    {R"(T9("a",PC))", "9 t=a i=2", LISTED},
    {R"(T11("x"))", "11 s=x"},
    {R"(T12("x",1))", "12 i=1 s=x"},
    {R"(T13("x","GLOBAL",1))", "13 i=1 s=GLOBALx", LISTED},
    {"T14(1,2)", "14 i=1 j=2"},
    {R"(T15("x",Myself))", "15 t=<1> s=x"},
    {R"(T18("x","y"))", "18 s=x z=y"},
    {R"(T19("a",1,2))", "19 t=a i=1 j=2"},
    {R"(T22("x","a",1))", "22 t=a i=1 s=x"},
    {R"(T31("a",1,2,3))", "31 t=a i=1 j=2 k=3"},
    {R"(T33("x","GLOBAL",1,2))", "33 i=1 j=2 s=GLOBALx", LISTED},
    {R"(T34("x","y",1))", "34 i=1 s=x z=y"},
    {R"(T35("x","y",1,2))", "35 i=1 j=2 s=x z=y"},
    {"T36(1,2,3)", "36 i=1 j=2 k=3"},
};

CString WithoutArguments(const CString& source) { return source.Left(source.Find('(')) + "()"; }

// Bare messages, each ended by "|", of errors that must all be on line 1.
CString Messages(CString errors) {
    errors.Replace(" Line Number:1\n", "|");
    return errors;
}

TEST_F(Statements, EveryActionShapeFillsItsFieldsAndListsAsItWasWritten) {
    for (const auto& [source, fields, listed] : ACTIONS) {
        SCOPED_TRACE(source);
        const CAIAction action = CompileAction(source);
        EXPECT_EQ(Describe(action), fields);
        EXPECT_EQ(m_compiler.m_sErrors, "");

        m_compiler.m_sDecompileText.Empty();
        m_compiler.DecompileAction(action);
        const CString line = !action.m_actor.m_sName.IsEmpty() ? R"(A9("a",3))"
                             : listed                          ? source
                                                               : WithoutArguments(source);
        EXPECT_EQ(m_compiler.m_sDecompileText, "\t\t" + line + "\n");
        EXPECT_EQ(m_compiler.m_sErrors, "");
    }
}

TEST_F(Statements, EveryTriggerShapeFillsItsFieldsAndListsAsItWasWritten) {
    for (const auto& [source, fields, listed] : TRIGGERS) {
        SCOPED_TRACE(source);
        const CAITrigger trigger = CompileTrigger(source);
        EXPECT_EQ(Describe(trigger), fields);
        EXPECT_EQ(m_compiler.m_sErrors, "");

        m_compiler.m_sDecompileText.Empty();
        m_compiler.DecompileTrigger(trigger, nullptr);
        EXPECT_EQ(m_compiler.m_sDecompileText, "\t" + (listed ? source : WithoutArguments(source)) + "\t// <FALSE>\n");
        EXPECT_EQ(Messages(m_compiler.m_sErrors), listed ? "" : "Parser Error: Unknown statement|");
    }
}

CString ScriptOf(bool onlyListed) {
    const auto lines = [=](std::span<const ShapeCase> cases) {
        CString text;
        for (const ShapeCase& statement : cases) {
            if (statement.listed || !onlyListed) text += FormatString("  %s\n", statement.source);
        }
        return text;
    };
    return "IF\n" + lines(TRIGGERS) + "THEN\nRESPONSE #40\n" + lines(ACTIONS) + "RESPONSE #60\nA5()\nEND\n";
}

TEST_F(Statements, AScriptOfEveryShapeIsWrittenAndReadsBackByteForByte) {
    m_compiler.ParseFileString(ScriptOf(false));
    ASSERT_EQ(m_compiler.m_sErrors, "");
    const CAIScript& compiled = *m_compiler.m_pScript;
    ASSERT_EQ(compiled.m_caList.at(0).m_condition.m_triggerList.size(), std::size(TRIGGERS));
    ASSERT_EQ(compiled.m_caList[0].m_responseSet.m_responseList.at(0).m_actionList.size(), std::size(ACTIONS));

    const TemporaryFolder folder;
    ASSERT_TRUE(compiled.Flush(folder / "all.bcs"));
    const CString written = FileText(folder / "all.bcs");
    dimmServiceFromMemory("ALL", RES_BCS, written.View());
    CAIScript read;
    read.Read("ALL");
    EXPECT_TRUE(read.m_caList == compiled.m_caList);
    EXPECT_EQ(AsText(read.Marshal()), written.View());
}

TEST_F(Statements, TheListingOfTheListedShapesCompilesToTheSameScript) {
    m_compiler.ParseFileString(ScriptOf(true));
    const CAIScript first = *m_compiler.m_pScript;
    m_compiler.DecompileScript(first, nullptr);
    m_compiler.ParseFileString(m_compiler.m_sDecompileText);
    EXPECT_EQ(m_compiler.m_sErrors, "");
    ASSERT_EQ(first.m_caList.size(), 1u);
    EXPECT_TRUE(m_compiler.m_pScript->m_caList == first.m_caList);
}

TEST(Signature, ClassifiesByItsKinds) {
    const std::tuple<const char*, int, int> cases[] = {
        {"", 5, 0},
        {"F(O:a*,A:b*)", 10, -1},
        {"F(O:a*,O:b*,S:c*)", 8, 2},
        {"F(S:a*,S:b*,S:c*,S:d*)", 41, 5},
        {"F( S:NAME* , S:area* , I:c*)", 13, 3},
        {"F(S:Name*List,S:Area*,I:c*)", 34, 3},
        {"F(I:a*,I:b*,I:c*,I:d*)", -1, 0},
        {"F(S:a*,O:b*,I:c*,I:d*,O:e*)", -1, 0},
        {"F(o:a*)", -1, 0},
        {"F(:a*)", -1, 0},
    };
    for (const auto& [signature, shape, expectedCount] : cases) {
        int count = 99;
        EXPECT_EQ(CAIScriptFile::DecodeActionType(signature, count), shape) << signature;
        EXPECT_EQ(count, expectedCount) << signature;
    }
}

struct OddCase {
    const char* source;
    const char* fields;  // null: the trigger is left out
    const char* messages = "";
};

TEST_F(Statements, AnOddOrBadActionIsKeptInSomeForm) {
    const OddCase cases[] = {
        {R"(a11("two words: here"))", "11 s=twowordshere"},
        {"A11(bare)", "11 s=are"},
        {"A6(0x10)", "6"},
        {R"(A13("x","AR1",1))", "13 i=1 s=AR1x"},
        {R"(A30("x",junk"GLOBAL","y"))", "30 s=GLOBALx z=y"},
        {"A4()", "4 t=<1>"},
        {"A1([70000.-5])", "1 p=4464,-5"},
        {"(1)", "0", "Invalid action: No Opening bracket '('|"},
        {"Dance(1)", "0", "Action:Dance Not found.  Check for proper brackets.|"},
        {"A5", "5", "Invalid action: Nothing after opening bracket '('|"},
        {"Shapeless(1)", "99", "Unknown Action:Shapeless|"},
        {R"(A11("a,b"))", "11 s=a", R"(Warning: Too many parameters:A11("a,b")|)"},
        {"A5(1,2)", "5", "Warning: Too many parameters:A5(1,2)|"},
        {R"(A20("x",1))", "20 i=1 s=x", R"(Warning: Too few parameters:A20("x",1)|)"},
        {R"(A19("a",,2))", "19", "Too few Parameters|"},
        {R"(A10("a",))", "10", "Too few Parameters|"},
        {R"(A10("a",Dance()))", "0 actor=a", "Action:Dance Not found.  Check for proper brackets.|"},
        {"A12(,3)", "12 i=3", "Must specify file name|"},
        {"A33(,,1,)", "33", "Must specify first name|Must specify second name|Too few Parameters|"},
        {"A41(,,,,1)", "41 i=1",
         "Must specify first name|Must specify first area|Must specify second name|Must specify second area|"},
        {R"(A28("x","y",))", "-1 p=-1,-1 j=-1", "Missing First Parameter|"},
        {R"(A39(,"x"))", "-1 p=-1,-1 j=-1", "Missing First Param|"},
        {"A1([10])", "1", "Illegal Point.  Proper format: [X.Y]|"},
        {"A1([.5])", "1", "Illegal Point.  Proper format: [X.Y]|"},
        {"A1([5.])", "1", "Illegal Point.  Proper format: [X.Y]|"},
    };
    for (const auto& [source, fields, messages] : cases) {
        EXPECT_EQ(Describe(CompileAction(source)), fields) << source;
        EXPECT_EQ(Messages(m_compiler.m_sErrors), messages) << source;
    }
}

TEST_F(Statements, ABadTriggerIsMostlyLeftOut) {
    const OddCase cases[] = {
        {"!(1)", nullptr, "Invalid trigger: No Opening bracket '('|"},
        {"Smell()", nullptr, "Trigger:Smell Not found.  Check for proper brackets.|"},
        {"T5", nullptr, "Invalid trigger: Nothing after opening bracket '('|"},
        {"T4()", nullptr, "Missing First Parameter|"},
        {"T14(1)", nullptr, "Warning: Too few parameters:T14(1)|Missing Second Parameter|"},
        {R"(T33("x","y",1,))", nullptr, "Missing Third Parameter|"},
        {R"(T31("a",1,2,))", nullptr, "Missing Fourth Parameter|"},
        {"T6(12,3)", "6 i=12", "Warning: Too many parameters:T6(12,3)|"},
        {"T12(,3)", "12 i=3", "Must specify first name|"},
        {"!T1([1.2])", "!1", "Parser Error: Unknown statement|"},
        {"Shapeless(1)", "99", "Parser Error: Unknown statement|"},
    };
    for (const auto& [source, fields, messages] : cases) {
        m_compiler.ParseConditionalString(source);
        const std::vector<CAITrigger>& triggers = m_compiler.m_pCondition->m_triggerList;
        EXPECT_EQ(triggers.empty() ? "none" : Describe(triggers[0]), fields ? fields : "none") << source;
        EXPECT_EQ(Messages(m_compiler.m_sErrors), messages) << source;
    }
}

TEST_F(Statements, ObjectsHaveFiveForms) {
    const OddCase cases[] = {
        {R"("Old Guard")", "OldGuard"},
        {"[enemy.3]", "[255.3]"},
        {"[PC.nonsense.300", "[2.0.44]"},
        {"[1.2.3.4.5.6.7.8.9]", "[1.2.3.4.5.6.7]"},
        {"[PC].5]", "[2]"},
        {"myself", "<1>"},
        {"LeaderOf()", "<1.2>"},
        {"LeaderOf(Nothing([PC]))", "[2]<2>"},
        {"Nobody(Myself)", "<1.255>", "Special Case:Nobody Not found.  Check for proper brackets.|"},
        {"NearestEnemyOf(LeaderOf(LeaderOf(LeaderOf(LastAttackerOf(Myself)))))", "<1.10.2.2.2>",
         "Too many nested functions.|"},
    };
    for (const auto& [source, selector, messages] : cases) {
        EXPECT_EQ(Describe(CompileAction(FormatString("A4(%s)", source)).m_target), selector) << source;
        EXPECT_EQ(Messages(m_compiler.m_sErrors), messages) << source;
    }
}

TEST_F(Statements, NestingWithoutEndIsAnErrorAndNotAStackOverflow) {
    constexpr int DEPTH = 20'000;
    const std::pair<const char*, const char*> cases[] = {{"A10(Myself,", "A10(Myself,"}, {"A4(", "LeaderOf("}};
    for (const auto& [outermost, level] : cases) {
        CString source = outermost;
        for (int i = 0; i < DEPTH; ++i) source += level;
        CompileAction(source + "A5()" + std::string(DEPTH + 1, ')'));
        EXPECT_EQ(m_compiler.m_sErrors.Find("Nested too deeply. Line Number:1\n"), 0) << level;
    }
    EXPECT_EQ(Describe(CompileAction(R"(A10("a",A10("b",A5())))")), "5 actor=a");
    EXPECT_EQ(m_compiler.m_sErrors, "");
}

}  // namespace

TEST_F(Statements, ANameIsLookedUpAsTheListHasIt) {
    EXPECT_EQ(m_compiler.DecodeActionID("a5"), 5);
    EXPECT_EQ(m_compiler.DecodeTriggerID("t6"), 6);
    EXPECT_EQ(m_compiler.m_sErrors, "");
    // No line has been compiled yet, so the errors name line 0.
    EXPECT_EQ(m_compiler.DecodeActionID("Dance"), -1);
    EXPECT_EQ(m_compiler.DecodeTriggerID("Smell"), -1);
    EXPECT_EQ(m_compiler.m_sErrors, "Action:Dance Not found.  Check for proper brackets. Line Number:0\n"
                                    "Trigger:Smell Not found.  Check for proper brackets. Line Number:0\n");
}
