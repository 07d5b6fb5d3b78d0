// The texts between stretches of play: which lines a table gives and how they are joined, the voices that read them,
// the background and menu of each kind of text, where Done leads, the dreams that a chapter has come to, the epilogue
// pictures, and the movie list of what has been seen.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "res/res_types.h"
#include "screens/front/chapter_screen.h"
#include "screens/front/movie_list_screen.h"
#include "screens/front/options_screen.h"
#include "screens/front/start_screen.h"
#include "screens/ingame/journal_screen.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "support/loopback.h"
#include "ui/menu_stack.h"
#include "world/rules/variable_hash.h"
#include "world/script/object_ids.h"
#include "writers/sound_writers.h"

namespace {

class ChapterScreen : public ObjectsTest {
protected:
    void SetUp() override {
        for (const char* text : {"Chapter One", "The road begins.", "It is long."})
            lines.push_back(m_game.AddString({text}));
        ObjectsTest::SetUp();
        PlaceMember(0);
        const CString row = FormatString("%u %u %u", lines[0], lines[1], lines[2]);
        ServeRuleTable("CHPTXT1", ("0 1 2 3\nSWITCH DEFAULT DEFAULT DEFAULT NONE\nDEFAULT " + row + " 0").View());
        ServeRuleTable("ONELINE", FormatString("0 1\nSWITCH DEFAULT NONE\nDEFAULT %u 0", lines[0]).View());
        ServeRuleTable("25ECRED", ("0 1 2\nSWITCH DEFAULT DEFAULT DEFAULT\nDEFAULT " + row).View(), "3");
        ServeRuleTable(
            "EPILOG",
            ("0 1 2 3\nSWITCH DEFAULT DEFAULT DEFAULT NONE\nDEFAULT " + row + " 0\nBMP PICA PICB PICC *").View(),
            "*PICA");
    }
    void TearDown() override { WorldScreen().SelectEngine(&WorldScreen()); }
    static CScreenChapter& Chapter() { return *g_pTavoshMivrel->GetEngineChapter(); }
    void Show() {
        WorldScreen().SelectEngine(&Chapter());
        m_game.Step();
    }

    std::vector<uint32_t> lines;
};

TEST_F(ChapterScreen, TheTitleLineIsNeitherShownNorVoicedAndTheOthersStandApart) {
    Game().GetVariables().SetKeyValue("CHAPTER", 1);
    Chapter().StartChapter(CResRef("CHPTXT1"));
    EXPECT_EQ(Chapter().GetLines(), lines);
    EXPECT_EQ(LuaGetGlobal<CString>("text_CHAPTERSCROLL"), "The road begins.\n\nIt is long.");
    EXPECT_EQ(LuaGetGlobal<int32_t>("text_CHAPTERSCROLL_auto"), 1);
    EXPECT_EQ(Chapter().GetNextVoiceLine(), 1);

    Chapter().StartChapter(CResRef("ONELINE"));
    EXPECT_TRUE(Chapter().HasText());
    EXPECT_EQ(LuaGetGlobal<CString>("text_CHAPTERSCROLL"), "");
}

TEST_F(ChapterScreen, TheChapterNumberStaysWithinTheJournalsChapters) {
    const std::pair<int32_t, int32_t> cases[] = {{40, 31}, {-3, 0}, {5, 5}};
    for (const auto& [variable, chapter] : cases) {
        Game().GetVariables().SetKeyValue("CHAPTER", variable);
        WorldScreen().m_camera.m_bBlankWorld = true;
        Chapter().StartChapter(CResRef("CHPTXT1"));
        EXPECT_EQ(Chapter().GetChapterNumber(), chapter) << variable;
        EXPECT_FALSE(WorldScreen().m_camera.m_bBlankWorld) << "a chapter lets the world show again";
    }
}

TEST_F(ChapterScreen, DoneLeadsWhereTheKindOfTextBelongs) {
    const struct {
        const char* name;
        int32_t state;
        Screen back;
    } cases[] = {{"25ECRED", CScreenChapter::STATE_END_CREDITS, Screen::Start},
                 {"25ecredNORM", CScreenChapter::STATE_CREDITS_FROM_MOVIES, Screen::Movies},
                 {"CHPTXT1", CScreenChapter::STATE_TEXT_SCREEN, Screen::World}};
    for (const auto& row : cases) {
        Show();
        WorldScreen().m_camera.m_bBlankWorld = true;
        Chapter().StartTextScreen(row.name);
        EXPECT_FALSE(WorldScreen().m_camera.m_bBlankWorld) << row.name << ": the world would stay blank";
        EXPECT_EQ(Chapter().GetEngineState(), row.state) << row.name;
        EXPECT_TRUE(Chapter().HasText()) << row.name;
        Chapter().OnDoneButtonClick();
        m_game.Step();
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(row.back)) << row.name;
        EXPECT_FALSE(Chapter().HasText()) << row.name;
        EXPECT_FALSE(uiIsMenuOnStack("CHAPTER")) << row.name;
    }
    EXPECT_EQ(g_pTavoshMivrel->GetEngineStart()->m_nEngineState, 0);
}

