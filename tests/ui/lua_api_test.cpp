#include "foundation/options.h"
#include "ui/attribute.h"
#include "ui/input_fixture.h"
#include "ui/menu_store.h"

class MenuApi : public InputTest {
protected:
    // All results of a call, made from a coroutine.
    static CString Results(std::string_view call) {
        Run("coroutine.wrap(function() note(" + CString(call) + ") end)()");
        return TakeLuaNotes();
    }
};

TEST_F(MenuApi, AnswersOnTheCallingState) {
    Open("menu { name M align right bottom size 200 100 offset -5 -6 " + CString(LIST) +
             R"x(label { name words area 1 2 30 4 text lua "'Some words'" bam FACE sequence 2 }
                 slot { name bag icon SACK clickable 1 } })x",
         "M");
    host.pointer = {7, 8};
    TQWritePrivateProfileString("Long", "Key", std::string(600, 'x'));
    const std::pair<const char*, const char*> cases[] = {
        {"Zorbelin_GetArea('words')", "1 2 30 4"},
        {"Zorbelin_GetArea('m')", "-5 -6 200 100"},
        {"Zorbelin_GetArea('nothing')", ""},
        {"Zorbelin_GetOffset()", ""},
        {"Zorbelin_GetAreaScreen('words')", "196 196 30 4"},
        {"Zorbelin_GetScreenSize()", "400 300"},
        {"Zorbelin_GetMousePosition()", "7 8"},
        {"Zorbelin_IsMenuOnStack('M'), Zorbelin_IsMenuOnStack('m')", "1 nil"},
        {"Zorbelin_GetCurrentScreenName(), Zorbelin_TextEditHasFocus()", "M 0"},
        {"type(Zorbelin_FindUIItemByName('nothing')), Zorbelin_GetMenuItemByName('nothing')", "userdata nil"},
        {"Zorbelin_GetMenuItemByName('WORDS') == nameToItem.words", "true"},
        {"Zorbelin_FindItemWithText('some WORDS') == nameToItem.words", "true"},
        {"Zorbelin_FindItemWithBam('face', 2) == nameToItem.words, Zorbelin_FindItemWithBam('face', 0)", "true nil"},
        {"Zorbelin_FindItemWithBam('sack') == nameToItem.bag, Zorbelin_FindItemWithBam('sack', 0)", "true nil"},
        {"Zorbelin_IsItemEnabled(nameToItem.bag), Zorbelin_IsItemEnabled(nameToItem.words)", "true false"},
        {"Zorbelin_GetListHeight('rows'), rowSelected", "200 10"},
        {"Zorbelin_GetContentHeight('NORMAL', 36, 'Some words', 10, 0, 0)", "20"},
        {"Zorbelin_FetchString(-1), Zorbelin_FetchString('12.9', 1)", "string 4294967295 STRING 12"},
        {"Zorbelin_GetINIValue('No', 'Such', -2.9), #Zorbelin_GetINIString('Long', 'Key', '')", "-2 511"},
        {"Zorbelin_GetFilesOfType('ignored', 'bam')[2][1]", "NORMAL"},
        {"Zorbelin_GetKeyName(27)", "Escape"},
    };
    for (const auto& [call, results] : cases) EXPECT_EQ(Results(call), results) << call;

    Run("nameToItem = 5");
    EXPECT_EQ(Eval("pcall(Zorbelin_GetArea, 'words')"), "false");
}

