// The world screen's keys and its small services over the sample's village: bindings, the key scroll, portrait keys,
// the pause key, the rest button and the experience that the console sets.
#include "world_fixture.h"

#include <SDL.h>

#include <iterator>
#include <vector>

#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "net/transport/network.h"
#include "res/dimm.h"
#include "screens/world/keys.h"
#include "support/game/session.h"
#include "ui/input.h"
#include "video/vid_mode.h"
#include "world/creature/spells/wild_surge.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

class WorldKeys : public OnTheWorldScreen {
protected:
    WorldKeys() {
        Game().m_keyMap = {};
        Game().m_lifecycle.initialized = true;
        Settle();
    }

    void Press(std::initializer_list<int32_t> keys) { Send(keys, true); }
    void Release(std::initializer_list<int32_t> keys) { Send(keys, false); }
    int32_t ScrollState() const { return area->m_input.m_nKeyScrollState; }
    std::vector<int32_t> Selected() const { return Game().GetGroup().GetGroupList(); }
    int32_t Id(const char* name) { return people[name]->GetId(); }

private:
    void Send(std::initializer_list<int32_t> keys, bool down) {
        int count = 0;
        for (int32_t key : keys) world().m_pVirtualKeysFlags[count++] = key;
        down ? world().OnKeyDown(count) : world().OnKeyUp(count);
    }
};

TEST_F(WorldKeys, ArrowsCombineIntoDiagonalsAndReleaseOneDirectionAtATime) {
    Press({SDLK_UP});
    Press({SDLK_RIGHT});
    EXPECT_EQ(ScrollState(), 2);  // up-right
    Release({SDLK_UP});
    EXPECT_EQ(ScrollState(), 3);  // right
    Release({SDLK_RIGHT});
    EXPECT_EQ(ScrollState(), 0);

    Press({SDLK_KP_9});
    EXPECT_EQ(ScrollState(), 2);
    Press({SDLK_LEFT});  // not at right angles to up-right: no change
    EXPECT_EQ(ScrollState(), 2);
    area->SetKeyScrollState(3);
    Release({SDLK_KP_9});  // clears only its own diagonal
    EXPECT_EQ(ScrollState(), 3);
}

TEST_F(WorldKeys, APressAndAReleaseFollowTheTablesFromEveryState) {
    // state, key, after a press, after a release
    const std::tuple<int32_t, ScrollKey, int32_t, int32_t> cases[] = {
        {0, ScrollKey::Up, 1, 0},    {3, ScrollKey::Up, 2, 3},    {7, ScrollKey::Up, 8, 7},
        {1, ScrollKey::Up, 1, 0},    {8, ScrollKey::Up, 8, 7},    {0, ScrollKey::Right, 3, 0},
        {5, ScrollKey::Right, 4, 5}, {4, ScrollKey::Right, 4, 5}, {7, ScrollKey::Down, 6, 7},
        {6, ScrollKey::Down, 6, 7},  {1, ScrollKey::Left, 8, 1},  {6, ScrollKey::Left, 6, 5},
    };
    for (auto [state, key, pressed, released] : cases) {
        EXPECT_EQ(ScrollOnPress(state, key), pressed) << state;
        EXPECT_EQ(ScrollOnRelease(state, key), released) << state;
    }
}

TEST_F(WorldKeys, TheBindingWhoseControlFlagMatchesIsTaken) {
    KeyMap& map = Game().m_keyMap;
    map.keys[KEY_COMBAT_LOG] = 'q';
    map.keys[KEY_TURN_UNDEAD] = 'q';
    map.needsCtrl[KEY_TURN_UNDEAD] = true;
    map.keys[KEY_QUICK_LOOT] = 'w';
    map.needsCtrl[KEY_QUICK_LOOT] = true;

    EXPECT_EQ(world().FindKeyBinding('q', false), KEY_COMBAT_LOG);
    EXPECT_EQ(world().FindKeyBinding('w', false), -1);  // falls to the fixed keys
    EXPECT_EQ(world().FindKeyBinding('q', true), KEY_TURN_UNDEAD);
    EXPECT_EQ(world().FindKeyBinding('w', true), KEY_QUICK_LOOT);
}