TEST_F(ChapterScreen, ATableWithoutLinesShowsNothing) {
    ServeRuleTable("EMPTY", "0\nSWITCH NONE\nDEFAULT 1");
    Chapter().StartTextScreen("EMPTY");
    EXPECT_FALSE(Chapter().HasText());
    EXPECT_FALSE(uiIsMenuOnStack("CHAPTER"));
    EXPECT_FALSE(Chapter().StartDream(false, "EMPTY"));
}

TEST_F(ChapterScreen, AnEpilogueNamesItsFirstPictureAndCyclesThem) {
    Show();
    Chapter().StartTextScreen("EPILOG");
    EXPECT_EQ(LuaGetGlobal<CString>("epilogueImage"), "PICA");
    ASSERT_EQ(Chapter().GetPictures().size(), 3u);
    std::vector<CString> shown;
    for (int update = 0; update < 4 * (CScreenChapter::PICTURE_UPDATES + 2); ++update) {
        Chapter().TimerAsynchronousUpdate();
        const CString now = LuaGetGlobal<CString>("epilogueImage");
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    EXPECT_EQ(shown, (std::vector<CString>{"PICA", "PICB", "PICC", "PICA"}));
}

TEST_F(ChapterScreen, ADreamIsOnlyOneThatTheChapterHasComeTo) {
    ServeRuleTable("DRMTXT4", "0\nSWITCH DEFAULT\nDEFAULT 1");
    const struct {
        int32_t chapter;
        int32_t expected;
    } cases[] = {{5, 4}, {3, -1}};
    for (const auto& row : cases) {
        Game().GetVariables().SetKeyValue("CHAPTER", row.chapter);
        int32_t dream = 2;
        Chapter().GetNextDreamIndex(dream);
        EXPECT_EQ(dream, row.expected) << row.chapter;
    }
    Game().GetVariables().SetKeyValue("DREAM", 4);
    EXPECT_TRUE(Chapter().StartDream(false, {}));
    EXPECT_EQ(Chapter().GetEngineState(), CScreenChapter::STATE_DREAM);
    EXPECT_EQ(Chapter().GetChapterNumber(), 4);
}

TEST_F(ChapterScreen, TheJournalHandsEveryGlobalToTheScriptsEvenWhenOneFails) {
    Game().GetVariables().SetKeyValue("CellarLedger", 1);
    Game().GetVariables().SetKeyValue("Broken", 7);
    LuaRun(R"(
        told = {}
        function initQuests() questsBegun = true end
        function onSetGlobal(name, value)
            if name == "BROKEN" or name == "Broken" then error("a faulty quest") end
            told[name] = {value, initializedSpeedy}
        end)");
    CScreenJournal& journal = *g_pTavoshMivrel->GetEngineJournal();
    journal.ForceQuestListUpdate();
    EXPECT_TRUE(LuaGetGlobal<bool>("questsBegun"));
    EXPECT_FALSE(LuaGetGlobal<bool>("initializedSpeedy"));
    LuaRun("ledger = told.CellarLedger or told.CELLARLEDGER; value, during = ledger[1], ledger[2]");
    EXPECT_EQ(LuaGetGlobal<int32_t>("value"), 1);
    EXPECT_TRUE(LuaGetGlobal<bool>("during"));
    // A portrait beyond the party is not taken.
    journal.OnPortraitLClick(4);
    EXPECT_EQ(journal.m_nSelectedCharacter, 0);
}

// Opened before the game, so that its mixer plays into it.
struct Speakers {
    LoopbackDevice m_speakers;
};

// A chapter whose lines the party chooses: by the first member's race and class and by the party's reputation. Each
// line that has a voice is read aloud once the one before it has been heard, and Done leads back to the world.
class ChapterVoices : private Speakers, public ObjectsTest {
protected:
    void SetUp() override {
        constexpr int VOICE_MILLISECONDS = 300;
        for (const char* sound : {"ROAD", "THIEF"})
            m_game.AddResource(CString(sound) + ".wav", WriteWav(Tone(440, VOICE_MILLISECONDS)));
        const uint32_t title = m_game.AddString({"Chapter Two"});
        const uint32_t road = m_game.AddString({"The road goes on.", CResRef("ROAD")});
        const uint32_t elf = m_game.AddString({"The elves of the wood let you pass."});
        const uint32_t human = m_game.AddString({"The wood is dark to men."});
        const uint32_t thief = m_game.AddString({"A purse is missing at the inn.", CResRef("THIEF")});
        const uint32_t fighter = m_game.AddString({"A blade is wanted at the ford."});
        const uint32_t good = m_game.AddString({"They speak well of you."});
        const uint32_t bad = m_game.AddString({"They bar their doors."});
        ObjectsTest::SetUp();
        m_game.App().GetSoundMixer()->SetActiveArea(m_area->GetSoundAreaId());
        CGameSprite& first = PlaceMember(0);
        first.m_aiType.m_nRace = CAIObjectType::R_ELF;
        first.m_aiType.m_nClass = CAIObjectType::C_THIEF;
        ServeRuleTable("CHPTXT2", FormatString(R"(0 1 2 3 4 5
                                               SWITCH DEFAULT DEFAULT RACE CLASS REPUTATION NONE
                                               DEFAULT %u %u 0 0 0 0
                                               ELF 0 0 %u 0 0 0
                                               HUMAN 0 0 %u 0 0 0
                                               THIEF 0 0 0 %u 0 0
                                               FIGHTER 0 0 0 %u 0 0
                                               GOOD_REPUTATION 0 0 0 0 %u 0
                                               BAD_REPUTATION 0 0 0 0 %u 0)",
                                               title, road, elf, human, thief, fighter, good, bad)
                                      .View());
    }
    void TearDown() override { WorldScreen().SelectEngine(&WorldScreen()); }
    static CScreenChapter& Chapter() { return *g_pTavoshMivrel->GetEngineChapter(); }
    // A frame of the game, and what the speakers play meanwhile.
    void Frame() {
        m_game.Step();
        LoopbackDevice::Render(40);
    }
};