TEST_F(MenuApi, ScriptsNeitherReadNorChangeAGuardedOption) {
    TQWritePrivateProfileString("Multiplayer", "Lobby Relay Password", "secret");
    TQWritePrivateProfileString("OVERRIDES", "1", "home:/mods");
    Run("Zorbelin_SetINIValue('Multiplayer', 'Lobby Relay Password', 'forged') Zorbelin_RemoveINIEntry('OVERRIDES', "
        "'1')"
        "Zorbelin_SetINIValue('Program Options', 'Cucumber', '1') Zorbelin_SetINIValue('Multiplayer', 'Player Name', "
        "'Clio')");
    EXPECT_EQ(Results("Zorbelin_GetINIString('Multiplayer', 'Lobby Relay Password', 'none'),"
                      "Zorbelin_GetINIValue('OVERRIDES', '1', 5), Zorbelin_GetINIString('Multiplayer', 'Player Name')"),
              "none 5 Clio");
    EXPECT_EQ(TQGetPrivateProfileString("Multiplayer", "Lobby Relay Password"), "secret");
    EXPECT_EQ(TQGetPrivateProfileString("OVERRIDES", "1"), "home:/mods");
    EXPECT_EQ(TQGetPrivateProfileInt("Program Options", "Cucumber", 0), 0);
}

TEST_F(MenuApi, TheEngineLooksUpItemsAndGlobalsPastTheScriptsMetamethods) {
    OpenItems(CString(LIST) + R"x(label { name words area 1 2 3 4 text lua "'Some words'" var shown })x");
    Run("setmetatable(nameToItem, {__index = function() error('no such item') end})"
        "setmetatable(_G, {__index = function() error('no such global') end,"
        "                  __newindex = function() error('no new globals') end})");
    EXPECT_EQ(uiFindItem("missing"), nullptr);
    EXPECT_EQ(uiFindItem("words"), &Item("words"));
    EXPECT_EQ(uiGetVariableInt("missing"), 0);
    Draw();
}

TEST_F(MenuApi, NilKeepsAValueButAMissingArgumentStoresZero) {
    OpenItems(CString(LIST) + R"x(label { name words area 1 2 3 4 text lua "'Some words'" })x");
    Run("Zorbelin_SetArea('words', 10, nil, 36) Zorbelin_SetOffset('M', 5, 6) Zorbelin_SetOffset('M', nil)");
    EXPECT_EQ(Item("words").area, (uiArea{10, 2, 36, 0}));
    EXPECT_EQ(Results("Zorbelin_GetOffset('M')"), "5 0");
    Run("Zorbelin_ScaleToText('words')");
    EXPECT_EQ(Item("words").area.h, 20);

    Draw();
    const std::pair<const char*, int> scrolls[] = {{"Zorbelin_SetScrollTop('rows', 30)", -30},
                                                   {"Zorbelin_ScrollLists(-2)", -60},
                                                   {"Zorbelin_SetScrollTop('rows', 500)", -100},
                                                   {"Zorbelin_ScrollLists(50)", 0}};
    for (const auto& [call, offset] : scrolls) {
        Run(call);
        EXPECT_EQ(Item("rows").scrollOffset, offset) << call;
    }
}

TEST_F(MenuApi, OpensAndClosesMenusWithTheirHandlers) {
    Load(
        R"x(menu { name A onopen "note('open A')" onclose "note('close A')" label { area 0 0 9 9 actionexit "note('exit')" } }
             menu { name B state 1 onopen "note('open B')" onclose "note('close B')" label { area 50 0 9 9 } })x");
    Run("Zorbelin_PushMenu('a') Zorbelin_PushMenu('B') Zorbelin_PushMenu('B', 0, 1) Zorbelin_PushMenu('A')");
    EXPECT_EQ(Stack(), "A B A");
    TakeLuaNotes();
    Move({5, 5});
    Run("Zorbelin_PopMenu('a') Zorbelin_PopMenu() Zorbelin_TransitionMenu('nothing')");
    EXPECT_EQ(TakeLuaNotes(), "exit, close A, close B");
    EXPECT_EQ(Stack(), "A");

    Run("Zorbelin_SetBackground('A') Zorbelin_SetBackground('A') Zorbelin_SetBackground(nil)");
    EXPECT_EQ(TakeLuaNotes(), "open A, close A, open A");
    EXPECT_EQ(g_backgroundMenu, nullptr);
}

