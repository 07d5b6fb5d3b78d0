#include "world/rules/journal.h"

#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "res/tlk_table.h"
#include "support/game/session.h"
#include "support/game/test_game.h"

class Journal : public testing::Test {
protected:
    Journal() {
        game.Start();
        LuaRun("chapter = 0; function updateJournalEntry(ref, time, type, chapter) pushed = ref..' '..time..' '..type "
               "end");
    }
    std::vector<uint32_t> Refs(int chapter) const {
        std::vector<uint32_t> refs;
        for (const CGameJournalEntry& entry : journal.GetChapter(chapter)) refs.push_back(entry.strref);
        return refs;
    }

    TestGame game;
    CGameJournal journal;
};

TEST_F(Journal, EntriesAreFiledOnceInOrderOfTimeAndRoundTrip) {
    journal.AddEntry(1, -3, 50, CGameJournal::TYPE_QUEST);
    journal.AddEntry(2, 0, 10, 0);
    journal.AddEntry(3, 0, 50, 0);
    journal.AddEntry(4, 40, 0, 0);
    journal.AddEntry(2, 5, 99, CGameJournal::TYPE_INFO);
    EXPECT_EQ(LuaGetGlobal<CString>("pushed"), "2 10 4");
    journal.SetQuestDone(1);
    journal.SetQuestDone(3);
    EXPECT_EQ(LuaGetGlobal<CString>("pushed"), "1 -1 2");

    auto records = journal.Marshal();
    records.push_back({.strref = 5, .time = 1, .chapter = 200});
    journal.ClearAllEntries();
    journal.Unmarshal(records);
    EXPECT_EQ(Refs(0), (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_EQ(Refs(29), (std::vector<uint32_t>{4, 5}));
    EXPECT_EQ(journal.GetChapter(29)[1].characters, 1);
    EXPECT_EQ(journal.GetUnionIndex(0, CGameJournal::KIND_QUEST_DONE, CGameJournal::SHOWN_CHAPTER), 1);
}

TEST_F(Journal, ANoteIsCountedAmongTheWritersOwnAndAPositionPastThemMeansTheLastEntry) {
    journal.InsertEntryAfter("mine", 0, 0, 1, 0b01, 0, CGameJournal::NEW_STRREF);
    journal.InsertEntryAfter("theirs", 0, 0, 2, 0b10, 0, CGameJournal::NEW_STRREF);
    journal.ChangeEntry(0, "lost", 77, 0b01);
    journal.ChangeEntry(3, "", 0, 0b01);
    EXPECT_EQ(journal.CountEntries(), 2) << "nothing to remove past the writer's notes";
    journal.ChangeEntry(0, "kept", 0, 0b10);
    EXPECT_EQ(journal.GetEntryText(0), "mine");
    EXPECT_EQ(journal.GetEntryText(1), "kept");
    journal.ChangeEntry(1, "moved", 0, 0b01);
    EXPECT_EQ(journal.GetEntryText(0), "mine");
    EXPECT_EQ(journal.GetEntryText(1), "moved");

    journal.ChangeEntry(0, "", 0, 0b01);
    EXPECT_EQ(journal.CountEntries(), 1);
    EXPECT_EQ(journal.GetEntryText(9), "moved");
}

TEST_F(Journal, APeersNoteInNoChapterGoesToTheNearest) {
    PretendSession(0);
    journal.InsertEntryAfter("late", 0, 30, 0, 1, 0, CGameJournal::NEW_STRREF);
    journal.InsertEntryAfter("early", 0, INT32_MIN, 0, 1, 0, CGameJournal::NEW_STRREF);
    journal.ChangeEntry(0, "", 30, 1);
    journal.ChangeEntry(0, "", -1, 1);
    EXPECT_EQ(Refs(0).size(), 1u);
    EXPECT_EQ(Refs(29).size(), 1u);
}

TEST_F(Journal, AClientWaitsForTheHostWhichPicksTheReference) {
    PretendSession(1);
    journal.AddEntry(1, 0);
    EXPECT_EQ(journal.CountEntries(), 0);
    HostMessages().m_applying.m_bApplyingJournal = true;
    journal.AddEntry(1, 0);
    EXPECT_EQ(journal.CountEntries(), 1);

    PretendSession(0);
    journal.InsertEntryAfter("forged", 0, 3, 0, 1, 0, 12);
    EXPECT_GE(Refs(3).at(0), CTlkFileOverride::FIRST_USER_STRREF);
    EXPECT_NE(game.App().GetTlkTable().FetchText(12), "forged");
}

TEST_F(Journal, AClientShowsAPlayersNoteThatTheHostAnnounces) {
    PretendSession(1);
    HostMessages().m_applying.m_bApplyingJournal = true;
    LuaRun("pushed = nil");
    ASSERT_TRUE(journal.InsertEntryAfter("The well runs deep.", UINT32_MAX, 0, 30, 1, CGameJournal::TYPE_PLAIN, 9000));
    HostMessages().m_applying.m_bApplyingJournal = false;
    EXPECT_EQ(Refs(0), std::vector<uint32_t>{9000});
    EXPECT_EQ(LuaGetGlobal<CString>("pushed"), "9000 30 0") << "the menus are told, under the host's reference";
}
