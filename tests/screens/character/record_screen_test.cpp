// The character record over a running game: the pause it holds, its keys, whom it shows and who may see them, its
// sub-panels' Done and Cancel, the rest button and the party's reform.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "foundation/lua.h"
#include "screens/character/character_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/session.h"
#include "support/game/test_objects.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"

namespace {

constexpr int32_t BINDING_RECORD = 1;
constexpr int32_t BINDING_RETURN = 2;
constexpr int32_t BINDING_MULTIPLAYER = 8;
constexpr int32_t BINDING_FIRST_PORTRAIT = 175;
constexpr uint32_t STRREF_REST_QUESTION = 0xF0039F;
constexpr uint32_t STRREF_RESUME_SPELLS = 0xF00000 + 930;
constexpr uint32_t STRREF_REST_IN_DIALOG = 0xF00000 + 891;

class RecordScreen : public ObjectsTest {
protected:
    void SetUp() override {
        CString menus;
        for (const char* menu : {"CHARACTER", "CHARGEN", "MULTIPLAYER"})
            menus += FormatString("menu { name '%s' ignoreEsc label { area 0 0 10 10 } }\n", menu);
        m_game.AddResource("ui.menu", menus.View());
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        first = &PlaceMember(0);
        second = &PlaceMember(1, {140, 100});
        World().SelectEngine(&World());
        // The interface scripts' popups, which write down what they were asked.
        LuaRun("function popupInfo(text) informed = text end "
               "function popup2Button(text, yes, onYes, no, onNo) asked = text yesButton = yes answer = onYes end");
    }
    static CScreenWorld& World() { return WorldScreen(); }
    static CScreenCharacter& Record() { return *g_pTavoshMivrel->GetEngineCharacter(); }
    static bool RecordShown() { return g_pTavoshMivrel->IsActive(Screen::Character); }
    void Open() {
        World().SelectEngine(&Record());
        m_game.Step();
    }
    void Press(int32_t key, uint16_t modifiers = 0) {
        TestGame::PressKey(key, modifiers);
        m_game.Step();
    }
    static void Bind(int binding, int32_t key, bool ctrl = false) {
        Game().m_keyMap.keys[binding] = key;
        Game().m_keyMap.needsCtrl[binding] = ctrl;
    }
    static void SetPaused(bool paused) {
        if (World().CheckIfPaused() != paused) World().TogglePauseGame(false, true, 0, false, false);
    }

    CGameSprite* first = nullptr;
    CGameSprite* second = nullptr;
};

TEST_F(RecordScreen, PausesASinglePlayerWorldAndLeavesItAsItWasFound) {
    for (const bool pausedBefore : {false, true}) {
        SetPaused(pausedBefore);
        Open();
        EXPECT_TRUE(RecordShown());
        EXPECT_TRUE(World().CheckIfPaused()) << pausedBefore;
        Press(SDLK_ESCAPE);
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World));
        EXPECT_EQ(World().CheckIfPaused(), pausedBefore);
    }
}

TEST_F(RecordScreen, InASessionThePauseIsNotTouched) {
    PretendSession(0);
    Open();
    EXPECT_FALSE(World().CheckIfPaused());
    World().TogglePauseGame(false, true, 0, false, false);
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(World().CheckIfPaused());
}

TEST_F(RecordScreen, TheHandOverToTheLevelUpKeepsThePauseUntilTheRecordIsLeftForGood) {
    Open();
    Record().m_bLeavingForLevelUp = true;
    World().SelectEngine(&World());
    EXPECT_TRUE(World().CheckIfPaused());
    Open();
    EXPECT_FALSE(Record().m_bLeavingForLevelUp);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(World().CheckIfPaused());
}

TEST_F(RecordScreen, TheKeyMapLeadsBackToTheWorldOrToAPortraitByTheCtrlState) {
    Bind(BINDING_RECORD, SDLK_F2);
    Bind(BINDING_RETURN, SDLK_F3);
    Bind(BINDING_MULTIPLAYER, SDLK_F4);
    Bind(BINDING_FIRST_PORTRAIT + 1, SDLK_F5);
    Bind(BINDING_FIRST_PORTRAIT, SDLK_F5, true);
    Bind(BINDING_FIRST_PORTRAIT + 2, SDLK_F5, true);  // the lower binding wins
    const std::pair<int32_t, bool> backToTheWorld[] = {{SDLK_F2, true}, {SDLK_F3, true}, {SDLK_F4, false}};
    for (const auto& [key, leaves] : backToTheWorld) {
        Open();
        Press(key);
        EXPECT_EQ(RecordShown(), !leaves) << key;
    }
    Open();
    Press(SDLK_F5);
    EXPECT_EQ(Record().m_nSelectedCharacter, 1);
    Press(SDLK_F5, KMOD_LCTRL);
    EXPECT_EQ(Record().m_nSelectedCharacter, 0);
}