// A command that runs when its key comes up is the one that was pressed, whether the player lets Control go before
// the key or after it, or holds it down only once the key is down.
TEST_F(WorldKeys, AKeyComesUpAsTheCommandItWentDownAs) {
    KeyMap& map = Game().m_keyMap;
    map.keys[KEY_PARTY_AI] = 'a';
    map.needsCtrl[KEY_PARTY_AI] = true;
    const struct {
        bool ctrlAtPress;
        bool ctrlAtRelease;
        bool toggles;
    } cases[] = {{true, false, true}, {true, true, true}, {false, true, false}, {false, false, false}};
    for (const auto& row : cases) {
        const bool before = Game().m_party.partyAI;
        world().SetSystemKeyCtrl(row.ctrlAtPress);
        Press({'a'});
        world().SetSystemKeyCtrl(row.ctrlAtRelease);
        Release({'a'});
        EXPECT_EQ(Game().m_party.partyAI != before, row.toggles) << row.ctrlAtPress << row.ctrlAtRelease;
    }
    world().SetSystemKeyCtrl(false);
}

TEST_F(WorldKeys, PairKeysSelectThePortraitsThatExist) {
    world().RunKeyCommand(KEY_PORTRAIT_PAIR_FIRST, true);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{Id("FIGHTER"), Id("MAGE")}));
    world().RunKeyCommand(KEY_PORTRAIT_PAIR_FIRST + 1, true);
    EXPECT_EQ(Selected(), std::vector<int32_t>{Id("THIEF")});
    // A party of three has no third pair.
    world().RunKeyCommand(KEY_PORTRAIT_PAIR_LAST, true);
    EXPECT_EQ(Selected(), std::vector<int32_t>{Id("THIEF")});
    // Without a fourth member the back three do nothing.
    world().RunKeyCommand(KEY_BACK_THREE, true);
    EXPECT_EQ(Selected(), std::vector<int32_t>{Id("THIEF")});
}

TEST_F(WorldKeys, ThePauseKeyOnlyEverPauses) {
    world().RunKeyCommand(KEY_PAUSE, true);
    ASSERT_TRUE(world().CheckIfPaused());
    world().RunKeyCommand(KEY_PAUSE, true);
    EXPECT_TRUE(world().CheckIfPaused());
}

TEST_F(WorldKeys, EscapeEndsNoCutSceneThatCannotBeBroken) {
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    Game().m_scene.cutSceneBreakable = false;
    area->SetKeyScrollState(5);
    area->GetView().SetZoomEnabled(false);
    Press({SDLK_ESCAPE, SDLK_ESCAPE});
    EXPECT_EQ(ScrollState(), 0);
    EXPECT_FALSE(area->GetView().m_bZoomEnabled);
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
}

TEST_F(WorldKeys, TheSurgeKeyCountsInTwosAndWrapsPastTheLast) {
    LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
    world().m_input.m_bCheatKeys = true;
    world().SetSystemKeyCtrl(true);
    Options().m_bWildSurgeKeys = false;
    Press({'h'});
    EXPECT_EQ(CWildSurge::m_curSurgeNum, 0) << "only with the option";

    Options().m_bWildSurgeKeys = true;
    Press({'h'});
    EXPECT_EQ(CWildSurge::m_curSurgeNum, 2);
    EXPECT_EQ(LuaGetGlobal<CString>("worldMessageBoxText"), "^0xffffffffSurge Number 1^-");
    CWildSurge::m_curSurgeNum = 198;
    Press({'h'});
    EXPECT_EQ(CWildSurge::m_curSurgeNum, 200);
    Press({'h'});
    EXPECT_EQ(CWildSurge::m_curSurgeNum, 0);

    // The counter names the game's effect cells in turn, from the second, and then from the first again.
    const CStringList cells = dimmGetAllOfType(RES_VVC);
    ASSERT_GE(cells.size(), 2u);
    std::vector<CString> named(std::next(cells.begin()), cells.end());
    named.insert(named.end(), cells.begin(), std::next(cells.begin(), 2));
    for (const CString& expected : named) {
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        Press({'i'});
        EXPECT_EQ(LuaGetGlobal<CString>("worldMessageBoxText"), "^0xffffffff" + expected + "^-");
    }
    EXPECT_TRUE(world().m_banter.m_bInteractionForced);
    Options().m_bWildSurgeKeys = false;
    world().SetSystemKeyCtrl(false);
    world().m_input.m_bCheatKeys = false;
}

