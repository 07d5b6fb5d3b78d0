#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/message_handler.h"
#include "res/tlk_table.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/game_options.h"

namespace {

class FeedbackTest : public testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        m_creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        Messages().ClearMessages();
    }

    // As a familiar, which counts as one of the party.
    void JoinParty() { Game().m_party.familiars.push_back(m_creature->GetId()); }

    // The messages that one call posts.
    size_t Posted(uint32_t id, int32_t a = 0, uint32_t d = UINT32_MAX) {
        Messages().ClearMessages();
        m_creature->FeedBack(id, a, 0, 0, d);
        return Messages().GetCount();
    }

    static CString Token(const char* name) { return g_pTavoshMivrel->GetTlkTable().m_tokens[name]; }

    TestGame m_game;
    CGameSprite* m_creature = nullptr;
};

TEST_F(FeedbackTest, TheTextLevelFiltersLinesButNotTheirSounds) {
    Options().m_nEffectTextLevel = 0;
    // The sound-set sound alone.
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_CRITICALHIT), 1u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_PICKPOCKETSUCCEEDED), 1u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_MORALEFAILURE_PANIC), 0u);
    // Some lines pass every level.
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_LEVELUP), 1u);

    Options().m_nEffectTextLevel = 0x3E;
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_CRITICALHIT), 2u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_MORALEFAILURE_PANIC), 1u);
    // Bit 1 is off at 0x3E.
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOHIT), 0u);
    Options().m_nEffectTextLevel = 0x3F;
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOHIT), 1u);
}

TEST_F(FeedbackTest, IdsWithoutALineAndPartyLinesOfStrangersDoNothing) {
    Options().m_nEffectTextLevel = 0xFF;
    for (uint32_t id : {29u, 42u, 47u, 59u, 87u, 1000u}) EXPECT_EQ(Posted(id), 0u) << id;
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_FATIGUED), 0u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_SPELLDISRUPTED), 0u);

    JoinParty();
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_FATIGUED), 1u);
}

TEST_F(FeedbackTest, LeavingTheShadowsGreysOutHidingWhateverTheLevel) {
    Options().m_nEffectTextLevel = 0;
    m_creature->FeedBack(CGameSprite::FEEDBACK_LEAVING_SHADOWS);
    EXPECT_EQ(m_creature->m_feedback.m_nHideCooldown, 0);
    JoinParty();
    m_creature->FeedBack(CGameSprite::FEEDBACK_LEAVING_SHADOWS);
    EXPECT_EQ(m_creature->m_feedback.m_nHideCooldown, CGameSprite::STEALTH_GREYOUT);
}

TEST_F(FeedbackTest, LeavingStealthIsToldOnlyWhenTheModeChanges) {
    JoinParty();
    constexpr uint8_t STEALTH = 3;
    m_creature->SetModalState(STEALTH, false);
    EXPECT_EQ(m_creature->m_feedback.m_nHideCooldown, 0) << "entering it says nothing";
    m_creature->SetModalState(STEALTH, false);
    EXPECT_EQ(m_creature->m_feedback.m_nHideCooldown, 0) << "the same mode again is no change";
    m_creature->SetModalState(0, false);
    EXPECT_EQ(m_creature->m_feedback.m_nHideCooldown, CGameSprite::STEALTH_GREYOUT);
    EXPECT_EQ(m_creature->m_nModalState, 0);
}

TEST_F(FeedbackTest, CarryingTooMuchIsToldOnceAnActionUnlessAGroupMoveAsks) {
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_SLOWED), 1u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_SLOWED), 0u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_STOPPED), 1u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_SLOWED, 1), 1u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_SLOWED, 1), 1u);

    // A new action hears it again, but not within the round of the last line.
    m_creature->SetCurrAction(CAIAction::NULL_ACTION);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_STOPPED), 0u);
    m_creature->m_feedback.stopped.countdown = 0;  // a round later
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_STOPPED), 1u);
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_STOPPED), 0u);
    m_creature->m_feedback.slowed.countdown = 0;
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_SLOWED), 1u);
}

TEST_F(FeedbackTest, AConversationKeepsWhatItHidesAndShowsItOnceAfterwards) {
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_ANSWERING;
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_LEVELUP), 1u);
    // Experience is shown during the conversation, and kept for nobody.
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_EXPERIENCE, 250), 1u);
    EXPECT_EQ(Token(CGameSprite::TOKEN_EXPERIENCEAMOUNT), "250");
    ASSERT_EQ(m_creature->m_feedbackEntries.size(), 1u);

    Messages().ClearMessages();
    m_creature->ReplayFeedback();
    EXPECT_EQ(Messages().GetCount(), 0u);

    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    m_creature->ReplayFeedback();
    EXPECT_EQ(Messages().GetCount(), 1u);
    EXPECT_TRUE(m_creature->m_feedbackEntries.empty());

    // Watching a conversation hides nothing.
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_WATCHING;
    m_creature->FeedBack(CGameSprite::FEEDBACK_LEVELUP);
    EXPECT_TRUE(m_creature->m_feedbackEntries.empty());
}

TEST_F(FeedbackTest, AConversationKeepsOnlyTheLinesItHid) {
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_ANSWERING;
    // Filtered out, it was never posted and has nothing to come back.
    Options().m_nEffectTextLevel = 0;
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_MORALEFAILURE_PANIC), 0u);
    EXPECT_TRUE(m_creature->m_feedbackEntries.empty());

    // The once-a-round rule let it through when it was made; its replay is not held back by the round it began.
    Options().m_nEffectTextLevel = 0x3E;
    EXPECT_EQ(Posted(CGameSprite::FEEDBACK_TOOHEAVY_SLOWED), 1u);
    ASSERT_EQ(m_creature->m_feedbackEntries.size(), 1u);
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    Messages().ClearMessages();
    m_creature->ReplayFeedback();
    EXPECT_EQ(Messages().GetCount(), 1u);

    // In engine mode 3 a cursed item is told straight to the screen, which a conversation does not hide.
    const int mode = g_engineMode;
    g_engineMode = ENGINE_MODE_CAMPAIGN;
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_ANSWERING;
    m_creature->FeedBack(CGameSprite::FEEDBACK_ITEMCURSED);
    g_engineMode = mode;
    EXPECT_TRUE(m_creature->m_feedbackEntries.empty());
}

TEST_F(FeedbackTest, TokensCarryTheFiguresOfTheLine) {
    m_creature->FeedBack(CGameSprite::FEEDBACK_WILDMAGE_LEVEL, 0);
    EXPECT_EQ(Token("LEVELDIF"), "0");
    m_creature->FeedBack(CGameSprite::FEEDBACK_WILDMAGE_LEVEL, -3);
    EXPECT_EQ(Token("LEVELDIF"), "3");
}

TEST_F(FeedbackTest, KindsOfLinesHaveTheirSharedTexts) {
    const std::pair<int32_t, uint32_t> cases[] = {{22, 0xF0006D}, {27, 0xF00057}, {31, 0xF0005B},  {48, UINT32_MAX},
                                                  {57, 0xF00088}, {66, 0xF000A4}, {15, UINT32_MAX}};
    for (auto [kind, text] : cases) EXPECT_EQ(Game().GetFeedback("ANYONE", kind), text) << kind;
}

}  // namespace
