#include "foundation/files.h"
#include "script_lists.h"
#include "support/damage.h"

namespace {

using Compiler = ScriptTest;

constexpr std::string_view TWO_BLOCKS = "// A comment\r\n"
                                        "IF\r\n"
                                        "\tOR(2)\n\t\tT4([ENEMY])  // another\n\t\t!T13(\"x\", \"GLOBAL\", 1)\n"
                                        "THEN\n"
                                        "\tRES PONSE # 40\n\t\tA10(\"a\", A7(LeaderOf(Myself), [1.2]))\n\t\tA5()\n"
                                        "\tRESPONSE #70000\n"
                                        "\tRESPONSE\n\t\tA5()\n"
                                        "END  // done\n"
                                        "\n/ /\n"
                                        "IF\nTHEN\nEND";

TEST_F(Compiler, BuildsBlocksFromAStringOrAFile) {
    m_compiler.ParseFileString(TWO_BLOCKS);
    EXPECT_EQ(m_compiler.m_sErrors, "");
    const std::vector<CAIConditionResponse> blocks = m_compiler.m_pScript->m_caList;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].m_condition.m_triggerList.size(), 3u);
    std::vector<std::pair<int, size_t>> responses;
    for (const CAIResponse& response : blocks[0].m_responseSet.m_responseList) {
        responses.emplace_back(response.m_nWeight, response.m_actionList.size());
    }
    EXPECT_EQ(responses, (decltype(responses){{40, 2}, {4464, 0}, {0, 1}}));
    EXPECT_EQ(blocks[0].m_responseSet.m_nWeightTotal, 4504);
    EXPECT_TRUE(blocks[1] == CAIConditionResponse());

    const TemporaryFolder folder;
    TestInstallation::Put(folder / "two.baf", TWO_BLOCKS);
    m_compiler.ParseFile(folder / "two.baf");
    EXPECT_EQ(m_compiler.m_sErrors, "");
    EXPECT_TRUE(m_compiler.m_pScript->m_caList == blocks);
}

TEST_F(Compiler, BadLinesGiveTheirMessagesAndLineNumbers) {
    const std::tuple<const char*, size_t, const char*> cases[] = {
        {"T5()\nif\n", 0, "Statement out side of IF END. Line Number:1\nStatement out side of IF END. Line Number:2\n"},
        {"IF\n\nIF\nTHEN\nEND", 1, "Can not nest IF statements. Check for missing END. Line Number:3\n"},
        {"IF\nRESPONSE#1\nEND\nTHEN\nEND", 1, "Misplaced RESPONSE. Line Number:2\nMisplaced END. Line Number:3\n"},
        {"THEN\nT5()\n\nEND", 0,
         "Misplaced THEN. Line Number:1\nUnknown Mode Line Number:2\nMisplaced END. Line Number:4\n"},
        {"IF\nTHEN\nA5()\nEND", 1, "Action before the first RESPONSE. Line Number:3\n"},
        {"IF\nTHEN\nEND\nIF\nTHEN\nRESPONSE#1\nA5()\n", 1, "Missing END. Line Number:7\n"},
        {"IF\nT5()", 0, "Missing END. Line Number:2\n"},
    };
    for (const auto& [source, blocks, errors] : cases) {
        m_compiler.ParseFileString(source);
        EXPECT_EQ(m_compiler.m_sErrors, errors) << source;
        EXPECT_EQ(m_compiler.m_pScript->m_caList.size(), blocks) << source;
    }
}

TEST_F(Compiler, EachEntryPointLeavesItsResultInItsOwnPlace) {
    const TemporaryFolder folder;
    TestInstallation::Put(folder / "condition", "T5()\nT6(1)\n");
    TestInstallation::Put(folder / "actions", "A5()\nA6(1)");
    TestInstallation::Put(folder / "set", "RESPONSE#1\nA5()\nRESPONSE#2\nA5()\n");

    m_compiler.ParseConditional(folder / "condition");
    EXPECT_EQ(m_compiler.m_pCondition->m_triggerList.size(), 2u);
    EXPECT_EQ(m_compiler.m_nLineNumber, 3);

    m_compiler.ParseResponse(folder / "actions");
    EXPECT_EQ(m_compiler.m_pCondition, nullptr);
    EXPECT_EQ(m_compiler.m_pResponse->m_nWeight, 0);
    EXPECT_EQ(m_compiler.m_pResponse->m_actionList.size(), 2u);

    m_compiler.ParseResponseString("A5()\n");
    EXPECT_EQ(m_compiler.m_pResponse->m_nWeight, 100);
    EXPECT_EQ(m_compiler.m_nLineNumber, 1);

    m_compiler.ParseResponseSet(folder / "set");
    EXPECT_EQ(m_compiler.m_pResponseSet->m_nWeightTotal, 1);
    EXPECT_EQ(m_compiler.m_pResponse->m_nWeight, 2);
    EXPECT_EQ(m_compiler.m_sErrors, "");

    m_compiler.ParseFile(folder / "missing");
    EXPECT_EQ(m_compiler.m_sErrors, "Can not open file:" + folder / "missing" + " Line Number:0\n");
}

TEST_F(Compiler, SurvivesDamagedSource) {
    ExpectSurvivesDamage(AsBytes(TWO_BLOCKS), [&](ByteSpan bytes) {
        m_compiler.ParseResponseString(AsText(bytes));
        m_compiler.ParseConditionalString(AsText(bytes));
        m_compiler.ParseFileString(AsText(bytes));
        return true;
    });
}

// A comment is cut off before its quotes are looked at, so an odd quote in it opens no string that runs on.
TEST_F(Compiler, QuotesInACommentLeaveTheBlocksAfterItWhole) {
    constexpr std::string_view BLOCK = "IF\n\tT13(\"x\",\"GLOBAL\",1)\nTHEN\n\tRESPONSE #1\n\t\tA10(\"a\",A5())\nEND\n";
    const std::pair<const char*, size_t> cases[] = {
        {"// the \"quiet\" hour\n", 2},
        {"// half a \"quote\n", 2},
        {"// \"Ef\": 1 once the\n// \"IF\"\nIF // a \"\n\tT5() // \"\nTHEN // \"\n\tRESPONSE #1 // \"\n\t\tA5() // "
         "\"y\nEND // \"\n",
         3},
    };
    for (const auto& [comment, count] : cases) {
        m_compiler.ParseFileString(CString(comment) + BLOCK + "// one \"more\n" + BLOCK);
        EXPECT_EQ(m_compiler.m_sErrors, "") << comment;
        const std::vector<CAIConditionResponse>& blocks = m_compiler.m_pScript->m_caList;
        ASSERT_EQ(blocks.size(), count) << comment;
        for (const CAIConditionResponse& block : blocks) {
            EXPECT_EQ(block.m_condition.m_triggerList.size(), 1u) << comment;
            ASSERT_EQ(block.m_responseSet.m_responseList.size(), 1u) << comment;
            EXPECT_EQ(block.m_responseSet.m_responseList[0].m_actionList.size(), 1u) << comment;
        }
        const CAITrigger& trigger = blocks.back().m_condition.m_triggerList.front();
        EXPECT_EQ(trigger.m_sString1, "GLOBALx") << comment;
        EXPECT_EQ(trigger.m_nParam1, 1) << comment;
    }
}

}  // namespace