TEST_F(WorldKeys, EscapeBreaksABreakableCutSceneOnceHoweverOftenItComes) {
    Messages().AsynchronousUpdate();
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    Game().m_scene.cutSceneBreakable = true;
    area->GetView().SetZoomEnabled(false);
    Press({SDLK_ESCAPE, 'a', SDLK_ESCAPE});
    EXPECT_EQ(Messages().GetCount(), 3u) << "the trigger, the pick of the next action and the end of the scene";
    EXPECT_TRUE(area->GetView().m_bZoomEnabled);
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(Game().m_gameSave.InCutScene());
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
}

TEST_F(WorldKeys, WithTheDebugKeysOnControlAndAKeyNeverRunItsBinding) {
    Game().m_keyMap.keys[KEY_COMBAT_LOG] = 'p';
    Game().m_keyMap.needsCtrl[KEY_COMBAT_LOG] = true;
    LuaRun("combatLogToggle = 0");
    world().m_camera.m_nScrollLockId = Id("MAGE");
    world().m_input.m_bCheatKeys = true;
    world().SetSystemKeyCtrl(true);
    Press({'p'});
    EXPECT_EQ(world().m_camera.m_nScrollLockId, NO_OBJECT) << "the debug key: nothing under the pointer to follow";
    EXPECT_EQ(LuaGetGlobal<int>("combatLogToggle"), 0);

    world().m_input.m_bCheatKeys = false;
    Press({'p'});
    EXPECT_EQ(LuaGetGlobal<int>("combatLogToggle"), 1);
    world().SetSystemKeyCtrl(false);
}

TEST_F(WorldKeys, AQuickLoadInASessionLoadsNothingButTheClockStillSteps) {
    Game().m_keyMap.keys[KEY_QUICK_LOAD] = 'l';
    PretendSession(0);
    const CString saveName = Game().m_lifecycle.saveName;
    const uint32_t time = GameTime();
    Release({'l'});
    EXPECT_EQ(GameTime(), time + 1);
    EXPECT_EQ(Game().m_lifecycle.saveName, saveName);
    Network().m_bSessionOpen = false;
}

// The lobby's key leads there only while a session is open, and back to the world from there.
TEST_F(WorldKeys, TheLobbysKeyOpensItOnlyInASession) {
    Game().m_keyMap.keys[KEY_MULTIPLAYER] = 'n';
    Press({'n'});
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World)) << "alone";

    PretendSession(0);
    Press({'n'});
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::MultiPlayer));
    game.App().GetActiveEngine()->SelectEngine(&world());
    Network().m_bSessionOpen = false;
}

TEST_F(WorldKeys, SpaceInAConversationClicksOnlyWhenTheOptionAllowsIt) {
    LuaRun("clicks = 0 function getDialogButtonClickable() return true end "
           "function getResponsePickable() return false end function onDialogButtonClick() clicks = clicks + 1 end");
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_ANSWERING;
    for (bool allowed : {false, true}) {
        Options().m_bAllowSpacebarInDialog = allowed;
        Press({SDLK_SPACE});
        EXPECT_EQ(LuaGetGlobal<int>("clicks"), allowed ? 1 : 0) << allowed;
        EXPECT_FALSE(world().CheckIfPaused()) << "never the pause key";
    }
    Options().m_bAllowSpacebarInDialog = false;
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
}

TEST_F(WorldKeys, TheRestCheckGivesItsReason) {
    uint32_t reason = 0;
    EXPECT_TRUE(Game().CanRestParty(reason, 0));
    EXPECT_EQ(reason, CZorGame::STRREF_REST_ASK);

    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_WATCHING;
    EXPECT_FALSE(Game().CanRestParty(reason, 0));
    EXPECT_EQ(reason, 0xF00000u + 891);
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;

    CGameSprite& mage = *people["MAGE"];
    const CPoint home = mage.GetPos();
    mage.m_pos = people["FIGHTER"]->GetPos() + CPoint{1000, 0};
    EXPECT_FALSE(Game().CanRestParty(reason, 0));
    EXPECT_EQ(reason, 0xF00000u + 892);
    mage.m_pos = home;
}

TEST_F(WorldKeys, ARefusedRestIsToldInRedAndChangesNothing) {
    LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_WATCHING;
    const uint32_t time = GameTime();
    world().OnRestButtonClick();
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    EXPECT_EQ(LuaGetGlobal<CString>("worldMessageBoxText"), "^0xff0000ffYou cannot rest during a conversation.^-");
    EXPECT_FALSE(world().CheckIfPaused());
    EXPECT_EQ(GameTime(), time);
}

