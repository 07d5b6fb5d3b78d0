// The start screen as the program shows it: the hand-over at start-up, the opening, and what its menus ask for.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "foundation/options.h"
#include "screens/front/load_screen.h"
#include "screens/front/options_screen.h"
#include "screens/front/start_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "ui/menu.h"
#include "ui/menu_stack.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

class StartScreen : public testing::Test {
protected:
    CTavoshMivrel& Start() {
        CTavoshMivrel& app = m_game.Start();
        LuaRun("function popupInfo(text) end");
        return app;
    }
    static CScreenStart& Screen() { return *g_pTavoshMivrel->GetEngineStart(); }
    static CampaignState& Campaign() { return Game().m_campaign; }

    TestGame m_game;
};

TEST_F(StartScreen, IsShownFirstOnItsOpeningPageAndOpensOnceOnly) {
    m_game.SetOption("Game Options", "One Time Popup", "0");
    // The pop-up's engine string is the 733rd.
    CString engineStrings = "2DA V1.0\n0\nSTRREF\n";
    for (int row = 0; row <= 0x2DC; ++row) engineStrings += FormatString("%d %d\n", row, row == 0x2DC ? 1 : 0);
    m_game.AddResource("enginest.2da", engineStrings);
    m_game.SetString(1, {"Welcome back"});
    m_game.AddResource("ui.menu", "menu { name 'START' label { area 0 0 10 10 } }\n"
                                  "menu { name 'POPUP_INFO' modal label { area 0 0 10 10 } }\n");
    CTavoshMivrel& app = Start();
    EXPECT_TRUE(app.IsActive(Screen::Start));
    EXPECT_EQ(Screen().m_nEngineState, CScreenStart::STATE_OPENING);

    m_game.Step(3);
    EXPECT_TRUE(app.IsActive(Screen::Start)) << "the missing opening movie leaves the screen where it is";
    EXPECT_EQ(TQGetPrivateProfileInt("Game Options", "One Time Popup", 1), 1);
    EXPECT_EQ(LuaGetGlobal<CString>("TEXT_popup_info"), "Welcome back");
    // Over the title, whose menu comes back after the movies.
    ASSERT_TRUE(uiIsMenuOnStack("START"));
    EXPECT_STREQ(uiGetTopMenu()->name, "POPUP_INFO");

    // With no campaign start menu the remembered campaign is not set up.
    EXPECT_FALSE(Campaign().m_bonusCampaign);
    EXPECT_EQ(TQGetPrivateProfileInt("Program Options", "Active Campaign", -1), -1);
}

TEST_F(StartScreen, TheCampaignStartMenuSetsUpTheCampaignPlayedLast) {
    m_game.SetOption("Program Options", "Active Campaign", "1");
    Start();
    LuaRun("usingVNQStartMenu = true");
    m_game.Step(2);
    EXPECT_TRUE(Campaign().m_bonusCampaign);
    EXPECT_FALSE(Campaign().m_bExpansionPack);
    EXPECT_EQ(Screen().m_nEngineState, CScreenStart::STATE_TITLE);
}

TEST_F(StartScreen, TheCampaignButtonsSetTheFlavourAndRememberTheChoice) {
    Start();
    CScreenStart& screen = Screen();
    screen.OnZQJButtonClick(false);
    EXPECT_EQ(screen.GetCampaign(), 2);
    EXPECT_EQ(TQGetPrivateProfileString("Program Options", "Active Campaign"), "1");

    // The expansion is not remembered, and without its intro it leaves the bonus campaign as it was.
    screen.OnMhxButtonClick(false);
    EXPECT_TRUE(Campaign().m_bExpansionPack);
    EXPECT_TRUE(Campaign().m_bonusCampaign);
    EXPECT_EQ(TQGetPrivateProfileString("Program Options", "Active Campaign"), "1");

    screen.OnKrlButtonClick(false);
    EXPECT_FALSE(Campaign().m_bExpansionPack || Campaign().m_bonusCampaign || Campaign().tutorial);
    EXPECT_EQ(screen.GetCampaign(), 1);
    EXPECT_EQ(TQGetPrivateProfileString("Program Options", "Active Campaign"), "0");

    screen.DismissChooseCampaignPopup();
    EXPECT_TRUE(Game().GetOptions().m_bNeverShowNuisanceVNQ);
    EXPECT_EQ(TQGetPrivateProfileString("Program Options", "Never Show Nuisance VNQ"), "1");
}

