// The world screen's texts as the menus receive them: the message box, the dialogue panel, the reply choices, the chat
// box and the combat log.
#include "world_fixture.h"

#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "support/engine_mode.h"
#include "world/creature/sprite.h"
#include "world/rules/game_options.h"
#include "world/visuals/float_message.h"

namespace {

class TheMessageLog : public OnTheWorldScreen {
protected:
    TheMessageLog() {
        Game().m_lifecycle.initialized = true;
        Options().m_bDisableDisplayText = 0;
        Options().m_nStringBuffer = 3;
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0 worldNPCDialogText = '' "
               "worldPlayerDialogChoices = {} combatLog = {} "
               "function addCombatLogLine(line) combatLog[#combatLog + 1] = line end "
               "function resizeDialog() end");
    }
    ~TheMessageLog() override { Options().m_nStringBuffer = 512; }

    static CString Box() { return LuaGetGlobal<CString>("worldMessageBoxText"); }
    static int Count() { return LuaGetGlobal<int>("worldMessageBoxLength"); }
    static CString Dialog() { return LuaGetGlobal<CString>("worldNPCDialogText"); }
    static int Length(const char* table) {
        LuaRun(FormatString("tableLength = #%s", table).View());
        return LuaGetGlobal<int>("tableLength");
    }
};

TEST_F(TheMessageLog, MarksUpNameAndTextInTheirColours) {
    world().DisplayText("Ann", "Hello", 0x0000FF, 0x00FF00, -1, 0, 0, false, 0, -1, false, 52);
    EXPECT_EQ(Box(), "^0xff0000ffAnn^-: ^0xff00ff00Hello^-");
    world().DisplayText("", "Alone", 0xFFFFFF, 0x123456, -1, 0, 0, false, 0, -1, false, 52);
    EXPECT_EQ(Box(), "^0xff0000ffAnn^-: ^0xff00ff00Hello^-\n^0xff123456Alone^-");
    EXPECT_EQ(Count(), 2);
}

// The colour is always opaque and eight digits long; a text stops at a nul, and a long one is kept whole.
TEST(TextColorMarkup, WrapsTheTextInItsOpaqueColour) {
    const std::string longText(300, 'a');
    const struct {
        uint32_t color;
        CString text;
        std::string expected;
    } cases[] = {
        {0x00ABCDEF, "x", "^0xffabcdefx^-"},
        {0x12000000, "", "^0xff000000^-"},
        {0xFFFFFFFF, CString(std::string("cut\0off", 7)), "^0xffffffffcut^-"},
        {0x000001, longText, "^0xff000001" + longText + "^-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CScreenWorld::ApplyTextColor(c.color, c.text).View(), c.expected) << std::hex << c.color;
}

TEST_F(TheMessageLog, NothingIsShownWhileDisplayTextIsDisabled) {
    Options().m_bDisableDisplayText = 1;
    world().m_panels.m_bDialogShown = true;
    world().DisplayText("Ann", "Hello", -1);
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Dialog(), "");
    EXPECT_EQ(Count(), 0);
    world().m_panels.m_bDialogShown = false;
}

TEST_F(TheMessageLog, AFullBoxLosesItsOldestEntriesWhateverTheirColourOrCount) {
    // Plain lines, as the chat brings them, and a count that the menus have left above the limit.
    LuaRun("worldMessageBoxText = 'one\\ntwo\\nthree\\nfour' worldMessageBoxLength = 4");
    AppendToMessageBox("worldMessageBoxText", "worldMessageBoxLength", "five");
    EXPECT_EQ(Box(), "three\nfour\nfive");
    EXPECT_EQ(Count(), 3);
    AppendToMessageBox("worldMessageBoxText", "worldMessageBoxLength", "six");
    EXPECT_EQ(Box(), "four\nfive\nsix");
    EXPECT_EQ(Count(), 3);

    // A coloured entry may run over several lines, and goes whole.
    LuaRun("worldMessageBoxText = '^0xffAAA^-\\nsecond row\\n^0xffBBB^-\\n^0xffCCC^-' worldMessageBoxLength = 3");
    for (const char* line : {"^0xffDDD^-\nmore", "^0xffEEE^-\nmore"})
        AppendToMessageBox("worldMessageBoxText", "worldMessageBoxLength", line);
    EXPECT_EQ(Box(), "^0xffCCC^-\n^0xffDDD^-\nmore\n^0xffEEE^-\nmore");
    EXPECT_EQ(Count(), 3);

    // "String Buffer" out of its range stands for 512.
    for (int32_t limit : {0, 40000}) {
        Options().m_nStringBuffer = limit;
        LuaRun("worldMessageBoxText = 'a\\nb' worldMessageBoxLength = 2");
        AppendToMessageBox("worldMessageBoxText", "worldMessageBoxLength", "c");
        EXPECT_EQ(Count(), 3) << limit;
    }
}

TEST_F(TheMessageLog, ABatchHandsTheBoxToLuaOnceAsLineByLineWouldLeaveIt) {
    LuaRun("worldMessageBoxText = '^0xffAAA^-\\nsecond row\\nplain' worldMessageBoxLength = 3");
    {
        const MessageBoxBatch tick;
        {
            const MessageBoxBatch nested;
            AppendToMessageBox("worldMessageBoxText", "worldMessageBoxLength", "one");
        }
        for (const char* line : {"two", "^0xffTHREE^-\nmore", "four"})
            AppendToMessageBox("worldMessageBoxText", "worldMessageBoxLength", line);
        // The chat's own box is not gathered.
        AppendToMessageBox("mpChatText", "mpChatLength", "chat");
        EXPECT_EQ(LuaGetGlobal<CString>("mpChatText"), "chat");
        EXPECT_EQ(Box(), "^0xffAAA^-\nsecond row\nplain");
        EXPECT_EQ(Count(), 3);
    }
    EXPECT_EQ(Box(), "two\n^0xffTHREE^-\nmore\nfour");
    EXPECT_EQ(Count(), 3);

    // A box emptied as the game ends loses what the batch held for it.
    {
        const MessageBoxBatch tick;
        AppendToMessageBox("worldMessageBoxText", "worldMessageBoxLength", "gone");
        ClearMessageBox();
    }
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Count(), 0);
}