TEST_F(ChapterVoices, TheLinesThePartyChoosesAreReadAloudOneAfterTheOtherAndDoneLeadsBack) {
    const struct {
        int32_t reputation;
        const char* text;
    } cases[] = {{150, "The road goes on.\n\nThe elves of the wood let you pass.\n\nA purse is missing at the inn.\n\n"
                       "They speak well of you."},
                 {90, "The road goes on.\n\nThe elves of the wood let you pass.\n\nA purse is missing at the inn.\n\n"
                      "They bar their doors."}};
    for (const auto& row : cases) {
        Game().m_party.reputation = row.reputation;
        WorldScreen().SelectEngine(&Chapter());
        Chapter().StartChapter(CResRef("CHPTXT2"));
        EXPECT_EQ(LuaGetGlobal<CString>("text_CHAPTERSCROLL"), row.text) << row.reputation;

        // The next line waits while a voice is heard: the road's, of 300 ms, then the purse's. The elves' line and
        // the reputation's have none, and are passed over at once.
        std::vector<std::pair<int32_t, int>> waits;  // the next line, and for how many frames
        for (int frame = 0; frame < 40; ++frame) {
            Frame();
            const int32_t next = Chapter().GetNextVoiceLine();
            if (waits.empty() || waits.back().first != next) waits.emplace_back(next, 0);
            ++waits.back().second;
        }
        ASSERT_EQ(waits.size(), 6u) << row.reputation;
        const int32_t lines[] = {1, 2, 3, 4, 5, -1};
        for (size_t i = 0; i < waits.size(); ++i) EXPECT_EQ(waits[i].first, lines[i]) << i;
        for (const size_t voiced : {1, 3}) EXPECT_GE(waits[voiced].second, 6) << voiced;
        for (const size_t silent : {0, 2, 4}) EXPECT_EQ(waits[silent].second, 1) << silent;

        Chapter().OnDoneButtonClick();
        m_game.Step();
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World)) << row.reputation;
        EXPECT_FALSE(uiIsMenuOnStack("CHAPTER")) << row.reputation;
        EXPECT_TRUE(Game().m_worldTime.m_bActive) << row.reputation;
    }
}