TEST_F(RecordScreen, CtrlWithNobodyShownDropsTheKeys) {
    Bind(BINDING_RETURN, SDLK_F3, true);
    Open();
    Record().m_nSelectedCharacter = 4;  // an empty slot
    Press(SDLK_F3, KMOD_LCTRL);
    EXPECT_TRUE(RecordShown());
    Record().m_nSelectedCharacter = 0;
    Press(SDLK_F3, KMOD_LCTRL);
    EXPECT_FALSE(RecordShown());
}

TEST_F(RecordScreen, CtrlAndTheDigitsPageThroughTheLevelUpSpellsAndSwitchTheTextOutlines) {
    Bind(BINDING_RETURN, '8', true);
    Open();
    Record().m_levelUpSpells.resize(40);
    // Forward, and not past the last page; back, and not before the first.
    const std::pair<int32_t, int32_t> steps[] = {{'7', 36}, {'7', 36}, {'6', 0}, {'6', 0}};
    for (const auto& [key, offset] : steps) {
        Press(key, KMOD_LCTRL);
        EXPECT_EQ(Record().m_nSpellOffset, offset) << char(key);
    }
    const bool outlines = g_pTavoshMivrel->FontRectOutline();
    Press('8', KMOD_LCTRL);
    EXPECT_NE(g_pTavoshMivrel->FontRectOutline(), outlines);
    EXPECT_TRUE(RecordShown()) << "Ctrl+8 is done with once it has switched the outlines";
}

TEST_F(RecordScreen, PrintScreenAsksForAScreenshot) {
    Open();
    Record().GetVirtualKeysFlags()[0] = SDLK_PRINTSCREEN;
    Record().OnKeyDown(1);
    EXPECT_TRUE(g_pTavoshMivrel->GetVideoMode()->m_screenshotRequested);
    g_pTavoshMivrel->GetVideoMode()->m_screenshotRequested = false;
}

TEST_F(RecordScreen, APortraitBeyondThePartyShowsTheFirst) {
    Open();
    const std::pair<uint32_t, int32_t> clicks[] = {
        {1, second->GetId()}, {6, first->GetId()}, {UINT32_MAX, first->GetId()}};
    for (const auto& [portrait, shown] : clicks) {
        Record().OnPortraitLClick(portrait);
        EXPECT_EQ(LuaGetGlobal<int32_t>("currentID"), shown) << portrait;
    }
}

TEST_F(RecordScreen, ACharacterStatusRefreshesTheRecordOnlyOfTheOneShown) {
    Open();
    LuaSetGlobal("currentID", 0);
    Record().UpdateCharacterStatus(second->GetId());
    EXPECT_EQ(LuaGetGlobal<int32_t>("currentID"), 0);
    Record().UpdateCharacterStatus(first->GetId());
    EXPECT_EQ(LuaGetGlobal<int32_t>("currentID"), first->GetId());
}

TEST_F(RecordScreen, TheRestButtonSaysWhyNotOrAsksFirstWhenEveryRestIsToBeConfirmed) {
    Open();
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_WATCHING;
    Record().OnRestButtonClick();
    EXPECT_EQ(LuaGetGlobal<uint32_t>("informed"), STRREF_REST_IN_DIALOG);

    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    Options().m_bOverConfirmEverything = true;
    Record().OnRestButtonClick();
    EXPECT_EQ(LuaGetGlobal<uint32_t>("asked"), STRREF_REST_QUESTION);
    EXPECT_EQ(LuaGetGlobal<CString>("yesButton"), "REST_BUTTON");
    EXPECT_EQ(Record().m_nErrorState, CScreenCharacter::ERROR_REST);

    const uint32_t before = Game().m_worldTime.m_gameTime;
    Record().OnErrorButtonClick(1);
    EXPECT_EQ(Game().m_worldTime.m_gameTime, before) << "no";
    LuaRun("answer()");
    EXPECT_GT(Game().m_worldTime.m_gameTime, before) << "yes, through the popup's callback";
}

TEST_F(RecordScreen, OpensWithTheQuestionOfTheSpellsThatALevelUpLeft) {
    first->m_levelUp.pendingSpellChoices[2] = 1;
    Open();
    EXPECT_EQ(LuaGetGlobal<uint32_t>("asked"), STRREF_RESUME_SPELLS);
    EXPECT_EQ(LuaGetGlobal<CString>("yesButton"), "YES_BUTTON");
    EXPECT_EQ(Record().m_nErrorState, CScreenCharacter::ERROR_RESUME_SPELL_PICKING);
}

TEST_F(RecordScreen, IsInGameUnlessCreationOrTheLobbyIsOnTheMenuStack) {
    Open();
    EXPECT_TRUE(Record().IsInGame());
    for (const char* menu : {"CHARGEN", "MULTIPLAYER"}) {
        uiPush(menu);
        EXPECT_FALSE(Record().IsInGame()) << menu;
        uiPop(menu);
    }
}

