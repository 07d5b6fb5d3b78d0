#include "effect_fixture.h"
#include "res/dimm.h"
#include "sound/res_wave.h"
#include "sound/sound_mixer.h"
#include "support/loopback.h"
#include "world/rules/game_options.h"

namespace {

using EffectCell = EffectTest;

std::unique_ptr<CVEFVidCell> Looping() {
    std::unique_ptr<CVEFVidCell> cell = CVEFVidCell::FromBam("GLOW");
    cell->m_sequenceFlags |= CVEFVidCellBase::SEQUENCE_LOOPING;
    return cell;
}

TEST_F(EffectCell, AdvancesAsOftenAsItsFrameRateSaysAndSurvivesRatesOutOfRange) {
    // Frames shown in 30 ticks.
    const std::pair<int32_t, int> cases[] = {{15, 15}, {10, 10}, {20, 20}, {25, 25}, {1, 1},
                                             {29, 29}, {30, 30}, {45, 30}, {0, 15},  {-4, 15}};
    for (const auto& [rate, frames] : cases) {
        std::unique_ptr<CVEFVidCell> cell = Looping();
        cell->m_frameRate = rate;
        for (int tick = 0; tick < 30; ++tick) cell->FrameAdvance(tick);
        EXPECT_EQ(cell->m_cell->m_nCurrentFrame, frames) << rate;
        EXPECT_FALSE(cell->m_bFinished);
    }
}

TEST_F(EffectCell, PlaysItsSequencesInTurnAndEndsAfterTheThird) {
    for (const bool looping : {false, true}) {
        CVEFVidCellBase record = GlowCell();
        record.m_firstSequence = 1;
        record.m_secondSequence = 2;
        record.m_thirdSequence = 3;
        if (looping) record.m_sequenceFlags |= CVEFVidCellBase::SEQUENCE_LOOPING;
        CVEFVidCell cell;
        cell.CopyFromBase(record);
        std::vector<int32_t> shown;
        int tick = 0;
        for (; tick < 100 && !cell.m_bFinished; ++tick) {
            if (shown.empty() || shown.back() != cell.m_currentSequence) shown.push_back(cell.m_currentSequence);
            cell.FrameAdvance(tick);
        }
        if (looping) {
            EXPECT_EQ(shown, (std::vector<int32_t>{1, 2}));
            EXPECT_FALSE(cell.m_bFinished);
        } else {
            EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3}));
            EXPECT_EQ(tick, 3 * EffectTest::FRAMES);
            EXPECT_EQ(cell.m_cell->m_nCurrentSequence, 2) << "the third, counted from 0";
        }
    }
}

TEST_F(EffectCell, ChoosesTheSequenceOfItsDirection) {
    constexpr uint32_t BOTH = CVEFVidCellBase::DISPLAY_MIRROR | CVEFVidCellBase::DISPLAY_MIRROR_UPDOWN;
    struct Case {
        int32_t directions;
        uint32_t mirrors;
        int32_t currentSequence;
        int32_t direction;
        uint16_t shown;
    };
    const Case cases[] = {
        {16, BOTH, 1, 12, 4},  // mirrored onto 4; five sequences a block
        {16, BOTH, 2, 12, 9}, {16, BOTH, 1, 7, 1},
        {8, 0, 1, 5, 2},      {8, 0, 1, 4, 2},
        {8, 0, 2, 4, 10},     {16, CVEFVidCellBase::DISPLAY_MIRROR_UPDOWN, 1, 10, 0},  // would be below its block
        {0, 0, 3, 9, 2},
    };
    for (const Case& row : cases) {
        CVEFVidCell cell;
        cell.m_cell = std::make_unique<CVidCell>("GLOW");
        cell.m_directions = row.directions;
        cell.m_displayFlags = row.mirrors;
        cell.m_currentSequence = row.currentSequence;
        cell.SetDirectionSequence(row.direction);
        EXPECT_EQ(cell.m_cell->m_nCurrentSequence, row.shown) << row.directions << " " << row.direction;
        EXPECT_EQ(cell.m_nDirection, row.direction);
    }
}

TEST_F(EffectCell, ItsDurationRunsFromItsStart) {
    std::unique_ptr<CVEFVidCell> made = Looping();
    made->m_duration = 45;
    CVEFVidCell* cell = CVEFVidCell::Activate(std::move(made), m_area, {100, 100}, 0, CGameObject::LIST_FRONT, 100);
    ASSERT_NE(cell, nullptr);
    cell->FrameAdvance(145);
    EXPECT_FALSE(cell->m_bFinished);
    cell->FrameAdvance(146);
    EXPECT_TRUE(cell->m_bFinished);
    cell->Destroy();
}