TEST_F(StartScreen, TheMenusReachItThroughItsGlobal) {
    Start();
    LuaRun(
        "startEngine:SetEngineState(2.7)  state = startEngine:GetEngineState()  campaign = startEngine:GetCampaign()");
    EXPECT_EQ(Screen().m_nEngineState, 2);
    EXPECT_EQ(LuaGetGlobal<int>("state"), 2);
    EXPECT_EQ(LuaGetGlobal<int>("campaign"), 1);
}

TEST_F(StartScreen, InTheCampaignModeTheWelcomePageComesOnceBeforeANewGameOrTheOptions) {
    CTavoshMivrel& app = Start();
    const ScopedEngineMode mode(3);
    Screen().OnOptionsButtonClick();
    EXPECT_TRUE(app.IsActive(Screen::Start));
    EXPECT_TRUE(Game().GetOptions().m_bNeverShowNuisanceOVK);
    EXPECT_EQ(TQGetPrivateProfileString("Program Options", "Never Show Nuisance OVK"), "1");
    EXPECT_EQ(LuaGetGlobal<CString>("welcomePageFrom"), "options");

    // The new game that follows goes ahead, and so do the options.
    Screen().OnNewGameButtonClick();
    EXPECT_EQ(LuaGetGlobal<CString>("welcomePageFrom"), "options");
    EXPECT_TRUE(Game().m_lifecycle.newGame);
    Screen().OnOptionsButtonClick();
    EXPECT_TRUE(app.IsActive(Screen::Options));
    EXPECT_TRUE(app.GetEngineOptions()->m_bFromStartScreen);
}

TEST_F(StartScreen, QuittingAsksFirstWhenEverythingIsToBeConfirmed) {
    Start();
    Game().GetOptions().m_bOverConfirmEverything = true;
    Screen().OnQuitButtonClick();
    EXPECT_FALSE(Screen().IsQuitRequested());

    Game().GetOptions().m_bOverConfirmEverything = false;
    {
        const ScopedEngineMode mode(3);
        Screen().OnQuitButtonClick();
        EXPECT_FALSE(Screen().IsQuitRequested());
    }
    Screen().OnQuitButtonClick();
    EXPECT_TRUE(Screen().IsQuitRequested());
}

TEST_F(StartScreen, TheLowEndSettingsAreWrittenUnlessKept) {
    Start();
    CGameOptions& options = Game().GetOptions();
    options.m_bSpriteOutlines = options.m_bSmoothAreaTransitions = true;
    const int32_t rate = CMivrel::TIMER_UPDATES_PER_SECOND;

    Screen().SelectRenderOptions(true);
    EXPECT_TRUE(options.m_bSpriteOutlines);
    EXPECT_EQ(CMivrel::TIMER_UPDATES_PER_SECOND, rate);

    Screen().SelectRenderOptions(false);
    EXPECT_FALSE(options.m_bSpriteOutlines || options.m_bSmoothAreaTransitions);
    EXPECT_EQ(CMivrel::TIMER_UPDATES_PER_SECOND, 30);
    EXPECT_EQ(TQGetPrivateProfileString("Program Options", "Maximum Frame Rate"), "30");
    EXPECT_EQ(TQGetPrivateProfileString("Graphics", "Use Sprite Outlines"), "0");
    EXPECT_EQ(TQGetPrivateProfileString("Game Options", "Smooth Area Transitions"), "0");
    CMivrel::TIMER_UPDATES_PER_SECOND = rate;
}

TEST_F(StartScreen, TheLoadEntryOpensTheLoadScreenOnTheMainPage) {
    CTavoshMivrel& app = Start();
    Campaign().m_hostRuleFlag = true;
    Screen().OnLoadGameButtonClick();
    EXPECT_TRUE(app.IsActive(Screen::Load));
    EXPECT_EQ(app.GetEngineLoad()->m_nEngineState, CScreenLoad::MODE_START);
    EXPECT_EQ(Screen().m_nEngineState, CScreenStart::STATE_TITLE);
    EXPECT_FALSE(Campaign().m_hostRuleFlag);
}

}  // namespace
