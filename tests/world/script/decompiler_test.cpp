#include "foundation/files.h"
#include "script_lists.h"
#include "world/objects/game_object.h"

namespace {

using Decompiler = ScriptTest;

struct OwnerForWhomT5Holds : CGameObject {
    bool EvaluateStatusTrigger(const CAITrigger& trigger) override { return trigger.m_nTriggerID == 5; }
};

TEST_F(Decompiler, WritesAListingWithTheTruthOfEachTrigger) {
    m_compiler.ParseFileString("IF\n!T5()\nT6(3)\nTHEN\nRESPONSE#7\nA5()\nRESPONSE#-1\nEND\nIF\nTHEN\nEND");
    CAIScript script = *m_compiler.m_pScript;
    script.m_caList.at(0).m_responseSet.m_responseList.at(0).Add(CAIAction(1234));
    script.m_cResRef = "guard";

    const TemporaryFolder folder;
    OwnerForWhomT5Holds owner;
    ASSERT_TRUE(script.WriteToDisk(folder.Path(), &owner));
    EXPECT_EQ(FileText(folder / "GUARD.baf"), "IF\n\t!T5()\t// <TRUE>\n\tT6(3)\t// <FALSE>\n"
                                              "THEN\n\tRESPONSE #7\n\t\tA5()\n\t\t()\n\tRESPONSE #-1\nEND\n\n"
                                              "IF\nTHEN\nEND\n\n");
}

TEST_F(Decompiler, RefusesAScriptNameThatLeavesTheFolder) {
    const TemporaryFolder folder;
    ASSERT_TRUE(MakeFolder(folder / "dump"));
    for (const char* name : {"../OUT", "..\\OUT"}) {
        CAIScript script;
        script.Read(name);
        const LogCapture log;
        EXPECT_FALSE(script.WriteToDisk(folder / "dump", nullptr)) << name;
    }
    EXPECT_FALSE(FileExists(folder / "OUT.baf"));
}

TEST_F(Decompiler, PrintsSelectors) {
    const std::pair<CAIObjectType, const char*> cases[] = {
        {CAIObjectType::ANYONE, ""},
        {{CAIObjectType::EA_GOODCUTOFF, 0, 0, 0, 0, 0, 0, 5}, ""},
        {{255, 9, 2, 0, 0, 0, 0, -1}, "[ENEMY.9.ELF.0.0.0.0.]"},
        {{255, 0, 0, 0, 0, 0, 0, -1, {12}, " Bob "}, "NearestEnemyOf(\"Bob\")"},
        {{0, 0, 0, 0, 0, 0, 0, -1, {1, 2}, "  "}, "LeaderOf(Myself())"},
        {{0, 0, 0, 0, 0, 0, 0, -1, {1, 0, 2}}, "Myself()"},
        {{0, 0, 0, 0, 0, 0, 0, -1, {1, 2, 2, 2, 200}}, "(LeaderOf(LeaderOf(LeaderOf(Myself()))))"},
    };
    for (const auto& [selector, text] : cases) {
        m_compiler.m_sDecompileText.Empty();
        m_compiler.DecompileObject(selector);
        EXPECT_EQ(m_compiler.m_sDecompileText, text);
    }
}

TEST_F(Decompiler, ListsCompiledTextRaw) {
    m_compiler.ParseFileString("IF\n!T19([ENEMY],1,2)\nT5()\nTHEN\nRESPONSE#100\n"
                               "A3(\"a\",7,LeaderOf(Myself))\nA25(\"x\",\"y\",[1.2],3)\nA4([0])\nEND");
    const Bytes compiled = m_compiler.m_pScript->Marshal();
    m_compiler.DecompileScript(AsText(compiled));
    EXPECT_EQ(m_compiler.m_sDecompileText,
              "IF\n\tT19([255.0.0.0.0.0.0],1,2)\n\tT5()\nTHEN\n\tRESPONSE #100\n"
              "\t\tA3(\"a\",7,LeaderOf(Myself()))\n\t\tA25(\"x\",\"y\",[1,2],3)\n\t\tA4([0.0.0.0.0.0.0])\nEND\n\n");

    // The ids and the coordinates may carry a base prefix; the first integer is always decimal.
    constexpr std::string_view OBJECT = "OB\n0 0 0 0 0 0 0 0 0 0 0 0 \"\"OB\n";
    const CString handWritten =
        "SC\nCR\nCO\nTR\n0x13 010 0 2 0 \"\" \"\" OB\n255 0 0 0 0 0 0 0 0 0 0 0 \"\"OB\nTR\nCO\n"
        "RS\nRE\n100AC\n0x2" +
        CString(OBJECT) + OBJECT + OBJECT + "010 010 0x10 0 0\"\" \"\" AC\nRE\nRS\nCR\nSC\n";
    m_compiler.m_sDecompileText.Empty();
    m_compiler.DecompileScript(handWritten.View());
    EXPECT_EQ(m_compiler.m_sDecompileText,
              "IF\n\tT19([255.0.0.0.0.0.0],10,2)\nTHEN\n\tRESPONSE #100\n\t\tA2([8,16],10)\nEND\n\n");
}

}  // namespace
