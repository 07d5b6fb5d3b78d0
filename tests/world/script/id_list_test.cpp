#include "world/script/id_list.h"

#include <gtest/gtest.h>

#include "foundation/random.h"
#include "support/damage.h"
#include "support/installation.h"
#include "world/script/ai_util.h"

namespace {

CAIIdList Loaded(std::string_view text, bool buildTable = false) {
    CAIIdList list;
    list.LoadText(text, buildTable);
    return list;
}

CString NameOf(const CAIId* entry) { return entry ? entry->m_name : "none"; }

TEST(IdList, ReadsANumberAndAWordFromEachLineButTheFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 ONLY", ""},
        {"1 SKIPPED\r\n0x10 HEX\r\n010 OCTAL\n -1\tTWO WORDS", "16 HEX|8 OCTAL|-1 TWO|"},
        {"\n\n5 A\n\nB\n6\n", "0 |5 A|5 A|5 A|6 A|"},
        {"\n0xFFFFFFFF Attack(O:Target*)", "-1 Attack(O:Target*)|"},
    };
    for (const auto& [text, expected] : cases) {
        const CAIIdList list = Loaded(text);
        CString entries;
        for (const CAIId& entry : list.GetEntries())
            entries += FormatString("%d %s|", entry.m_id, entry.m_line.c_str());
        EXPECT_EQ(entries, expected);
    }
}

TEST(IdList, TheTableChangesTheAnswersAndCostsNothingForAHugeId) {
    const CString text = "\n0 ZERO\n3 FIRST\n3 LAST\n0x7FFFFFFF HUGE\n";
    const std::tuple<CAIIdList, const char*, const char*> cases[] = {{Loaded(text), "ZERO", "FIRST"},
                                                                     {Loaded(text, true), "none", "LAST"},
                                                                     {Loaded(text + "-1 X", true), "ZERO", "FIRST"}};
    for (const auto& [list, zero, three] : cases) {
        EXPECT_EQ(NameOf(list.Find(0)), zero);
        EXPECT_EQ(NameOf(list.Find(3)), three);
        EXPECT_EQ(NameOf(list.Find(INT32_MAX)), "HUGE");
        EXPECT_EQ(NameOf(list.Find(4)), "none");
    }
}

TEST(IdList, LoadsAResourceAndFindsByName) {
    const ScopedResources resources;
    dimmServiceFromMemory("WORDS", RES_IDS, std::string_view("IDS\n1 ATTACK(O:a*)\n2 Attack\n"));
    CAIIdList list("words");
    EXPECT_EQ(NameOf(list.Find(" attack ")), "ATTACK");
    EXPECT_EQ(NameOf(list.Find("Attack", true)), "Attack");
    EXPECT_EQ(NameOf(list.Find("attack", true)), "none");

    list.LoadList("MISSING", false);
    EXPECT_FALSE(list.GetResRef().IsValid());
    EXPECT_EQ(list.GetEntries().size(), 2u);
}

TEST(IdList, SurvivesDamage) {
    ExpectSurvivesDamage(AsBytes("IDS V1.0\n0 NONE\n0x7FFFFFF1 FAR\n12 Attack(O:Target*)\n"), [](ByteSpan bytes) {
        const CAIIdList list = Loaded(AsText(bytes), true);
        return std::ranges::all_of(list.GetEntries(), [&](const CAIId& entry) { return list.Find(entry.m_name); });
    });
}

TEST(ScriptUtil, ReadsBetweenMarkers) {
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"xAByABz", "y", "z", "yAB"}, {"xABy", "y", "xABy", ""}, {"xy", "", "xy", ""}};
    for (const auto& [given, between, left, fromFile] : cases) {
        std::string_view text = given;
        EXPECT_EQ(CAIUtil::ReadBetween(text, "AB"), between);
        EXPECT_EQ(text, left);
        text = given;
        EXPECT_EQ(CAIUtil::ReadBetweenFile(text, "AB"), fromFile);
    }
}

TEST(ScriptUtil, ScansAsItsFormatSays) {
    struct Fields {
        int16_t small = 1;
        int32_t number = 2;
        uint8_t byte = 3;
        std::string_view word = "none";
        bool operator==(const Fields&) const = default;
    };
    const std::tuple<const char*, const char*, Fields, const char*> cases[] = {
        {"%hd %d %d %s", "40000 -7 300 Word(x) tail", {-25536, -7, 44, "Word(x)"}, " tail"},
        {"%i %i %i %s", " 0x10\t010 -0X1f", {16, 8, 225, "none"}, ""},
        {"%d %d", "0x10 9", {0, 2, 3, "none"}, "x10 9"},
        {"%i %s", "x1", {1, 2, 3, "none"}, "x1"},
    };
    for (const auto& [format, text, expected, rest] : cases) {
        Fields fields;
        EXPECT_EQ(CAIUtil::Scan(text, format, fields.small, fields.number, fields.byte, fields.word), rest) << text;
        EXPECT_TRUE(fields == expected) << text;
    }
}

TEST(ScriptUtil, RollsPackedDiceAndCountsSquares) {
    SeedRandom(1);
    int lowest = INT32_MAX;
    int highest = 0;
    for (int i = 0; i < 1000; ++i) {
        const int roll = CAIUtil::ExecuteIDSDiceRoll(0x12065);
        lowest = std::min(lowest, roll);
        highest = std::max(highest, roll);
    }
    EXPECT_EQ(std::pair(lowest, highest), std::pair(7, 17));
    EXPECT_EQ(CAIUtil::ExecuteIDSDiceRoll(0x3002), 5);

    EXPECT_EQ(CAIUtil::CountSquares({0, 0}, {3, -7}), 7);
    EXPECT_EQ(CAIUtil::CountSquares({INT32_MIN, 0}, {INT32_MAX, 0}), INT32_MAX);
}

}  // namespace
