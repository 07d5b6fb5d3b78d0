// The game's own lines in the sample's message log, and what the game does as the world screen comes: the
// protagonist's tokens, and a debugger's steps through the leader's figure.
#include "world_fixture.h"

#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "res/tlk_table.h"
#include "world/animation/animation_type.h"
#include "world/rules/game_options.h"
#include "world/script/group.h"

namespace {

class GameFeedback : public OnTheWorldScreen {
protected:
    GameFeedback() {
        Game().m_lifecycle.initialized = true;
        Options().m_bDisableDisplayText = 0;
        Messages().ClearMessages();
    }

    // What one line adds to the log once its message has run.
    static CString Told(uint16_t kind, int32_t value) {
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        Game().FeedBack(kind, value);
        Messages().AsynchronousUpdate();
        return LuaGetGlobal<CString>("worldMessageBoxText");
    }
};

TEST_F(GameFeedback, GoldIsToldAsAGainOrALossAndNothingIsNoNews) {
    EXPECT_EQ(Told(CZorGame::FEEDBACK_GOLD, 25), "^0xffc8ffc8The party gains 25 gold.^-");
    EXPECT_EQ(Told(CZorGame::FEEDBACK_GOLD, -40), "^0xffc8ffc8The party loses 40 gold.^-");
    EXPECT_EQ(Told(CZorGame::FEEDBACK_GOLD, 0), "");
    EXPECT_EQ(Told(CZorGame::FEEDBACK_EXPERIENCE, 300), "^0xffc8ffc8The party gains 300 experience.^-");
}

TEST_F(GameFeedback, EachKindHasItsLineAndAnUnknownKindNone) {
    const std::pair<uint16_t, const char*> cases[] = {
        {CZorGame::FEEDBACK_ITEMGAINED, "The party gains an item."},
        {CZorGame::FEEDBACK_ITEMLOST, "The party loses an item."},
        {CZorGame::FEEDBACK_INVENTORYFULL_ITEMDROPPED, "The pack is full: the item is on the ground."},
        {CZorGame::FEEDBACK_JOURNAL, "Your journal has a new entry."},
        {CZorGame::FEEDBACK_JOURNAL_PLAIN, "Your journal has a new note."},
        {CZorGame::FEEDBACK_MAPREVEALED, "A new place is marked on the map."},
    };
    for (const auto& [kind, text] : cases) EXPECT_EQ(Told(kind, 0), CString("^0xffbed7d7") + text + "^-") << kind;
    for (const uint16_t kind : {0, 5, 7, 14, 999}) EXPECT_EQ(Told(kind, 1), "") << kind;
    EXPECT_EQ(Told(CZorGame::FEEDBACK_TIMEPASSEDJOURNEY, 0), "") << "no journey at all";
}

// The engine's own strings are numbered apart from the talk table's, and an immunity's reference lies among them.
TEST_F(GameFeedback, WhatAnImmunityShowsIsItsOwnWordAndNotALostItemsLine) {
    constexpr uint32_t IMMUNE = 15728770;
    EXPECT_EQ(TalkTable().FetchText(IMMUNE), "Unaffected by the magic");
}

TEST_F(GameFeedback, AMemberWhoCanCastNoMoreSaysSoWhenEffectTextsAreShown) {
    CGameSprite& mage = *people["MAGE"];
    Options().m_nEffectTextLevel = 0x37;
    EXPECT_EQ(Told(CZorGame::FEEDBACK_WIZARD_SPELLS_DISABLED, mage.GetId()), "");
    Options().m_nEffectTextLevel = 0x3E;
    const CString told = Told(CZorGame::FEEDBACK_WIZARD_SPELLS_DISABLED, mage.GetId());
    EXPECT_NE(told.Find(mage.GetName()), -1) << told.c_str();
    EXPECT_NE(told.Find("Can no longer cast wizard spells."), -1) << told.c_str();
    EXPECT_EQ(Told(CZorGame::FEEDBACK_PRIEST_SPELLS_DISABLED, NO_OBJECT), "") << "nobody to say it";
}

TEST_F(GameFeedback, TheWorldScreenGivesTheProtagonistsNameToTheTexts) {
    EXPECT_EQ(TalkTable().m_tokens[CZorGame::TOKEN_CHARNAME], people["FIGHTER"]->GetName());
}

TEST_F(GameFeedback, LeavingTheWorldScreenDropsItsDragAndHover) {
    AreaInput& input = area->m_input;
    input.m_rDrag = {10, 10, 90, 60};
    input.m_idUnderPointer = input.m_idPressed = people["THIEF"]->GetId();
    input.m_nTooltipWait = 12;
    Game().WorldEngineDeactivated();
    EXPECT_FALSE(input.IsDragging());
    EXPECT_EQ(input.m_idUnderPointer, NO_OBJECT);
    EXPECT_EQ(input.m_idPressed, NO_OBJECT);
    EXPECT_EQ(input.m_nTooltipWait, 0);
}

TEST_F(GameFeedback, TheDebugKeysStepTheLeadersFigureBackAndOn) {
    Game().StepAnimation('7');  // without a leader, nothing
    CGameSprite& fighter = *people["FIGHTER"];
    Game().GetGroup().Add(fighter.GetId());
    int16_t sequence = 0;
    int16_t before = 0;
    ASSERT_TRUE(fighter.m_animation->GetCurrentSequenceAndFrame(sequence, before));
    int16_t after = 0;
    Game().StepAnimation('7');
    fighter.m_animation->GetCurrentSequenceAndFrame(sequence, after);
    EXPECT_NE(after, before);
    Game().StepAnimation('6');
    fighter.m_animation->GetCurrentSequenceAndFrame(sequence, after);
    EXPECT_EQ(after, before);
}

}  // namespace
