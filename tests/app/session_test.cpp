#include "support/game/session.h"

#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/rules/multiplayer_settings.h"

TEST(Session, OnlyTheHostAdmitsAPlayerAndClearsUpAfterOne) {
    for (const bool hosting : {true, false}) {
        TestGame game;
        CTavoshMivrel& app = game.Start();
        PretendSession(hosting ? 0 : 1);
        CMultiplayerSettings& settings = Game().GetMultiplayerSettings();

        app.OnMultiplayerPlayerJoin(33, "Bob");
        EXPECT_EQ(Game().m_session.playerJoined, hosting);

        const bool byDefault = settings.GetPermission(CMultiplayerSettings::DEFAULT_LOCATION, CGamePermission::LEADER);
        if (hosting) settings.SetPermission(2, CGamePermission::LEADER, !byDefault, false);
        settings.m_controllers[4] = 33;
        app.OnMultiplayerPlayerLeave(33, "Bob");
        EXPECT_EQ(settings.m_controllers[4], 11);
        EXPECT_EQ(HostMessages().m_droppedPlayerIds[0], hosting ? 33 : 0);
        EXPECT_EQ(HostMessages().m_bDroppedPlayersPending, hosting);
        if (hosting) {
            EXPECT_EQ(settings.GetPermission(2, CGamePermission::LEADER), byDefault);
        }
    }
}

TEST(Session, ClosingTakesTheOverlayAwayAndLeavesTheRestToTheMessageHandler) {
    TestGame game;
    CTavoshMivrel& app = game.Start();
    PretendSession(0);
    ASSERT_TRUE(LuaRun("function Zorbelin_SetOverlay(...) overlayCalls = select('#', ...) .. tostring(...) end"));

    app.OnMultiplayerSessionToClose();
    EXPECT_TRUE(HostMessages().m_bCloseSessionPending);
    EXPECT_FALSE(HostMessages().m_bSessionTerminated);
    app.OnMultiplayerSessionClose();
    EXPECT_EQ(LuaGetGlobal<CString>("overlayCalls"), "1nil");
    EXPECT_TRUE(HostMessages().m_bSessionTerminated);
}