TEST_F(RecordScreen, TheDoneButtonOfEachPanel) {
    Open();
    const int32_t id = first->GetId();
    const std::pair<int32_t, bool> panels[] = {{0, true},  {12, true},  {17, true},  {18, true},  {23, true},
                                               {24, true}, {11, false}, {13, false}, {20, false}, {5, false}};
    for (const auto& [panel, clickable] : panels) {
        LuaSetGlobal("currentPanelID", panel);
        EXPECT_EQ(Record().IsDoneButtonClickable(id), clickable) << panel;
    }
    LuaSetGlobal("currentPanelID", "a text reads as the record itself");
    EXPECT_TRUE(Record().IsDoneButtonClickable(id));
    EXPECT_FALSE(Record().IsDoneButtonClickable(NO_OBJECT));

    // The script and sound panels with a row chosen, the export panel with a name that is more than blanks.
    Record().m_nScriptIndex = 0;
    Record().m_nSoundIndex = 0;
    const std::tuple<int32_t, const char*, bool> named[] = {
        {11, "", true}, {20, "", true}, {13, "  \t ", false}, {13, " Brann ", true}};
    for (const auto& [panel, name, clickable] : named) {
        LuaSetGlobal("currentPanelID", panel);
        LuaSetGlobal("characterExportCharacterEdit", name);
        EXPECT_EQ(Record().IsDoneButtonClickable(id), clickable) << panel << " '" << name << "'";
    }
}

TEST_F(RecordScreen, TheCustomizePanelsCancelPutsTheLooksBack) {
    Open();
    first->m_baseStats.m_smallPortrait = "OLDS";
    first->m_baseStats.m_largePortrait = "OLDL";
    first->m_baseStats.m_colors[3] = 12;
    first->m_customSoundSet = "VOICE";
    Record().OnCustomizeButtonClick();
    // The portrait step edits the creature itself, and the record shows what it chose.
    first->m_baseStats.m_smallPortrait = "NEWS";
    first->m_baseStats.m_largePortrait = "NEWL";
    Record().UpdateMainPanel();
    first->m_baseStats.m_colors[3] = 40;
    first->m_customSoundSet = "";
    LuaSetGlobal("currentPanelID", 17);
    Record().OnCancelButtonClick();
    EXPECT_EQ(first->m_baseStats.m_smallPortrait, CResRef("OLDS"));
    EXPECT_EQ(first->m_baseStats.m_largePortrait, CResRef("OLDL"));
    EXPECT_EQ(first->m_baseStats.m_colors[3], 12);
    EXPECT_EQ(first->m_customSoundSet, CResRef("VOICE"));
    ASSERT_TRUE(LuaRun("shownPortrait = characters[currentID].portrait"));
    EXPECT_EQ(LuaGetGlobal<CString>("shownPortrait"), CString("OLDL")) << "the record shows the cancelled portrait";
}

TEST_F(RecordScreen, APartyOfOneIsNeverReformed) {
    Open();
    EXPECT_TRUE(Record().IsReformPartyButtonClickable());
    Game().m_party.members.pop_back();
    EXPECT_FALSE(Record().IsReformPartyButtonClickable());
    PretendSession(0);
    EXPECT_FALSE(Record().IsReformPartyButtonClickable());
}

TEST_F(RecordScreen, WhereTheGameCannotBeSavedThePartyStaysAsItIs) {
    Open();
    for (const uint32_t flag : {0x1u, 0x2u}) {
        m_area->m_header.flags = flag;
        EXPECT_FALSE(Record().IsReformPartyButtonClickable()) << flag;
    }
    m_area->m_header.flags = 0x4;
    EXPECT_TRUE(Record().IsReformPartyButtonClickable());
}

TEST_F(RecordScreen, AReformInASinglePlayerGameGoesToTheWorldsPickWithThePauseThatTheRecordFound) {
    SetPaused(true);
    Open();
    Record().OnReformPartyButtonClick();
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World));
    EXPECT_TRUE(World().m_panels.m_bPickPartyShown);
    EXPECT_TRUE(World().m_panels.m_bPausedBeforePickParty);
}

TEST_F(RecordScreen, AnotherPlayersCharacterIsShownOnlyWithLeaveOrToTheHost) {
    // Player 22 looks at the character that the host, 11, controls.
    const struct {
        int localSlot;
        bool records;
        bool leader;
        bool arena;
        bool viewable;
    } cases[] = {
        {1, false, false, false, false}, {1, true, false, false, true},  {1, false, true, false, true},
        {0, false, false, false, true},  {0, false, false, true, false},
    };
    Open();
    for (const auto& c : cases) {
        PretendSession(c.localSlot);
        first->m_nOwnerPlayerId = c.localSlot == 0 ? 22 : 11;
        Game().GetLocalPermissions().SetSinglePermission(CGamePermission::CHAR_RECORDS, c.records);
        Game().GetLocalPermissions().SetSinglePermission(CGamePermission::LEADER, c.leader);
        Game().m_campaign.m_hostRuleFlag = c.arena;
        Record().m_nSelectedCharacter = 0;
        Record().CheckMultiPlayerViewableModifyable();
        EXPECT_EQ(Record().m_bViewable, c.viewable) << c.localSlot << c.records << c.leader << c.arena;
    }
    // One's own character is always viewable.
    first->m_nOwnerPlayerId = Network().m_nLocalPlayerID;
    Record().CheckMultiPlayerViewableModifyable();
    EXPECT_TRUE(Record().m_bViewable);
}

}  // namespace
