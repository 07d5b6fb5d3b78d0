// Players meeting through a real lobby: a chat server and a relay on the test's own loopback, and each player a
// session object in a process of its own.
#include <gtest/gtest.h>

#include <string>

#include "foundation/lua.h"
#include "lobby_servers.h"
#include "net/transport/session_process.h"
#include "support/environment.h"

namespace {

class LobbySessions : public testing::Test {
protected:
    void SetUp() override {
        if (!EnterOwnNetwork()) GTEST_SKIP() << "no network namespace of the test's own";
        // What the scripts do with rooms that the lobby no longer lists.
        LuaRun("function length(list)"
               "  local highest = 0"
               "  for key in pairs(list) do if type(key) == 'number' and key > highest then highest = key end end"
               "  return highest "
               "end "
               "function clearSessionsBefore(time)"
               "  for jid, index in pairs(mp_sessions_jid or {}) do"
               "    local session = mp_sessions[index]"
               "    if session and (session.updated_at or 0) < time then"
               "      mp_sessions[index] = nil; mp_sessions_jid[jid] = nil"
               "    end"
               "  end "
               "end");
    }

    // A player in the lobby, ready to host or to look for rooms.
    static void EnterLobby(SessionProcess& player) { ASSERT_EQ(player.Ask("lobby"), "ready"); }

    // Finds the room "Game" and joins it; the answer of the join.
    static std::string FindAndJoin(SessionProcess& player, const char* name, const char* password) {
        const std::string found = player.Ask("lobbyfind Game");
        if (found.rfind("found ", 0) != 0) return found;
        return player.Ask(std::string("lobbyjoin ") + name + " " + password + " " + found.substr(6));
    }

    ScopedLua lua;
};

TEST_F(LobbySessions, AHostedRoomIsListedJoinedWithItsPasswordAndCarriesTheGame) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost sesame"), "ok 1");

    SessionProcess client;
    EnterLobby(client);
    EXPECT_EQ(FindAndJoin(client, "Ann", "wrong"), "error 4") << "a wrong password is refused";
    EnterLobby(client);
    ASSERT_EQ(FindAndJoin(client, "Ann", "sesame"), "ok 2");

    const std::string both = "1 Host,2 Ann";
    EXPECT_EQ(host.Ask("waitslots " + both), both);
    EXPECT_EQ(client.Ask("waitslots " + both), both);
    // Both ways through the tunnel, in the order sent.
    ASSERT_EQ(client.Ask("sendseq Host 300"), "ok");
    EXPECT_EQ(host.Ask("fetchseq Ann 300"), "ok");
    ASSERT_EQ(host.Ask("sendseq Ann 300"), "ok");
    EXPECT_EQ(client.Ask("fetchseq Host 300"), "ok");

    ASSERT_EQ(host.Ask("close"), "ok");
    EXPECT_EQ(client.Ask("waitclosed"), "closed");
}

TEST_F(LobbySessions, TheRelayCarriesTheGameWhereNoDirectPathExists) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    if (!LobbyServers::BlockDirectPaths()) GTEST_SKIP() << "no nftables here";
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
    SessionProcess client;
    EnterLobby(client);
    ASSERT_EQ(FindAndJoin(client, "Ann", "-"), "ok 2");
    ASSERT_EQ(client.Ask("sendseq Host 100"), "ok");
    EXPECT_EQ(host.Ask("fetchseq Ann 100"), "ok");
    ASSERT_EQ(host.Ask("sendseq Ann 100"), "ok");
    EXPECT_EQ(client.Ask("fetchseq Host 100"), "ok");
}

TEST_F(LobbySessions, WithoutEncryptionAPasswordIsNeverSentButAnOpenRoomWorks) {
    LobbyServers servers({.encrypted = false});
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    EXPECT_EQ(host.Ask("lobbyhost sesame"), "fail");
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
    SessionProcess client;
    EnterLobby(client);
    const std::string found = client.Ask("lobbyfind Game");
    ASSERT_EQ(found.rfind("found ", 0), 0u) << found;
    EXPECT_EQ(client.Ask("lobbyjoin Ann sesame " + found.substr(6)), "error 3") << "no password in the clear";
    EnterLobby(client);
    EXPECT_EQ(FindAndJoin(client, "Ann", "-"), "ok 2");
}

TEST_F(LobbySessions, ARoomThatCannotBeConfiguredIsNoSession) {
    LobbyServers servers({.roomsForAdminsOnly = true});
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    EXPECT_EQ(host.Ask("lobbyhost sesame"), "fail");
    EXPECT_EQ(host.Ask("slots"), "");
}

TEST_F(LobbySessions, TheServerKilledMidGameEndsTheClientsSessionAndTheHostPlaysOn) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
    SessionProcess client;
    EnterLobby(client);
    ASSERT_EQ(FindAndJoin(client, "Ann", "-"), "ok 2");
    ASSERT_EQ(host.Ask("waitslots 1 Host,2 Ann"), "1 Host,2 Ann");

    servers.KillChat();
    EXPECT_EQ(client.Ask("waitclosed"), "closed");
    EXPECT_EQ(client.Ask("backend"), "down");
    EXPECT_EQ(host.Ask("waitslots 1 Host"), "1 Host");
    EXPECT_EQ(host.Ask("open"), "open");
}

TEST_F(LobbySessions, TheRoomLeavesTheListOnceItsHostHasGone) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess client;
    {
        SessionProcess host;
        EnterLobby(host);
        ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
        EnterLobby(client);
        ASSERT_EQ(client.Ask("lobbyfind Game").rfind("found ", 0), 0u);
        ASSERT_EQ(host.Ask("close"), "ok");
    }
    EXPECT_EQ(client.Ask("lobbygone Game"), "checked");
    EXPECT_EQ(client.Ask("lobbyfind Game", 30000), "none");
}

}  // namespace