// The rest key: one night passes, the wounded heal a little, and every member wakes rested with its spells ready.
TEST_F(WorldKeys, TheRestKeyRestsThePartyForANight) {
    Options().m_bRestHealParty = 0;
    Game().m_keyMap.keys[KEY_REST] = 'r';
    CGameSprite& fighter = *people["FIGHTER"];
    CGameSprite& mage = *people["MAGE"];
    const int16_t wounded = fighter.m_baseStats.m_hitPoints = 3;
    fighter.m_baseStats.m_fatigue = 6;
    mage.m_spellBook.mage[0].memorized = {{"SPWI112", 0}};
    mage.GetActiveStats().m_mageSpellLevels[0].m_baseCount = 1;
    const uint32_t time = GameTime();

    Press({'r'});
    EXPECT_EQ(GameTime(), time + CRuleTables::TIME_RESTING);
    EXPECT_EQ(fighter.m_baseStats.m_hitPoints, wounded + 1);
    EXPECT_EQ(fighter.m_baseStats.m_fatigue, 0);
    EXPECT_EQ(fighter.m_status.m_nTimeOfLastRest, time) << "it lay down when the night began";
    EXPECT_EQ(mage.m_spellBook.mage[0].memorized.front().m_flags, CCreatureFileMemorizedSpell::FLAG_READY);
}

TEST_F(WorldKeys, TheConsoleSetsTheExperienceOfTheSelection) {
    Game().SelectCharacter(Id("MAGE"), false);
    const uint32_t fighter = people["FIGHTER"]->m_baseStats.m_xp;
    world().SetCurrentXP(4321);
    EXPECT_EQ(people["MAGE"]->m_baseStats.m_xp, 4321u);
    EXPECT_TRUE(people["MAGE"]->m_rebuild.m_bEffectsChanged);
    EXPECT_EQ(people["FIGHTER"]->m_baseStats.m_xp, fighter);
}

