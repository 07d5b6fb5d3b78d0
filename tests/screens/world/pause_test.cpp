// Who may pause and unpause, alone and in a session, and what the player is told.
#include "world_fixture.h"

#include "foundation/lua.h"
#include "support/game/session.h"
#include "world/rules/game_options.h"
#include "world/rules/game_save.h"
#include "world/rules/multiplayer_settings.h"

namespace {

constexpr uint32_t STRREF_PAUSED = 0xF00000 + 443;
constexpr uint32_t STRREF_REFUSED = 0xF00000 + 1127;
constexpr uint32_t STRREF_TOO_SOON = 0xF00000 + 229;

class ThePause : public OnTheWorldScreen {
protected:
    ThePause() {
        Settle();
        Game().m_lifecycle.initialized = true;
        Options().m_bDisableDisplayText = 0;
        Options().m_bShowDateOnPause = false;
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
    }

    static CString Box() { return LuaGetGlobal<CString>("worldMessageBoxText"); }
    static bool Told(uint32_t strRef) { return Box().Find(CTavoshEngine::FetchString(strRef)) != -1; }
    static bool Paused() { return world().CheckIfPaused(); }
    static bool ClockRuns() { return Game().m_worldTime.m_bActive; }
};

TEST_F(ThePause, FromTheMenusStopsTheClockAndSaysSo) {
    ASSERT_FALSE(CTavoshEngine::FetchString(STRREF_PAUSED).IsEmpty());
    LuaRun("worldScreen:TogglePauseGame(true)");
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(ClockRuns());
    EXPECT_TRUE(world().m_pause.m_bPauseAcceptsInput);
    EXPECT_TRUE(Told(STRREF_PAUSED));
    // Alone, nothing times the pauses.
    EXPECT_EQ(world().m_pause.m_pauseFeedbackTimes[0], -1);
}

TEST_F(ThePause, OnAClientIsAskedOfTheHostAndOnlyWithThePermission) {
    PretendSession(1);
    Game().GetLocalPermissions().SetSinglePermission(CGamePermission::PAUSING, false);
    EXPECT_FALSE(world().TogglePauseGame(true, true, 0, true, false));
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Told(STRREF_REFUSED));

    // With it, the host decides; nothing changes here yet.
    Game().GetLocalPermissions().SetSinglePermission(CGamePermission::PAUSING, true);
    EXPECT_TRUE(world().TogglePauseGame(true, true, 0, true, false));
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(ClockRuns());

    // The host's word is carried out, and a pause it locked stays.
    EXPECT_TRUE(world().TogglePauseGame(false, false, 11, true, true));
    EXPECT_TRUE(Paused());
    world().m_pause.m_bPauseLockedByHost = true;
    EXPECT_FALSE(world().TogglePauseGame(false, false, 0, true, false));
    EXPECT_TRUE(Paused());
}

TEST_F(ThePause, OnTheHostWaitsOutConversationsAndTheDialogueLock) {
    PretendSession(0);
    for (uint32_t mode :
         {CGameSave::MODE_DIALOG_WATCHING, CGameSave::MODE_DIALOG_ANSWERING, CGameSave::MODE_PICK_PARTY}) {
        Game().m_gameSave.m_mode = mode;
        EXPECT_TRUE(world().TogglePauseGame(true, true, 0, true, false)) << mode;
        EXPECT_FALSE(Paused()) << mode;
    }
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    Game().m_session.dialogLocked = true;
    EXPECT_TRUE(world().TogglePauseGame(true, true, 0, true, false));
    EXPECT_FALSE(Paused());
    Game().m_session.dialogLocked = false;
    EXPECT_TRUE(world().TogglePauseGame(true, true, 0, true, false));
    EXPECT_TRUE(Paused());
}

TEST_F(ThePause, OnTheHostAnAutomaticUnpauseWaitsASecondAndAHalfAfterThePause) {
    PretendSession(0);
    ASSERT_TRUE(world().TogglePauseGame(true, true, 0, true, false));
    ASSERT_TRUE(Paused());
    game.Clock().Advance(1499);
    EXPECT_TRUE(world().TogglePauseGame(true, true, 0, true, false));
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Told(STRREF_TOO_SOON));
    // One that does not take orders is no automatic one.
    EXPECT_TRUE(world().TogglePauseGame(false, true, 0, true, false));
    EXPECT_FALSE(Paused());

    ASSERT_TRUE(world().TogglePauseGame(true, true, 0, true, false));
    game.Clock().Advance(1500);
    EXPECT_TRUE(world().TogglePauseGame(true, true, 0, true, false));
    EXPECT_FALSE(Paused());
}

}  // namespace