TEST_F(TheMessageLog, DialogueLinesReplaceThenAppendWithABlankLineOnceOnly) {
    world().m_panels.m_bDialogShown = true;
    world().DisplayText("", "first", 0xFFFFFF, 0xFFFFFF, -1, 0, 0, false, 0, -1, false, 52);
    world().DisplayText("", "second", 0xFFFFFF, 0xFFFFFF, -1, 0, 0, true, 0, -1, false, 52);
    world().DisplayText("", "third", 0xFFFFFF, 0xFFFFFF, -1, 0, 0, true, 0, -1, false, 52);
    EXPECT_EQ(Dialog(), "^0xfffffffffirst^-\n\n^0xffffffffsecond^-\n^0xffffffffthird^-");
    world().m_panels.m_bDialogShown = false;
}

TEST_F(TheMessageLog, RepliesBecomeChoicesAndEmptyOnesAreDropped) {
    world().DisplayText("", "", 0xFFFFFF, 0xFFFFFF, 3, 0, 0, false, 0, -1, false, 52);
    EXPECT_EQ(Length("worldPlayerDialogChoices"), 0);
    world().DisplayText("", "Yes", 0xFFFFFF, 0xFFFFFF, 3, 0, 0, false, 0, -1, false, 52);
    LuaRun("choiceMarker = worldPlayerDialogChoices[1].marker choiceText = worldPlayerDialogChoices[1].text "
           "choiceCount = #worldPlayerDialogChoices");
    EXPECT_EQ(LuaGetGlobal<int>("choiceCount"), 1);
    EXPECT_EQ(LuaGetGlobal<int>("choiceMarker"), 3);
    EXPECT_EQ(LuaGetGlobal<CString>("choiceText"), "^0xffffffffYes^-");
    EXPECT_EQ(Box(), "");  // a choice is no line of the box
}

TEST_F(TheMessageLog, CombatLogLinesArriveAsTheyAreAndRunNothing) {
    const char* lines[] = {"Ann's blow", "back\\slash') os.exit() --", "two\nrows"};
    for (const char* line : lines) world().AddMessageToCombatLog(line);
    LuaRun("logCount = #combatLog first = combatLog[1] second = combatLog[2] third = combatLog[3]");
    EXPECT_EQ(LuaGetGlobal<int>("logCount"), 3);
    EXPECT_EQ(LuaGetGlobal<CString>("first"), lines[0]);
    EXPECT_EQ(LuaGetGlobal<CString>("second"), lines[1]);
    EXPECT_EQ(LuaGetGlobal<CString>("third"), lines[2]);
}

TEST_F(TheMessageLog, ChatLinesGoToBothBoxesAndClearingEmptiesTheChat) {
    LuaRun("mpChatText = '' mpChatLength = 0 preview = nil viewed = 0 "
           "function updateMPChatPreview(line) preview = line end function updateChatViewed() viewed = viewed + 1 end");
    world().DisplayChatMessage("Bob: hi");
    EXPECT_EQ(Box(), "Bob: hi");
    EXPECT_EQ(LuaGetGlobal<CString>("mpChatText"), "Bob: hi");
    EXPECT_EQ(LuaGetGlobal<CString>("preview"), "Bob: hi");
    EXPECT_EQ(LuaGetGlobal<int>("viewed"), 1);
    EXPECT_EQ(LuaGetGlobal<int>("mpChatboxScrollToBottom"), 1);

    LuaRun("mpChatTable = {1, 2}");
    world().ClearChatMessages();
    EXPECT_EQ(LuaGetGlobal<CString>("mpChatText"), "");
    EXPECT_EQ(LuaGetGlobal<int>("mpChatLength"), 0);
    EXPECT_EQ(Length("mpChatTable"), 0);
}