TEST_F(WorldKeys, TheConsoleNeverTakesGoldWhenItGivesMoreThanAPurseHolds) {
    Game().m_party.gold = 100;
    world().AddGold(3'000'000'000u);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.gold, 100u + INT32_MAX);
}

// The view shows the world at 1.25 world pixels to the screen pixel, so the pointer's screen point and the area's point
// of the view both lie further out in the world than on the screen.
TEST_F(WorldKeys, TheKeysFindThePointUnderThePointerAtAnyZoom) {
    view().SetZoom(1.25f, true);
    view().SetViewPosition(600, 400);
    ASSERT_EQ(view().m_ptViewPos, CPoint(600, 400));
    ASSERT_EQ(view().m_rectScreen.TopLeft(), CPoint(0, 0));
    ASSERT_EQ(view().m_rectView.Width() * 4, view().m_rectScreen.Width() * 5);
    const CPoint pointer = {CVidMode::SCREENWIDTH * 7 / 8, CVidMode::SCREENHEIGHT / 4};
    ASSERT_FALSE(uiIsPointOverMenu(pointer.x, pointer.y));
    g_pTavoshMivrel->m_ptPointer = pointer;
    world().OnMouseMove(pointer);
    area->m_input.m_idUnderPointer = NO_OBJECT;

    // Tab lights the objects up wherever the view shows the world, here beyond the screen's own width in the view.
    Press({SDLK_TAB});
    EXPECT_TRUE(world().HighlightEnabled());
    Release({SDLK_TAB});

    LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
    world().m_input.m_bCheatKeys = true;
    world().SetSystemKeyCtrl(true);
    Press({'x'});
    world().SetSystemKeyCtrl(false);
    world().m_input.m_bCheatKeys = false;
    const CPoint point = {600 + pointer.x * 5 / 4, 400 + pointer.y * 5 / 4};
    const CString line = LuaGetGlobal<CString>("worldMessageBoxText");
    EXPECT_NE(line.Find(FormatString("Mouse Position:%d,%d ", point.x, point.y)), -1) << line.c_str();
}

TEST_F(WorldKeys, EscapeClosesTheConsoleAndLeavesTheOtherPanelsOpen) {
    world().m_input.m_bConsoleToggle = true;
    world().StartCommand();
    world().m_panels.m_bPickPartyShown = true;
    Press({SDLK_ESCAPE});
    EXPECT_FALSE(world().m_panels.m_bCheatConsoleShown);
    EXPECT_FALSE(world().m_input.m_bConsoleToggle);
    EXPECT_TRUE(world().m_panels.m_bPickPartyShown);
    world().m_panels.m_bPickPartyShown = false;
}

// Escape in a special mode puts the order's cursor back; the area's own pointer shape is none of its business.
TEST_F(WorldKeys, EscapeEndsASpecialModeWithTheOrdersCursorBackToNone) {
    Game().GetGroup().Add(Id("FIGHTER"));
    PointerState& pointer = Game().m_pointer;
    pointer.specialModes = {1, 0};
    pointer.iconIndex = 12;
    const uint8_t areaCursor = pointer.tempCursor;
    Press({SDLK_ESCAPE});
    EXPECT_EQ(pointer.iconIndex, 100);
    EXPECT_EQ(pointer.tempCursor, areaCursor);
    EXPECT_TRUE(people["FIGHTER"]->m_rebuild.m_bEffectsChanged);
    pointer.specialModes = {};
}

// The sample's console, opened by Control and Space: its field has the keys from the start, Return runs the line and
// closes it, and Escape closes it without running anything.
TEST_F(WorldKeys, TheSamplesConsoleRunsItsLineOnReturn) {
    Options().m_bCheatsEnabled = true;
    const auto open = [&] {
        world().m_input.m_bCtrlKey = true;
        Press({SDLK_SPACE});
        world().m_input.m_bCtrlKey = false;
        game.Step(2);
    };
    open();
    ASSERT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "cheatConsole");
    EXPECT_EQ(Lua("Zorbelin_TextEditHasFocus()"), "1");
    LuaRun("luaEdit = 'consoleProbe = 6 * 7'");
    TestGame::PressKey(SDLK_RETURN);
    game.Step(2);
    EXPECT_EQ(LuaGetGlobal<int>("consoleProbe"), 42);
    EXPECT_EQ(Lua("luaEdit"), "");
    EXPECT_FALSE(world().m_panels.m_bCheatConsoleShown);
    EXPECT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "WORLD_ACTIONBAR");

    open();
    ASSERT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "cheatConsole");
    LuaRun("luaEdit = 'consoleProbe = 1'");
    TestGame::PressKey(SDLK_ESCAPE);
    game.Step(2);
    EXPECT_FALSE(world().m_panels.m_bCheatConsoleShown);
    EXPECT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "WORLD_ACTIONBAR");
    EXPECT_EQ(LuaGetGlobal<int>("consoleProbe"), 42);
}

// A line that fails stays in the field to be mended; with Shift held as well, the console opens with it cleared.
TEST_F(WorldKeys, ShiftOpensTheConsoleWithItsLineCleared) {
    Options().m_bCheatsEnabled = true;
    const auto open = [&](bool shift) {
        world().m_input.m_bCtrlKey = true;
        world().m_input.m_bShiftKey = shift;
        Press({SDLK_SPACE});
        world().m_input.m_bCtrlKey = world().m_input.m_bShiftKey = false;
        game.Step(2);
    };
    open(false);
    LuaRun("luaEdit = 'consoleProbe = nil + 1'");
    TestGame::PressKey(SDLK_RETURN);
    game.Step(2);
    EXPECT_EQ(Lua("luaEdit"), "consoleProbe = nil + 1");

    open(false);
    EXPECT_EQ(Lua("luaEdit"), "consoleProbe = nil + 1");
    TestGame::PressKey(SDLK_ESCAPE);
    game.Step(2);
    open(true);
    ASSERT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "cheatConsole");
    EXPECT_EQ(Lua("luaEdit"), "");
    TestGame::PressKey(SDLK_ESCAPE);
    game.Step(2);
}

// The sample's combat log keeps the newest hundred lines.
TEST_F(WorldKeys, TheSamplesCombatLogKeepsItsNewestLines) {
    for (int line = 1; line <= 102; ++line) world().AddMessageToCombatLog(FormatString("line %d", line));
    EXPECT_EQ(Lua("#combatLogLines"), "100");
    EXPECT_EQ(Lua("combatLogLines[1]"), "line 3");
    EXPECT_EQ(Lua("combatLogLines[100]"), "line 102");
}

}  // namespace
