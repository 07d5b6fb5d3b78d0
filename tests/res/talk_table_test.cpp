#include <gtest/gtest.h>

#include "res/tlk_table.h"
#include "res/working_set.h"
#include "support/installation.h"

namespace {

class TalkTable : public testing::Test, public TestInstallation {
protected:
    TalkTable() {
        SetString(0, {"never shown"});
        SetString(1, {"Hello", "hello01"});
        SetString(1, {"Hello, lady"}, BASE_LANGUAGE, true);
        SetString(1, {"Hallo"}, "de_DE");
        SetString(2, {"<A> hits <B> > 1 < 2 <A>, <> <WHO><"});
        SetString(3, {.text = "Write <A>", .replaceTokens = false});
        MapEngineString(13, 1);
        Mount();
        EXPECT_TRUE(talk.LoadDialogFiles());
    }
    ~TalkTable() override { CTlkTable::STRREF_ON = false; }

    LogCapture log;
    CTlkTable talk;
};

TEST_F(TalkTable, AnswersReferencesAndEngineStrings) {
    const struct {
        uint32_t strref;
        bool found;
        const char *text, *sound;
    } cases[] = {{1, true, "Hello", "HELLO01"}, {0xF0000D, true, "Hello", "HELLO01"}, {0, true, "", ""},
                 {4, false, "Invalid: 4", ""},  {0xFFFFFFFF, false, "", ""},          {0xF0000C, false, "", ""},
                 {0xF0000E, false, "", ""},     {0xF00000 + 1887, false, "", ""}};
    for (const auto& [strref, found, text, sound] : cases) {
        SCOPED_TRACE(strref);
        STR_RES string{"old", "old"};
        EXPECT_EQ(talk.Fetch(strref, string), found);
        EXPECT_EQ(string.text, text);
        EXPECT_EQ(string.sound, sound);
        CResRef alone = "old";
        EXPECT_EQ(talk.FetchSound(strref, alone), found);
        EXPECT_EQ(alone, sound);
    }
    CTlkTable::STRREF_ON = true;
    EXPECT_EQ(talk.FetchText(EngineString(13)), "1 : Hello");
}

TEST_F(TalkTable, ReplacesTokensOnceAndOnlyWhereFlagged) {
    talk.m_tokens["A"] = "<B>";
    talk.m_tokens["B"] = "Bo";
    EXPECT_EQ(talk.FetchText(2), "<B> hits Bo > 1 < 2 <B>, <> <WHO><");
    EXPECT_TRUE(log.Contains("Unable to find token: WHO in map. String: <A> hits"));
    EXPECT_EQ(talk.FetchText(3), "Write <A>");
}

TEST_F(TalkTable, TheFemaleTableIsTheLanguagesOwnOrNone) {
    talk.SelectTable(CTlkTable::TABLE_FEMALE);
    for (const auto& [language, text] :
         {std::pair("en_US", "Hello, lady"), {"de_DE", "Hallo"}, {"xx_XX", "Hello, lady"}}) {
        dimmChangeLanguage(language);
        EXPECT_TRUE(talk.LoadDialogFiles());
        EXPECT_EQ(talk.FetchText(1), text);
    }
}

TEST_F(TalkTable, PlayersOwnStringsComeFirst) {
    talk.m_override.Add(EngineString(13), {"My life", {}});
    EXPECT_EQ(talk.FetchText(EngineString(13)), "My life");
    EXPECT_EQ(talk.FetchText(1), "Hello");
    talk.m_override.Remove(EngineString(13));
    EXPECT_EQ(talk.FetchText(EngineString(13)), "Hello");
}

TEST_F(TalkTable, ANewNoteNeverTakesThePlaceOfAnOldOne) {
    CTlkFileOverride& own = talk.m_override;
    own.Add(EngineString(13), {"biography", {}});
    EXPECT_EQ(own.AddUserEntry("first"), 3000000u);
    EXPECT_EQ(own.AddUserEntry("second ']] error()"), 3000001u);
    own.Remove(3000000);
    own.Remove(EngineString(13));
    EXPECT_EQ(own.AddUserEntry("third"), 3000002u);
    EXPECT_EQ(talk.FetchText(3000001), "second ']] error()");
    EXPECT_TRUE(LuaRun("assert(OverrideStrings[3000002] == 'third')"));
}

TEST_F(TalkTable, OwnStringsTravelInASaveAndInAMessage) {
    CTlkFileOverride& own = talk.m_override;
    const uint32_t note = own.AddUserEntry("Here be rats");
    own.Add(1, {"", {}});
    own.Save();
    const Bytes archive = dimmCompressResources();
    const Bytes block = own.StoreFilesInMessage();
    EXPECT_EQ(block.size(), own.GetFileSizes() + 8);

    dimmClearWorkingSet();
    EXPECT_TRUE(own.Load());
    EXPECT_EQ(talk.FetchText(note), "");
    EXPECT_TRUE(dimmUncompressResources(archive) && own.Load());
    EXPECT_EQ(talk.FetchText(note) + talk.FetchText(1), "Here be rats");

    const uint32_t stale = own.AddUserEntry("not the host's");
    EXPECT_TRUE(own.SaveMessageToFiles(block));
    EXPECT_EQ(talk.FetchText(note) + talk.FetchText(stale), "Here be rats");
}

}  // namespace