TEST_F(TheMessageLog, InTheCampaignTextsFloatAndGoToTheCombatLogInstead) {
    ScopedEngineMode campaign(3);
    const size_t floaters = area->GetFloaters().size();
    world().DisplayText("Ann", "Hi", 0xFFFFFF, 0x00FF00, -1, 0, 0, false, 0, -1, true, 52);
    const CZorbelin& shown = view();
    const CPoint top{(shown.m_rectView.right - shown.m_rectView.left) / 2 + shown.m_ptViewPos.x - 1,
                     (shown.m_rectView.bottom - shown.m_rectView.top) / 2 + shown.m_ptViewPos.y};
    ASSERT_EQ(area->GetFloaters().size(), floaters + 1);
    const CFloatMessage& atTop = *area->GetFloaters().back();
    EXPECT_EQ(atTop.GetText(), "Hi");
    EXPECT_EQ(atTop.GetBasePt(), top);
    EXPECT_EQ(atTop.GetOwnerID(), -1);
    EXPECT_EQ(atTop.GetFXFlags(), 23u);
    EXPECT_EQ(atTop.GetFloatType(), FloatType::Normal);

    const int32_t fighter = people["FIGHTER"]->GetId();
    world().DisplayText("", "Ouch", 0xFFFFFF, 0x00FF00, -1, 0, 0, false, 0, fighter, false, 30);
    const CFloatMessage& over = *area->GetFloaters().back();
    EXPECT_EQ(over.GetOwnerID(), fighter);
    EXPECT_EQ(over.GetFXFlags(), 7u);
    EXPECT_EQ(over.GetFloatType(), FloatType::Plain);

    // No time to float: the log alone. And a line with nowhere to float goes nowhere.
    world().DisplayText("", "Quiet", 0xFFFFFF, 0x00FF00, -1, 0, 0, false, 0, fighter, false, 0);
    world().DisplayText("", "Lost", 0xFFFFFF, 0x00FF00, -1, 0, 0, false, 0, -1, false, 52);
    EXPECT_EQ(area->GetFloaters().size(), floaters + 2);
    LuaRun("logCount = #combatLog first = combatLog[1] second = combatLog[2] third = combatLog[3]");
    EXPECT_EQ(LuaGetGlobal<int>("logCount"), 3);
    EXPECT_EQ(LuaGetGlobal<CString>("first"), "Ann: Hi");
    EXPECT_EQ(LuaGetGlobal<CString>("second"), "Ouch");
    EXPECT_EQ(LuaGetGlobal<CString>("third"), "Quiet");
    EXPECT_EQ(Box(), "") << "no message box in the campaign";
}

// A line of a creature's voice, whether a script names its slot or a banter picks it, is seen in the campaign only
// because it floats over the speaker, and the combat log has it under his name.
TEST_F(TheMessageLog, InTheCampaignASpokenLineFloatsOverItsSpeaker) {
    ScopedEngineMode campaign(3);
    CGameSprite& fighter = *people["FIGHTER"];
    constexpr uint32_t SPOKEN = 0xF0FFF1;  // a reference that no table of the sample holds
    constexpr int SLOT = 40;
    TalkTable().m_override.Add(SPOKEN, {"Well struck"});
    fighter.m_baseStats.m_soundSet[SLOT] = SPOKEN;
    const size_t floaters = area->GetFloaters().size();
    fighter.VerbalConstant(SLOT, false);
    TalkTable().m_override.Remove(SPOKEN);
    ASSERT_EQ(area->GetFloaters().size(), floaters + 1);
    EXPECT_EQ(area->GetFloaters().back()->GetText(), "Well struck");
    EXPECT_EQ(area->GetFloaters().back()->GetOwnerID(), fighter.GetId());
    LuaRun("logCount = #combatLog first = combatLog[1]");
    EXPECT_EQ(LuaGetGlobal<int>("logCount"), 1);
    EXPECT_EQ(LuaGetGlobal<CString>("first"), fighter.GetName() + ": Well struck");
}

TEST_F(TheMessageLog, ALocationFloatsAtItsPointAndIsLogged) {
    const size_t floaters = area->GetFloaters().size();
    world().GenerateLocationMessage(100, 200);
    ASSERT_EQ(area->GetFloaters().size(), floaters + 1);
    const CFloatMessage& location = *area->GetFloaters().back();
    EXPECT_EQ(location.GetText(), "HAMLET: x=100, y=200");
    EXPECT_EQ(location.GetBasePt(), (CPoint{100, 200}));
    EXPECT_EQ(location.GetOwnerID(), -1);
    EXPECT_EQ(location.GetFXFlags(), 8u);
    EXPECT_EQ(location.GetFloatType(), FloatType::Normal);
    LuaRun("logCount = #combatLog first = combatLog[1]");
    EXPECT_EQ(LuaGetGlobal<int>("logCount"), 1);
    EXPECT_EQ(LuaGetGlobal<CString>("first"), "HAMLET: x=100, y=200");
}

}  // namespace
