#include <gtest/gtest.h>

#include "support/game/still_animation.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "support/loopback.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/floating_text.h"
#include "world/rules/game_options.h"
#include "writers/sound_writers.h"
#include "writers/talk_table_writer.h"

namespace {

using Names = std::vector<CString>;

// Slots 0 to 2 are common selection lines, 3 and 4 rare ones, 5 a command line and 6 a dying line.
constexpr uint32_t FIRST_STRREF = 1;
const char* const LINES[] = {"COMMON0", "COMMON1", "COMMON2", "RARE0", "RARE1", "ORDER", "AARGH"};

// A figure 80 pixels tall, standing on its foot point.
struct TallFigure : StillAnimation {
    void CalculateFxRect(CRect& rect, CPoint& reference, int) override {
        rect = {0, 0, 40, 80};
        reference = {20, 80};
    }
};

class Voice : public testing::Test {
protected:
    Voice() {
        std::vector<TalkEntry> entries = {{"-"}};
        for (const char* line : LINES) {
            entries.push_back({CString("Say ") + line, line});
            m_game.AddResource(CString(line) + ".wav", WriteWav(Tone(440, 100)));
        }
        m_game.AddFile("lang/en_US/dialog.tlk", WriteTalkTable(entries));
        // A row for each group, in order.
        const std::map<int, const char*> groups = {{13, "6 1"}, {21, "0 3"}, {22, "5 1"}, {23, "3 2"}};
        CString speech = "FIRST COUNT\n";
        for (int group = 0; group <= 23; ++group)
            speech += FormatString("%d %s\n", group, groups.contains(group) ? groups.at(group) : "0 0");
        AddRuleTable(m_game, CRuleTables::SPEECH, speech.View());
        m_game.Start();
        m_area = &MakeTestArea("FIELD");
    }

    CGameSprite& Place() {
        auto& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        creature.m_liveTypeAI.m_nEA = CAIObjectType::EA_PC;
        for (uint32_t slot = 0; slot < std::size(LINES); ++slot)
            creature.m_baseStats.m_soundSet[slot] = FIRST_STRREF + slot;
        // As a creature's loading does: the common selection lines are played from here.
        creature.FetchCommonStrings();
        creature.CGameObject::AddToArea(m_area, {100, 100}, 0, CGameObject::LIST_FRONT);
        return creature;
    }

    // The line that each call leaves the voice with.
    static Names Said(CGameSprite& creature, uint8_t group, int times) {
        Names said;
        while (times-- > 0) {
            creature.m_voice.m_voiceSound.Stop();
            creature.m_voice.m_voiceSound.SetResRef("");
            creature.PlaySound(group, false, true, false);
            said.push_back(creature.m_voice.m_voiceSound.GetResRef().GetResRefStr());
        }
        return said;
    }

    LoopbackDevice m_speakers;
    TestGame m_game;
    CGameArea* m_area = nullptr;
};

}  // namespace

TEST_F(Voice, SilenceAndDeathStopSpeechButACutSceneLetsEveryoneSpeak) {
    CGameSprite& creature = Place();
    uint32_t result = 0;
    const auto speaks = [&](bool dying) { return creature.CanSpeak(dying, result); };
    EXPECT_TRUE(speaks(false));
    EXPECT_EQ(result, 0xFFFFFFFFu);

    creature.m_derivedStats.m_generalState = STATE_DEAD;
    EXPECT_FALSE(speaks(false));
    EXPECT_TRUE(speaks(true));
    creature.m_derivedStats.m_generalState = STATE_DEAD | STATE_SILENCED;
    EXPECT_FALSE(speaks(true));
    Game().m_scene.cutScene = true;
    EXPECT_TRUE(speaks(false));
    Game().m_scene.cutScene = false;

    creature.m_derivedStats.m_generalState = 0;
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_HELD, 1);
    EXPECT_FALSE(speaks(false));
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_HELD, 0);
    creature.m_talk.m_bAllowDialogInterrupt = false;
    EXPECT_FALSE(speaks(false));
    creature.m_talk.m_bAllowDialogInterrupt = true;
    ASSERT_TRUE(speaks(false));

    // Away by the hour it says nothing; hidden from sight it still speaks.
    creature.m_presence.m_bActive = false;
    EXPECT_FALSE(speaks(false));
    creature.m_presence.m_bActive = true;
    creature.m_presence.m_bRenderable = false;
    EXPECT_TRUE(speaks(false));
}

TEST_F(Voice, APartyMemberSpeaksOnTheChannelOfItsPortrait) {
    CGameSprite& stranger = Place();
    CGameSprite& member = Place();
    Game().m_party.members = {Place().GetId(), member.GetId()};
    EXPECT_EQ(stranger.GetChannel(), 14);
    EXPECT_EQ(member.GetChannel(), 9);
}

TEST_F(Voice, NineCommonSelectionLinesComeBeforeTheRareOnesInOrder) {
    Options().m_nSelectionSoundsFrequency = 3;
    CGameSprite& creature = Place();
    EXPECT_EQ(Said(creature, CGameSprite::SOUND_SELECT, 13),
              (Names{"COMMON0", "COMMON1", "COMMON2", "COMMON0", "COMMON1", "COMMON2", "COMMON0", "COMMON1", "COMMON2",
                     "RARE0", "RARE1", "COMMON0", "COMMON1"}));
    Options().m_nSelectionSoundsFrequency = 1;
    EXPECT_EQ(Said(creature, CGameSprite::SOUND_SELECT, 1), (Names{""}));
}

TEST_F(Voice, OnlyTheFirstCommandAfterASelectionIsAnswered) {
    Options().m_nCommandSoundsFrequency = 2;
    CGameSprite& creature = Place();
    creature.m_voice.m_bCommandSoundDue = true;
    EXPECT_EQ(Said(creature, CGameSprite::SOUND_SELECT_ACTION, 2), (Names{"ORDER", ""}));
    creature.m_voice.m_bCommandSoundDue = true;
    EXPECT_EQ(Said(creature, CGameSprite::SOUND_SELECT_ACTION, 1), (Names{"ORDER"}));
    EXPECT_GT(creature.m_voice.m_nTalkCountdown, 0);
}

TEST_F(Voice, TheDeadSayOnlyTheirDyingLine) {
    CGameSprite& creature = Place();
    creature.m_derivedStats.m_generalState = STATE_DEAD;
    EXPECT_EQ(Said(creature, CGameSprite::SOUND_SELECT_ACTION, 1), (Names{""}));
    EXPECT_EQ(Said(creature, CGameSprite::SOUND_DYING, 1), (Names{"AARGH"}));
}

TEST_F(Voice, AnOverheadLineUpdatesTheTextAlreadyOverTheCreature) {
    CGameSprite& creature = Place();
    creature.m_animation.Set(std::make_unique<TallFigure>());
    creature.VerbalConstant(5, true);
    CGameText* text = CGameText::Find(creature.m_voice.m_nOverheadTextId);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Say ORDER");
    EXPECT_EQ(text->m_nHeight, 80);  // over the figure's head
    creature.VerbalConstant(3, true);
    EXPECT_EQ(CGameText::Find(creature.m_voice.m_nOverheadTextId), text);
    EXPECT_EQ(text->GetText(), "Say RARE0");
    creature.VerbalConstant(100, true);  // there is no such slot
    EXPECT_EQ(text->GetText(), "Say RARE0");
}
