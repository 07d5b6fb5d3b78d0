// The escape menu over a running game: the pause it holds, the keys of the key map, and quitting and loading.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "foundation/lua.h"
#include "screens/front/options_screen.h"
#include "screens/front/start_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "ui/menu_stack.h"
#include "world/rules/game_options.h"

namespace {

class EscapeMenu : public ObjectsTest {
protected:
    void SetUp() override {
        m_game.AddResource("ui.menu", "menu { name 'ESC_MENU' ignoreEsc label { area 0 0 10 10 } }\n");
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        PlaceMember(0);
        PlaceMember(1);
        World().SelectEngine(&World());
    }
    static CScreenWorld& World() { return *g_pTavoshMivrel->GetEngineWorld(); }
    static CScreenOptions& Menu() { return *g_pTavoshMivrel->GetEngineOptions(); }
    void Open() {
        World().SelectEngine(&Menu());
        m_game.Step();
    }
    void Press(int32_t key, uint16_t modifiers = 0) {
        TestGame::PressKey(key, modifiers);
        m_game.Step();
    }
};

TEST_F(EscapeMenu, PausesARunningWorldAndLetsItGoOnEscape) {
    for (const bool pausedBefore : {false, true}) {
        if (World().CheckIfPaused() != pausedBefore) World().TogglePauseGame(false, true, 0, false, false);
        Open();
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Options));
        EXPECT_TRUE(World().CheckIfPaused());
        Press(SDLK_ESCAPE);
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World)) << pausedBefore;
        EXPECT_EQ(World().CheckIfPaused(), pausedBefore);
    }
}

TEST_F(EscapeMenu, AKeyOfTheKeyMapCountsOnlyWithItsCtrlState) {
    constexpr int FIRST_PORTRAIT = 175;
    KeyMap& keys = Game().m_keyMap;
    keys.keys[FIRST_PORTRAIT + 1] = SDLK_F2;
    keys.keys[FIRST_PORTRAIT + 5] = SDLK_F3;  // a portrait that the party does not have
    keys.keys[FIRST_PORTRAIT] = SDLK_F4;
    keys.needsCtrl[FIRST_PORTRAIT] = true;
    Open();
    Menu().m_nSelectedCharacter = 0;

    Press(SDLK_F4);
    EXPECT_EQ(Menu().m_nSelectedCharacter, 0);
    Press(SDLK_F3);
    EXPECT_EQ(Menu().m_nSelectedCharacter, 0);
    Press(SDLK_F2);
    EXPECT_EQ(Menu().m_nSelectedCharacter, 1);
    Press(SDLK_F2, KMOD_LCTRL);
    EXPECT_EQ(Menu().m_nSelectedCharacter, 1);
    Press(SDLK_F4, KMOD_LCTRL);
    EXPECT_EQ(Menu().m_nSelectedCharacter, 0);
}

TEST_F(EscapeMenu, QuittingShowsTheStartPageOfTheKindOfGame) {
    for (const bool tutorial : {true, false}) {
        Open();
        Game().m_campaign.tutorial = tutorial;
        Game().m_lifecycle.initialized = true;
        Menu().QuitGame();
        EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Start));
        EXPECT_EQ(g_pTavoshMivrel->GetEngineStart()->m_nEngineState,
                  tutorial ? CScreenStart::STATE_OPENING : CScreenStart::STATE_TITLE);
        World().SelectEngine(&World());
    }
}

TEST_F(EscapeMenu, ShowsItsMenuOnlyOverAGame) {
    const std::pair<int32_t, bool> states[] = {
        {CScreenOptions::STATE_IN_GAME, true}, {CScreenOptions::STATE_FROM_START, false}, {2, false}};
    for (auto [state, shown] : states) {
        Menu().m_nEngineState = state;
        Open();
        EXPECT_EQ(uiIsMenuOnStack("ESC_MENU"), shown) << state;
        World().SelectEngine(&World());
        EXPECT_FALSE(uiIsMenuOnStack("ESC_MENU")) << state;
    }
    Menu().m_nEngineState = CScreenOptions::STATE_IN_GAME;
}

TEST_F(EscapeMenu, LoadingFromTheStartScreenKeepsTheGame) {
    Menu().m_nEngineState = CScreenOptions::STATE_FROM_START;
    Open();
    Menu().LoadGame();
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Load));
    EXPECT_EQ(Game().GetNumCharacters(), 2);
    Menu().m_nEngineState = CScreenOptions::STATE_IN_GAME;
}

TEST_F(EscapeMenu, ARestToBeConfirmedHandsTheMenusTheFunctionThatRests) {
    uint32_t reason = 0;
    ASSERT_TRUE(Game().CanRestParty(reason, 0)) << std::hex << reason;
    LuaRun("function popup2Button(text, name, answer) asked = {text, name, type(answer) == 'function'} end");
    Game().GetOptions().m_bOverConfirmEverything = true;
    Menu().OnRestButtonClick();
    LuaRun("text, name, callable = asked[1], asked[2], asked[3]");
    EXPECT_EQ(LuaGetGlobal<int>("text"), 0xF0039F);
    EXPECT_EQ(LuaGetGlobal<CString>("name"), "REST_BUTTON");
    EXPECT_TRUE(LuaGetGlobal<bool>("callable"));
}

TEST_F(EscapeMenu, TheOptionStackGivesBackWhatWasPushedLastFirst) {
    CGameOptions options = Game().GetOptions();
    options.m_bSpriteOutlines = true;
    Menu().PushOptions(options);
    options.m_bSpriteOutlines = false;
    Menu().PushOptions(options);

    CGameOptions popped;
    Menu().PopOptions(&popped);
    EXPECT_FALSE(popped.m_bSpriteOutlines);
    Menu().PopOptions(&popped);
    EXPECT_TRUE(popped.m_bSpriteOutlines);
    Menu().PopOptions(&popped);  // an empty stack
    EXPECT_TRUE(popped.m_bSpriteOutlines);
    EXPECT_EQ(Menu().GetPushedOptionsCount(), 0u);
}

TEST(EscapeMenuKeymap, NamesTheScreensThenThePriestAndMageSpells) {
    const auto& refs = CScreenOptions::KEYMAP_REFS();
    const std::pair<int, const char*> cases[] = {{0, "Inventory"}, {31, "Rest"},     {47, "Formation Slot 5"},
                                                 {48, "SPPR101"},  {72, "SPPR301"},  {96, "SPPR508"},
                                                 {97, "SPWI101"},  {173, "SPWI605"}, {174, ""}};
    for (auto [index, name] : cases) EXPECT_EQ(refs[index], name) << index;
}

}  // namespace