TEST_F(MenuApi, PlacesAnInstanceInARowOfAList) {
    OpenItems(CString(LIST) + "template { label { area 0 0 5 5 } name T }");
    Item("rows").area.x = 50;
    Item("rows").scrollOffset = -10;
    Item("rows").listSelectedRow = 3;
    Run("currentAnimationID = 4 Zorbelin_InstanceAnimation('T', '', 1, 2, 30, 18, 'rows', -1)");
    const uiItem* instance = Item("T").next;
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->area, (uiArea{51, 32, 30, 18}));
    Run("Zorbelin_DestroyAnimation('surplus', 'T', 4)");
    EXPECT_EQ(Item("T").next, nullptr);
}

TEST_F(MenuApi, EmulatedInputFindsItsTargetInAnOffsetMenu) {
    Open("menu { name 'WORLD_DIALOG' offset 150 120 " + CString(LIST) +
             R"x(button { name b area 100 0 20 20 on R action "note('button')" } edit { var Typed } })x",
         "WORLD_DIALOG");
    Draw();
    const std::pair<const char*, const char*> cases[] = {
        {"Zorbelin_ClickItem(nameToItem.b)", "button"},
        {"Zorbelin_PressKeyboardButton('escape', 'return')", "button"},
        {"Zorbelin_SelectListItem('ROW 2')", "row 2 cell 1"},
        {"Zorbelin_SelectListItem(' ', 'icon4')", "row 4 cell 2"},
        {"Zorbelin_SelectListItem('row 5', 'icon4')", ""},
        {"Zorbelin_SelectDialogueOption(5)", "row 5 cell 1"},
        {"Zorbelin_EnterEdit('words', 'typed') note(Typed)", "words"},
    };
    for (const auto& [call, notes] : cases) {
        Run(call);
        Pump();
        EXPECT_EQ(TakeLuaNotes(), notes) << call;
    }
}

TEST_F(MenuApi, AHandleFromBeforeAReloadDoesNothing) {
    OpenItems("button { name b area 0 0 20 20 clickable 1 }");
    Run("stale = nameToItem.b");
    OpenItems("label { area 0 0 20 20 }");
    Draw();
    Run("nameToItem.b = stale Zorbelin_ClickItem(stale) Zorbelin_ClickItem(io.stdout) Zorbelin_SetFocus('b')");
    EXPECT_EQ(Pump(), 0);
    EXPECT_EQ(Eval("Zorbelin_IsItemEnabled(stale)"), "false");
    EXPECT_EQ(selectedItem, nullptr);
}

TEST_F(MenuApi, ADialogueReplyIsClickedInTheFirstOfItsColumnsThatIsOnTheScreen) {
    Open(R"x(menu { name 'WORLD_DIALOG' offset -100 0 list {
                 column { width 20 label { area 0 0 -1 -1 text 'said' } }
                 column { width 80 label { area 0 0 -1 -1 text 'reply' } }
                 area 0 0 300 100 rowheight 20 table "{1, 2}" action "note('reply', cellNumber)" } })x",
         "WORLD_DIALOG");
    Draw();
    Run("Zorbelin_SelectDialogueOption(2)");
    Pump();
    EXPECT_EQ(TakeLuaNotes(), "reply 2");
}

TEST_F(MenuApi, ClosingTheTopMenuSoundsBeforeItsHandlerRuns) {
    Load(R"x(menu { name A label { area 0 0 9 9 } }
             menu { name B popupSound 1 onclose "Zorbelin_PlaySound('CLOSED')" label { area 0 0 9 9 } })x");
    Run("popupSoundClose = 'OUT' Zorbelin_PushMenu('B') Zorbelin_PushMenu('A') Zorbelin_PushMenu('B')");
    host.TakeNotes();
    Run("Zorbelin_PopMenu() Zorbelin_PopMenu('nothing')");
    EXPECT_EQ(Stack(), "B A");
    EXPECT_THAT(host.TakeNotes(), ElementsAre("sound OUT", "sound CLOSED"));

    uiSetMenuActive("B", 0, 0, false);
    uiResetScrollPosition(nullptr);
    EXPECT_EQ(Stack(), "B A");
    EXPECT_THAT(host.TakeNotes(), ElementsAre("sound CLOSED"));
}
