#include "foundation/string.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/containers.h"
#include "support/environment.h"

namespace {

TEST(Text, SlicesAreClampedToTheText) {
    const CString text = "sword";
    const std::pair<CString, const char*> cases[] = {
        {text.Left(2), "sw"},    {text.Left(-1), ""},  {text.Left(9), "sword"},
        {text.Right(3), "ord"},  {text.Right(-1), ""}, {text.Right(9), "sword"},
        {text.Mid(1, 3), "wor"}, {text.Mid(7), ""},    {text.Mid(-2, 2), "sw"}};
    for (const auto& [slice, expected] : cases) EXPECT_EQ(slice, expected);
    EXPECT_EQ(text[5], '\0');
    EXPECT_EQ(text[-1], '\0');
}

TEST(Text, FormatsAnyLengthAndFromItself) {
    CString text = std::string(300, 'a');
    text.Format("%s%d", text.c_str(), 42);
    EXPECT_EQ(text, std::string(300, 'a') + "42");
}

TEST(Text, ShortLivedFormatsGoRoundARing) {
    const char* first = va("%d-%s", 7, "x");
    const char* second = va("%s", "second");
    EXPECT_STREQ(first, "7-x");
    EXPECT_STREQ(second, "second");

    // Each text stays whole until the ring comes round to it again, and none runs past the ring's end.
    const char* previous = va("%05000d", 0);
    for (int i = 1; i < 40; ++i) {
        const char* text = va("%05000d", i);
        EXPECT_EQ(std::strlen(text), 5000u);
        EXPECT_EQ(std::atoi(text), i);
        EXPECT_EQ(std::atoi(previous), i - 1);
        previous = text;
    }
    EXPECT_EQ(std::strlen(va("%s", std::string(VA_BUFFER_SIZE + 100, 'a').c_str())), VA_BUFFER_SIZE - 1);
}

TEST(Text, ReplacesInOnePass) {
    CString text = "a<X>b<X>";
    EXPECT_EQ(text.Replace("<X>", "<X><X>"), 2);
    EXPECT_EQ(text, "a<X><X>b<X><X>");
}

TEST(Text, CapitalsInUtf8) {
    const std::pair<const char*, const char*> cases[] = {
        {"épée ÿ÷", "ÉPÉE Ÿ÷"}, {"żółć", "ŻÓŁĆ"}, {"ёлка їґ", "ЁЛКА ЇҐ"}, {"剣a", "剣A"}, {"a\xE9z\xC3", "A\xE9Z\xC3"}};
    for (auto [given, expected] : cases) EXPECT_EQ(CString(given).MakeUpperUTF8(), expected);
}

TEST(Text, NumbersWrapAlikeInBothWidths) {
    const std::tuple<const char*, int, int32_t> cases[] = {
        {" -12x", 10, -12},    {"0x1F", 10, 0},       {"0x1F", 0, 31}, {"017", 0, 15},
        {"0xFFFFFFFF", 0, -1}, {"4294967297", 10, 1}, {"-", 10, 0}};
    for (auto [text, base, expected] : cases) EXPECT_EQ(ParseInt(text, base), expected) << text;
}

TEST(Text, WordsAreTakenBetweenAnyRunOfSeparators) {
    const struct {
        std::string_view text, separators;
        std::vector<std::string_view> words;
    } cases[] = {
        {"a.bc..d.", ".", {"a", "bc", "d"}}, {"...", ".", {}},
        {"plain", ".", {"plain"}},           {"  one\ttwo \n", WHITE_SPACE, {"one", "two"}},
        {"a,b;;c", ",;", {"a", "b", "c"}},   {"", ".", {}},
    };
    for (const auto& c : cases) {
        std::string_view rest = c.text;
        std::vector<std::string_view> words;
        for (std::string_view word; !(word = TakeWord(rest, c.separators)).empty();) words.push_back(word);
        EXPECT_EQ(words, c.words) << c.text;
        EXPECT_TRUE(rest.empty()) << c.text;
    }
}

TEST(Text, MapsAreSearchedWithViews) {
    const NoCaseMap<int> map = {{"Fist", 1}};
    EXPECT_NE(FindValue(map, std::string_view("FIST")), nullptr);
    EXPECT_EQ(FindValue(map, std::string_view("FIS")), nullptr);
}

}  // namespace
