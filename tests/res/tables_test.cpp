#include <gtest/gtest.h>

#include "res/2da.h"
#include "res/mem_ini.h"
#include "support/installation.h"

namespace {

class RuleTable : public testing::Test {
protected:
    RuleTable() {
        dimmServiceFromMemory("ARMS", RES_2DA,
                              "2DA V1.0\r\n-7 \r\n\tcost\tWeight  sound\r\n"
                              "sword 15 4lb CLANG surplus\r\n\r\n"
                              "Dagger\t2\n"
                              "SWORD 0x10 DAGGER quiet");
        table.Load("arms");
    }

    ScopedResources resources;
    C2DArray table;
};

TEST_F(RuleTable, GivesCellsByIndexAndByNameOrElseItsDefault) {
    EXPECT_EQ(table.GetWidth(), 3);
    EXPECT_EQ(table.GetHeight(), 3);
    EXPECT_EQ(table.GetColumnName(1) + table.GetRowName(1) + table.GetRowName(3), "WEIGHTDAGGER");

    const struct {
        CPoint cell;
        const char* text;
        int number;
    } cases[] = {{{0, 0}, "15", 15}, {{1, 0}, "4lb", 4}, {{0, 2}, "0x10", 0}, {{2, 2}, "quiet", 0},
                 {{1, 1}, "-7", -7}, {{3, 0}, "-7", -7}, {{-1, 0}, "-7", -7}, {{0, 3}, "-7", -7}};
    for (const auto& [cell, text, number] : cases) {
        EXPECT_EQ(table.GetAt(cell), text);
        EXPECT_EQ(table.GetAtLong(cell), number);
    }
    EXPECT_EQ(table.GetAt("COST", "Sword"), "15") << "the first of two rows";
    EXPECT_EQ(table.GetAt("price", "sword"), "-7");
    EXPECT_EQ(table.GetAt("cost", "club"), "-7");
}

TEST_F(RuleTable, FindsCellsAndNames) {
    CPoint cell;
    EXPECT_TRUE(table.Find("dagger", cell, true));
    EXPECT_EQ(cell, CPoint(0, 1));
    EXPECT_TRUE(table.Find("dagger", cell, false));
    EXPECT_EQ(cell, CPoint(1, 2));
    EXPECT_FALSE(table.Find("sword", cell, false));
    EXPECT_FALSE(table.Find("cost", cell, true));

    const std::pair<const char*, const char*> cases[] = {
        {"cost", "COST/"}, {"dagger", "/DAGGER"}, {"clang", "SOUND/SWORD"}};
    for (const auto& [text, place] : cases) {
        CString column = "old", row = "old";
        EXPECT_TRUE(table.Find(text, column, row, true));
        EXPECT_EQ(column + '/' + row, place);
    }
}

TEST_F(RuleTable, LoadsWholeLinesOrNothing) {
    table.LoadLines(table.GetResRef());
    EXPECT_EQ(table.GetAt(0, 0), "15 4lb CLANG surplus");
    EXPECT_EQ(table.GetAt(1, 0), "-7");

    table.Load("absent");
    EXPECT_EQ(table.GetHeight() + table.GetWidth(), 0);
    EXPECT_EQ(table.GetAt("cost", "sword"), "");
    EXPECT_FALSE(table.GetResRef().IsValid());
}

TEST(IniDocument, KeepsEntriesInOrderAndIgnoresCaseInNames) {
    const ScopedResources resources;
    dimmServiceFromMemory("6000", RES_INI,
                          "stray=1\r\n[General]\r\n; old=1\n// older=2\n speed = 9 \nno value\nsum=1+1=2\n"
                          "[empty]\n[ general ]\nSPEED=3\nblank=");
    CMemINI ini;
    ASSERT_TRUE(ini.Load("6000"));
    CString entries;
    for (const CMemINIValue& entry : *ini.GetSection("GENERAL")) entries += entry.key + ':' + entry.value + ' ';
    EXPECT_EQ(entries, "speed:9 sum:1+1=2 SPEED:3 blank: ");
    EXPECT_EQ(ini.GetFast("general", "Speed")->value, "9");
    EXPECT_EQ(ini.GetFast("general", "stray"), nullptr);
    EXPECT_EQ(ini.GetSection("empty")->GetCount(), 0);

    EXPECT_FALSE(ini.Load("absent"));
    EXPECT_EQ(ini.GetSection("general"), nullptr);
}

}  // namespace