TEST_F(EffectCell, SwitchedOffItIsFinishedAtOnce) {
    std::unique_ptr<CVEFVidCell> cell = Looping();
    Options().m_bDisableVEFVidCells = 1;
    cell->FrameAdvance(0);
    Options().m_bDisableVEFVidCells = 0;
    EXPECT_TRUE(cell->m_bFinished);
}

TEST_F(EffectCell, ReadsItsRecordAndTakesItsNameAndRenderSettings) {
    const std::unique_ptr<CVEFVidCell> ring = CVEFVidCellFile("ring").GetVEFVidCell();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->m_kind, CVEFVidCell::KIND_VVC);
    EXPECT_EQ(ring->m_vvcName, CResRef("RING"));
    EXPECT_EQ(ring->m_offsetX, 5);
    EXPECT_EQ(ring->m_frameRate, 30);
    ASSERT_NE(ring->m_cell, nullptr);
    EXPECT_EQ(ring->m_cell->GetNumberSequences(), 3);
    EXPECT_EQ(CVEFVidCellFile("nothing").GetVEFVidCell(), nullptr);
}

// A start sound that the cell leaves to itself lets its wave go once it plays; one that a duration sound follows is
// the cell's to stop, and keeps it.
// Opened before the game, so that its mixer plays into it.
struct Speakers {
    LoopbackDevice m_speakers;
};

class EffectCellHeard : private Speakers, public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_game.App().GetSoundMixer()->SetActiveArea(m_area->GetSoundAreaId());
        m_game.App().GetSoundMixer()->SetListenPosition(100, 100, 0);
    }
};

TEST_F(EffectCellHeard, LetsTheWaveOfASoundLeftToItselfGo) {
    dimmServiceFromMemory("CHIME", RES_WAV, WriteWav(Tone(440, 200)));
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "left to itself" : "followed by a duration sound");
        std::unique_ptr<CVEFVidCell> made = Looping();
        made->m_startSound = CResRef("CHIME");
        if (!alone) made->m_durationSound = CResRef("HUM");
        CVEFVidCell* cell = CVEFVidCell::Activate(std::move(made), m_area, {100, 100}, 0, CGameObject::LIST_FRONT, 0);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->m_sound.GetRes(), dimmGet<CResWave>("CHIME"));
        EXPECT_TRUE(cell->m_sound.IsSoundPlaying());
        EXPECT_EQ(cell->m_sound.GetRes()->IsParsed(), !alone);
        cell->Destroy();
    }
}

// A record of no directions has one sequence a part, as the cell of one direction has.
TEST_F(EffectCell, WithNoDirectionsStartsInItsFirstSequence) {
    for (const int32_t directions : {0, 1}) {
        CVEFVidCellBase record = GlowCell();
        record.m_directions = directions;
        record.m_firstSequence = 3;
        CVEFVidCell cell;
        cell.CopyFromBase(record);
        EXPECT_EQ(cell.m_cell->m_nCurrentSequence, 2) << directions;
        EXPECT_EQ(cell.m_currentSequence, 3) << directions;
    }
}

TEST(VVCHash, GivesTheFixedSettingsByNameInAnyCase) {
    CVVCHash table;
    const std::pair<const char*, int32_t> cases[] = {{"SPFIRESB", 14}, {"spfiresb", 14}, {"SPARM2", 5},
                                                     {"spconfus", 5},  {"NOSUCH", 0},    {"", 0}};
    for (const auto& [name, priority] : cases) EXPECT_EQ(table.GetPriority(name), priority) << name;
    ASSERT_NE(table.FindKey("spglbbld"), nullptr);
    EXPECT_EQ(table.FindKey("spglbbld")->m_renderMask, 16u);
    EXPECT_FALSE(table.AddKey({}));
}

TEST(VVCHash, GrowsWhenFullAndKeepsEveryEntry) {
    CVVCHash table;
    for (int i = 0; i < CVVCHash::DEFAULT_SIZE - 19 + 1; ++i) {
        ASSERT_TRUE(table.AddKey({CResRef(("FILL" + std::to_string(i)).c_str()), i + 1, 0, 0}));
    }
    EXPECT_EQ(table.GetSize(), 2 * CVVCHash::DEFAULT_SIZE);
    for (int i = 0; i < CVVCHash::DEFAULT_SIZE - 19 + 1; ++i) {
        EXPECT_EQ(table.GetPriority(("FILL" + std::to_string(i)).c_str()), i + 1);
    }
    EXPECT_EQ(table.GetPriority("SPFIRESR"), 15);
    table.ClearAll();
    EXPECT_EQ(table.GetPriority("FILL3"), 0);
    EXPECT_EQ(table.GetPriority("SPFIRESR"), 15);
}

}  // namespace
