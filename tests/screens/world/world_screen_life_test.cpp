// The world screen's life: the menus that come and go with it, and a window that changes its size.
#include "world_fixture.h"

#include <algorithm>

#include "screens/front/chapter_screen.h"
#include "support/game/session.h"
#include "video/color.h"
#include "video/image.h"
#include "video/vid_mode.h"
#include "world/area/fog_of_war/visibility_map.h"

namespace {

// The party looks about itself as it arrives, and the ground it stands on is drawn, not the fog's black.
TEST_F(OnTheWorldScreen, ThePartyArrivesSeeingTheGroundAboutIt) {
    Settle();
    for (const char* name : {"FIGHTER", "MAGE", "THIEF"})
        EXPECT_TRUE(area->GetVisibility().IsVisible(people[name]->GetPos())) << name;

    const Image screen = game.App().GetVideoMode()->ReadScreen();
    const CPoint below = OnScreen(VILLAGE_START + CPoint{0, 60});
    int lit = 0;
    for (int y = below.y - 10; y < below.y + 10; ++y) {
        for (int x = below.x - 10; x < below.x + 10; ++x) {
            const uint32_t pixel = screen.At(x, y);
            if (std::max({RedOf(pixel), GreenOf(pixel), BlueOf(pixel)}) > 24) ++lit;
        }
    }
    EXPECT_GT(lit, 300);
}

TEST_F(OnTheWorldScreen, AResizeSetsTheZoomLimitsForTheLargerSideAndKeepsTheView) {
    Settle();
    const CSize screen = {CVidMode::SCREENWIDTH, CVidMode::SCREENHEIGHT};
    struct Case {
        CSize size;
        float in;
        float out;
    };
    const Case cases[] = {
        {{1024, 768}, 0.625f, 2.25f}, {{2048, 768}, 0.3125f, 1.125f}, {{1024, 1536}, 0.3125f, 1.125f}};
    for (const Case& c : cases) {
        CVidMode::SCREENWIDTH = c.size.cx;
        CVidMode::SCREENHEIGHT = c.size.cy;
        view().SetZoom(CZorbelin::MAXZOOM_IN, true);
        view().SetViewPosition(500, 300);
        world().WindowResized(c.size.cx, c.size.cy);
        EXPECT_FLOAT_EQ(CZorbelin::MAXZOOM_IN, c.in) << c.size.cx;
        EXPECT_FLOAT_EQ(CZorbelin::MAXZOOM_OUT, c.out) << c.size.cx;
        // A zoom at the inner limit stays there.
        EXPECT_FLOAT_EQ(view().m_fZoom, c.in) << c.size.cx;
        EXPECT_EQ(view().m_ptViewPos, CPoint(500, 300)) << c.size.cx;
    }
    CVidMode::SCREENWIDTH = screen.cx;
    CVidMode::SCREENHEIGHT = screen.cy;
    world().WindowResized(screen.cx, screen.cy);
}

TEST_F(OnTheWorldScreen, TheDeathPanelComesBackWithTheScreenButNotOnAClient) {
    Settle();
    world().m_panels.m_bDeathShown = true;
    EXPECT_FALSE(world().IsUIClear());
    const std::pair<int, bool> cases[] = {{0, true}, {1, false}};
    for (auto [localSlot, shown] : cases) {
        PretendSession(localSlot);
        world().EngineDeactivated();
        EXPECT_FALSE(uiIsMenuOnStack("WORLD_DEATH"));
        world().EngineActivated();
        EXPECT_EQ(uiIsMenuOnStack("WORLD_DEATH"), shown) << localSlot;
        // The action bar waits for the panel to close.
        EXPECT_FALSE(uiIsMenuOnStack("WORLD_ACTIONBAR"));
    }
}

// Leaving the screen closes the console and its key's toggle with it; coming back brings the action bar, as no panel is
// open any more.
TEST_F(OnTheWorldScreen, TheConsoleClosesWhenTheScreenIsLeftAndTheActionBarComesBack) {
    Settle();
    world().m_input.m_bConsoleToggle = true;
    world().StartCommand();
    ASSERT_TRUE(uiIsMenuOnStack("cheatConsole"));
    EXPECT_FALSE(world().IsUIClear());
    world().EngineDeactivated();
    EXPECT_FALSE(world().m_panels.m_bCheatConsoleShown);
    EXPECT_FALSE(world().m_input.m_bConsoleToggle);
    EXPECT_FALSE(uiIsMenuOnStack("cheatConsole"));
    EXPECT_FALSE(uiIsMenuOnStack("WORLD_ACTIONBAR"));
    world().EngineActivated();
    EXPECT_TRUE(uiIsMenuOnStack("WORLD_ACTIONBAR"));
    EXPECT_TRUE(world().IsUIClear());
}

// A text between stretches of play stands the world still while it is read; Done lets the clock run again, but only if
// leaving the world stopped it.
TEST_F(OnTheWorldScreen, AfterATextTheClockRunsAsItDidBefore) {
    Settle();
    CScreenChapter& chapter = *g_pTavoshMivrel->GetEngineChapter();
    const struct {
        const char* before;
        bool paused;
        bool runsAfter;
    } cases[] = {{"running", false, true}, {"paused", true, false}, {"stopped by a conversation", false, false}};
    for (const auto& row : cases) {
        if (row.paused != world().CheckIfPaused()) world().TogglePauseGame(false, false, 0, false, false);
        if (row.paused || std::string_view(row.before) == "stopped by a conversation") {
            Game().m_worldTime.StopTime();
        } else {
            Game().m_worldTime.StartTime();
        }
        world().SelectEngine(&chapter);
        game.Step();
        EXPECT_FALSE(Game().m_worldTime.m_bActive) << row.before;
        const uint32_t shown = GameTime();
        game.Step(5);
        EXPECT_EQ(GameTime(), shown) << row.before;

        chapter.OnDoneButtonClick();
        game.Step(5);
        ASSERT_TRUE(g_pTavoshMivrel->IsActive(Screen::World)) << row.before;
        EXPECT_EQ(Game().m_worldTime.m_bActive, row.runsAfter) << row.before;
        EXPECT_EQ(GameTime() > shown, row.runsAfter) << row.before;
    }
    if (world().CheckIfPaused()) world().TogglePauseGame(false, false, 0, false, false);
}

TEST(TheWorldScreen, WithoutAnAreaOnViewOffersTheWholeScreen) {
    TestGame game;
    game.StartIn(SAMPLE_FOLDER);
    EXPECT_EQ(WorldScreen().GetNewViewSize(), CVidMode::GetScreenRect());
}

}  // namespace
