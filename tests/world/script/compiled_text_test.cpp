#include "foundation/files.h"
#include "script_lists.h"
#include "support/damage.h"

namespace {

using CompiledText = ScriptTest;

constexpr std::string_view BLOCK = "CR\nCO\n"
                                   "TR\n16399 1 1 2 3 \"a\" \"b\" OB\n200 2 3 4 5 6 7 1 10 0 0 0 \"Bob\"OB\nTR\n"
                                   "CO\nRS\nRE\n100"
                                   "AC\n30OB\n1 0 0 0 0 0 0 0 0 0 0 0 \"\"OB\n"
                                   "OB\n2 0 0 0 0 0 0 0 0 0 0 0 \"\"OB\n"
                                   "OB\n3 0 0 0 0 0 0 0 0 0 0 0 \"\"OB\n"
                                   "-4 5 6 7 8\"c\" \"d\" AC\n"
                                   "RE\nRS\nCR\n";

CString Whole(std::string_view blocks) { return "SC\n" + CString(blocks) + "SC\n"; }

CAIScript Unmarshalled(std::string_view text) {
    CAIScript script;
    script.Unmarshal(AsBytes(text));
    return script;
}

TEST_F(CompiledText, HasEachFieldInItsPlace) {
    const CAIScript script = Unmarshalled("before" + Whole(BLOCK) + "after");
    ASSERT_EQ(script.m_caList.size(), 1u);
    const auto& [condition, responses] = script.m_caList[0];
    EXPECT_EQ(Describe(condition.m_triggerList.at(0)), "!16399 t=Bob[200.2.3.4.5.6.7]<1.10> i=1 j=2 k=3 s=a z=b");
    EXPECT_EQ(responses.m_nWeightTotal, 100);
    EXPECT_EQ(Describe(responses.m_responseList.at(0).m_actionList.at(0)),
              "30 actor=[1] t=[2] u=[3] p=5,6 i=-4 j=7 k=8 s=c z=d");
    EXPECT_EQ(AsText(script.Marshal()), Whole(BLOCK).View());

    const TemporaryFolder folder;
    CFile file;
    ASSERT_TRUE(file.Open(folder / "block"));
    script.m_caList[0].Flush(file);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(FileText(folder / "block"), BLOCK);
}

TEST_F(CompiledText, KeepsTheQuirksThatStoredScriptsCountOn) {
    CAIResponseSet set;
    set.Read("RE\n100RE\nRE\n50RE\n");
    EXPECT_EQ(set.m_responseList.at(0).m_nWeight, 0);
    EXPECT_EQ(set.m_responseList.at(1).m_nWeight, 50);

    CString withCarriageReturns = Whole(BLOCK);
    withCarriageReturns.Replace("\n", "\r\n");
    EXPECT_TRUE(Unmarshalled(withCarriageReturns).m_caList.empty());

    CAIObjectType selector(0, 0, 9, 0, 0, 0, 0, 25, {}, "Kept");
    selector.Read("257 -1 x \"\"");
    EXPECT_EQ(Describe(selector), "Kept[1.255.9]");
    EXPECT_EQ(selector.m_nInstance, -1);
}

TEST_F(CompiledText, AnUnpairedMarkerEndsItsLevel) {
    const std::tuple<const char*, size_t, size_t, size_t, size_t> cases[] = {
        {"CR\nCO\nCO\nCR\nCR\nCO\n", 1, 0, 0, 0},
        {"CR\nCO\nTR\n1TR\nTR\n2CO\nCR\n", 1, 1, 0, 0},
        {"CR\nRS\nRE\n1RE\nRE\n2RS\nCR\n", 1, 0, 1, 0},
        {"CR\nRS\nRE\n1AC\n1AC\nAC\n2RE\nRS\nCR\n", 1, 0, 1, 1},
    };
    for (const auto& [body, blocks, triggers, responses, actions] : cases) {
        SCOPED_TRACE(body);
        const LogCapture log;
        const CAIScript script = Unmarshalled(Whole(body));
        EXPECT_TRUE(log.Contains("unpaired"));
        ASSERT_EQ(script.m_caList.size(), blocks);
        EXPECT_EQ(script.m_caList[0].m_condition.m_triggerList.size(), triggers);
        const std::vector<CAIResponse>& read = script.m_caList[0].m_responseSet.m_responseList;
        EXPECT_EQ(read.size(), responses);
        EXPECT_EQ(read.empty() ? 0 : read[0].m_actionList.size(), actions);
    }
}

TEST_F(CompiledText, APlayersScriptIsLookedForAmongThePlayerScriptsFirst) {
    dimmServiceFromMemory("BOTH", RES_BCS, Whole(BLOCK).View());
    dimmServiceFromMemory("BOTH", RES_BS, Whole(CString(BLOCK) + BLOCK).View());
    dimmServiceFromMemory("PLAIN", RES_BCS, Whole(BLOCK).View());
    const std::tuple<const char*, bool, size_t> cases[] = {
        {"BOTH", true, 2}, {"BOTH", false, 1}, {"PLAIN", true, 1}, {"MISSING", true, 0}};
    CAIScript script;
    for (const auto& [name, playerScript, blocks] : cases) {
        script.Read(name, playerScript);
        EXPECT_EQ(script.m_caList.size(), blocks) << name;
        EXPECT_EQ(script.m_cResRef.View(), name);
    }
}

TEST_F(CompiledText, SurvivesDamage) {
    ExpectSurvivesDamage(AsBytes(Whole(CString(BLOCK) + BLOCK)), [&](ByteSpan bytes) {
        m_compiler.m_sDecompileText.Empty();
        m_compiler.DecompileScript(Unmarshalled(AsText(bytes)), nullptr);
        m_compiler.DecompileScript(AsText(bytes));
        return true;
    });
}

}  // namespace
