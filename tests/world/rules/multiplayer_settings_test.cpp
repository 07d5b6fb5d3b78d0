#include "world/rules/multiplayer_settings.h"

#include <gtest/gtest.h>

#include "screens/world/world_screen.h"
#include "support/damage.h"
#include "support/game/session.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/rules/game_options.h"

TEST(MultiplayerSettings, AClientMirrorsTheHostsBlock) {
    TestGame game;
    game.Start();
    PretendSession(0);
    CMultiplayerSettings host;
    host.SetPermission(1, CGamePermission::PURCHASING, true, false);
    host.SetPermission(2, CGamePermission::LEADER, true, false);
    host.SetPermission(0, CGamePermission::PAUSING, false, false);
    host.SetPlayerReady(33, true, false);
    host.SetCharacterControlledByPlayer(4, 1, false, false);
    host.m_sSavedGameName = std::string(40, 'x');
    Options().SetDifficulty(CGameOptions::DIFFICULTY_HARD, true);
    const Bytes block = host.Marshal();
    ASSERT_EQ(block.size(), 242u);
    EXPECT_EQ(block[143 + 4 * 4], 22);
    EXPECT_EQ(block[179], 5);

    Options().SetDifficulty(CGameOptions::DIFFICULTY_EASY, true);
    PretendSession(1);
    CMultiplayerSettings client;
    client.SetAllowReformPartyOption(false, true);
    EXPECT_TRUE(client.m_bAllowReformParty);
    const Bytes message = EncodeFields(Padding{3}, block);
    ASSERT_TRUE(client.Unmarshal(message));
    EXPECT_TRUE(client.GetPermission(0, CGamePermission::PAUSING));
    EXPECT_TRUE(client.GetPermission(2, CGamePermission::GROUP_POOL));
    EXPECT_FALSE(client.GetPermission(5, CGamePermission::DIALOG));
    EXPECT_TRUE(Game().GetLocalPermissions().GetSinglePermission(CGamePermission::DIALOG));
    EXPECT_FALSE(Game().GetLocalPermissions().GetSinglePermission(CGamePermission::PAUSING));
    EXPECT_TRUE(client.GetPlayerReady(int16_t{2}));
    EXPECT_EQ(client.GetCharacterControlledByPlayer(4), 1);
    EXPECT_EQ(client.m_sSavedGameName.GetLength(), 30);
    EXPECT_EQ(Options().GetDifficulty(), 4);

    ExpectSurvivesDamage(message, [&](ByteSpan bytes) { return client.Unmarshal(bytes); });
}

TEST(MultiplayerSettings, TheHostInheritsFromAPlayerWhoHasGone) {
    TestGame game;
    game.Start();
    PretendSession(0);
    CMultiplayerSettings settings;
    settings.m_controllers = {22, 99};
    settings.SignalCharacterStatus(0, CMultiplayerSettings::SIGNAL_CREATION_START, false, false);
    EXPECT_EQ(settings.GetCharacterStatus(0), CMultiplayerSettings::CHARSTATUS_CREATING_CHARACTER);
    settings.OnDropPlayer(22);
    EXPECT_EQ(settings.m_controllers[0], 11);
    EXPECT_EQ(settings.GetCharacterStatus(0), CMultiplayerSettings::CHARSTATUS_NO_CHARACTER);

    Network().m_nHostPlayerSlot = 2;
    EXPECT_EQ(settings.GetCharacterControlledByPlayer(1), 2);
}

TEST(MultiplayerSettings, TheHostLeadsTheTalkOfAPlayerWhoHasGone) {
    TestGame game;
    game.Start();
    PretendSession(0);
    SessionState& talk = Game().m_session;
    CScreenWorld& world = WorldScreen();
    // The one who leaves, and whether the host leads the talk of 22 afterwards.
    const std::pair<int32_t, bool> cases[] = {{33, false}, {22, true}};
    for (auto [leaving, hostLeads] : cases) {
        talk.dialogLocked = true;
        talk.dialogPlayerId = 22;
        talk.dialogLockTicks = 7;
        Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_WATCHING;
        world.m_conversation.m_bInControlOfDialog = false;
        CMultiplayerSettings settings;
        settings.OnDropPlayer(leaving);
        EXPECT_EQ(talk.dialogPlayerId, hostLeads ? 11 : 22) << leaving;
        EXPECT_EQ(talk.dialogLockTicks, hostLeads ? 0 : 7) << leaving;
        EXPECT_TRUE(talk.dialogLocked) << leaving;
        EXPECT_EQ(world.m_conversation.m_bInControlOfDialog, hostLeads) << leaving;
    }
    talk = {};
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    world.m_conversation.m_bInControlOfDialog = false;
}

TEST(MultiplayerSettings, TheRestrictionFlagClosesOnlyCharacterRecordsAndSixPlayersAreReadyAtMost) {
    TestGame game;
    game.Start();
    CGamePermission none;
    none.SetAllPermissions(false);
    Game().m_campaign.m_hostRuleFlag = true;
    for (const bool session : {false, true}) {
        if (session) PretendSession(0);
        for (int id = 0; id < CGamePermission::TOTAL_PERMISSIONS; ++id) {
            EXPECT_EQ(none.GetSinglePermission(id), id != CGamePermission::CHAR_RECORDS) << session << ' ' << id;
        }
    }
    Game().m_campaign.m_hostRuleFlag = false;
    EXPECT_FALSE(none.GetSinglePermission(CGamePermission::PAUSING));

    CMultiplayerSettings settings;
    for (int32_t id = 1; id <= 7; ++id) settings.SetPlayerReady(id, true, false);
    EXPECT_TRUE(settings.GetPlayerReady(6));
    EXPECT_FALSE(settings.GetPlayerReady(7));
    settings.SetPlayerReady(3, false, false);
    settings.SetPlayerReady(7, true, false);
    EXPECT_TRUE(settings.GetPlayerReady(7)) << "in the place that was freed";
}