TEST_F(ChapterScreen, TheMovieListShowsOnlyTheSeenMoviesThatHaveATitle) {
    SetRuleTable(CRuleTables::MOVIE_DESCRIPTION, FormatString(R"(DESCRIPTION
                                                              INTRO %u
                                                              NOTITLE -1
                                                              ENDING %u)",
                                                              lines[0], lines[1])
                                                     .View());
    for (const char* seen : {"intro", "NOTITLE", "ELSEWHERE"}) g_pTavoshMivrel->AddPlayedMovie(CResRef(seen));
    CScreenMovies& movies = *g_pTavoshMivrel->GetEngineMovies();
    movies.StartMovies(0);
    LuaRun("count, code, title = #list_GUIMOVIE_0_0, list_GUIMOVIE_0_0[1].movieCode, list_GUIMOVIE_0_0[1].description");
    EXPECT_EQ(LuaGetGlobal<int32_t>("count"), 1);
    EXPECT_EQ(LuaGetGlobal<CString>("code"), "INTRO");
    EXPECT_EQ(LuaGetGlobal<CString>("title"), "Chapter One");

    movies.OnMovieItemSelect("ENDING");
    EXPECT_FALSE(movies.IsPlayButtonClickable());
    movies.OnMovieItemSelect("NOTITLE");
    EXPECT_TRUE(movies.IsPlayButtonClickable());

    WorldScreen().SelectEngine(&movies);
    m_game.Step();
    movies.OnDoneButtonClick();
    m_game.Step();
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Options));
    EXPECT_TRUE(g_pTavoshMivrel->GetEngineOptions()->m_bFromStartScreen);
}

}  // namespace

TEST_F(ChapterVoices, OnlyATextScreenOfItsOwnSilencesTheWorldForItsEpilogue) {
    const uint32_t line = m_game.AddString({"The end."});
    ServeRuleTable("FAREWELL", FormatString("0 1\nSWITCH DEFAULT DEFAULT\nDEFAULT %u %u", line, line).View(), "*PICA");
    CSoundMixer& mixer = *m_game.App().GetSoundMixer();
    constexpr int SILENCED[] = {1, 17, 16};
    for (const int channel : SILENCED) mixer.SetChannelVolume(channel, 80);

    ASSERT_TRUE(Chapter().StartDream(false, "FAREWELL"));
    EXPECT_EQ(LuaGetGlobal<CString>("epilogueImage"), "PICA");
    for (const int channel : SILENCED) EXPECT_EQ(mixer.GetChannelVolume(channel, false), 80) << channel;

    Chapter().OnDoneButtonClick();
    Chapter().StartTextScreen("FAREWELL");
    EXPECT_EQ(Chapter().GetEngineState(), CScreenChapter::STATE_TEXT_SCREEN);
    for (const int channel : SILENCED) EXPECT_EQ(mixer.GetChannelVolume(channel, false), 0) << channel;
}
