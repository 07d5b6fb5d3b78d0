#include "world/area/area_notes.h"

#include <gtest/gtest.h>

#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/game/globals.h"

namespace {

using Texts = std::vector<std::string>;
constexpr CPoint WELL = {300, 200};
constexpr CPoint WELL_BUTTON = {300 - 19, 200 - 21};
constexpr uint32_t RED = 3;

class AreaNotes : public testing::Test {
protected:
    AreaNotes() {
        m_game.Start();
        m_notes = &MakeTestArea("FIELD").GetNotes();
    }
    ~AreaNotes() override { Network().m_bSessionOpen = false; }

    static uint32_t Stored(const char* text) { return TalkTable().m_override.AddUserEntry(text); }
    Texts Written() const {
        Texts texts;
        for (const CAreaUserNote& note : m_notes->Marshal()) texts.push_back(TalkTable().FetchText(note.text).c_str());
        return texts;
    }

    TestGame m_game;
    CGameAreaNotes* m_notes = nullptr;
};

TEST_F(AreaNotes, ANoteIsWrittenChangedAndRubbedOutWhetherOrNotTheMapIsOpen) {
    for (const bool open : {false, true}) {
        if (open) m_notes->IntrnlInitialize();
        m_notes->Add(WELL, "A well", 0);
        const uint32_t strref = m_notes->Marshal().at(0).text;
        m_notes->Add(WELL, "A dry well", RED << 16);
        EXPECT_EQ(Written(), Texts{"A dry well"});
        EXPECT_EQ(m_notes->Marshal().at(0).text, strref);
        EXPECT_EQ(m_notes->Marshal().at(0).flags, RED << 16);
        EXPECT_EQ(m_notes->IsANoteThere(WELL), open);

        m_notes->Add(WELL, "", 0);
        EXPECT_EQ(Written(), Texts{});
        EXPECT_FALSE(m_notes->IsANoteThere(WELL));
    }
}

TEST_F(AreaNotes, PredefinedTextsStackOnOneButtonAndComeOffOneByOne) {
    const uint32_t inn = Stored("Inn"), smith = Stored("Smith");
    m_notes->AddPredefinedNote(Stored("Inn"), RED, WELL, true);
    m_notes->AddPredefinedNote(smith, 0, WELL, true);
    for (int opening = 0; opening < 2; ++opening) {
        m_notes->IntrnlInitialize();
        EXPECT_EQ(Written(), Texts{"Inn\nSmith"});
        ASSERT_TRUE(m_notes->IsANoteThere(WELL_BUTTON));
        EXPECT_EQ(m_notes->GetNoteAt(WELL_BUTTON)->id, 11u);
    }
    EXPECT_EQ(m_notes->GetNoteButtonText(12), CGameAreaNotes::NO_TEXT);

    m_notes->UpdateButtonPositions();
    m_notes->RemoveTextFromNote(Stored("Temple"), WELL);
    m_notes->RemoveTextFromNote(smith, WELL);
    m_notes->AddPredefinedNote(inn, RED, WELL, false);
    EXPECT_EQ(Written(), Texts{"Inn\nInn\n"});
    EXPECT_EQ(m_notes->Marshal().at(0).flags, RED << 16 | CGameAreaNotes::FLAG_PREDEFINED);
    m_notes->RemoveTextFromNote(CGameAreaNotes::NO_TEXT, WELL);
    EXPECT_EQ(Written(), Texts{});
    EXPECT_FALSE(m_notes->IsANoteThere(WELL_BUTTON));
}

TEST_F(AreaNotes, AHostTakesNoNewReferenceForAChangedText) {
    Network().m_bSessionOpen = Network().m_bIsHost = true;
    m_notes->Add(WELL, "A well", 0);
    m_notes->Add(WELL, "A dry well", 0);
    EXPECT_EQ(Written(), Texts{"A dry well"});
    EXPECT_EQ(Stored("The next"), m_notes->Marshal().at(0).text + 1);
}

TEST_F(AreaNotes, AClientWritesOnlyWhatTheHostTellsIt) {
    Network().m_bSessionOpen = true;
    Network().m_bIsHost = false;
    m_notes->Add(WELL, "Mine", 0);
    EXPECT_EQ(Written(), Texts{});

    const uint32_t hostsReference = Stored("");
    HostMessages().m_applying.m_bApplyingMapNote = true;
    m_notes->Add(WELL, "Ours", 0, hostsReference);
    EXPECT_EQ(Written(), Texts{"Ours"});
    EXPECT_EQ(m_notes->Marshal().at(0).text, hostsReference);
}

}  // namespace
