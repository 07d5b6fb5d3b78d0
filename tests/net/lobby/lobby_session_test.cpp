// Players meeting through a real lobby: a chat server and a relay on the test's own loopback, and each player a
// session object in a process of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "foundation/lua.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/tunnel.h"
#include "net/transport/session_process.h"
#include "support/environment.h"
#include "support/lobby_servers.h"

namespace {

class LobbySessions : public testing::Test {
protected:
    void SetUp() override {
        if (!EnterOwnNetwork()) GTEST_SKIP() << "no network namespace of the test's own";
        LobbyServers::DefineSessionScripts();
    }

    // A player in the lobby, ready to host or to look for rooms.
    static void EnterLobby(SessionProcess& player) { ASSERT_EQ(player.Ask("lobby"), "ready"); }

    // Finds the room "Game" and joins it; the answer of the join.
    static std::string FindAndJoin(SessionProcess& player, const char* name, const char* password) {
        const std::string found = player.Ask("lobbyfind Game");
        if (found.rfind("found ", 0) != 0) return found;
        return player.Ask(std::string("lobbyjoin ") + name + " " + password + " " + found.substr(6));
    }

    // The host's room "Game", without a password; a player who joins it as Ann.
    static void HostsOpenRoom(SessionProcess& host) {
        EnterLobby(host);
        ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
    }
    static void JoinsOpenRoom(SessionProcess& client) {
        EnterLobby(client);
        ASSERT_EQ(FindAndJoin(client, "Ann", "-"), "ok 2");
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
    ASSERT_NO_FATAL_FAILURE(HostsOpenRoom(host));
    SessionProcess client;
    ASSERT_NO_FATAL_FAILURE(JoinsOpenRoom(client));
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
    ASSERT_NO_FATAL_FAILURE(HostsOpenRoom(host));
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

// Someone signed on to the lobby who never entered the room, and offers the host a tunnel all the same.
class Stranger {
public:
    explicit Stranger(const std::string& authority) {
        m_thread.Start();
        buzz::XmppClientSettings settings;
        settings.host = LobbyServers::DOMAIN;
        settings.server = "127.0.0.1";
        settings.resource = "dpwrapper";
        settings.certificate_authority = authority;
        m_thread.Login(settings);
    }
    ~Stranger() {
        m_thread.Post([this] {
            if (m_client) m_client->CloseAll();
            m_client.reset();
        });
        m_thread.Stop();
    }
    Stranger(const Stranger&) = delete;
    Stranger& operator=(const Stranger&) = delete;

    // True once the tunnel to `host` has ended, false when it opened or nothing came of it in time.
    bool OfferIsRefused(const std::string& host) {
        if (!OnThread([this] { return m_thread.pump().GetState() == buzz::XmppEngine::STATE_OPEN; }, 10000)) {
            return false;
        }
        OnThread([this, host] {
            buzz::XmppPump& pump = m_thread.pump();
            m_client =
                std::make_unique<cricket::TunnelSessionClient>(m_thread, pump.OwnJid(), cricket::RelaySettings{});
            pump.AddTask(std::make_unique<cricket::TunnelTask>(pump, *m_client));
            talk_base::StreamInterface* stream = m_client->CreateTunnel(buzz::Jid(host), "dpwrapper");
            stream->SignalEvent = [this](talk_base::StreamInterface*, int events, int) {
                if (events & talk_base::SE_OPEN) m_opened = true;
                if (events & talk_base::SE_CLOSE) m_closed = true;
            };
            return true;
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!m_closed && !m_opened && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_closed && !m_opened;
    }

private:
    // Asks the XMPP thread until it answers true, or the time is up.
    bool OnThread(const std::function<bool()>& ask, int milliseconds = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            std::promise<bool> answer;
            m_thread.Post([&] { answer.set_value(ask()); });
            if (answer.get_future().get()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    buzz::XmppThread m_thread;
    std::unique_ptr<cricket::TunnelSessionClient> m_client;
    std::atomic<bool> m_opened = false;
    std::atomic<bool> m_closed = false;
};

TEST_F(LobbySessions, ATunnelFromSomeoneOutsideTheRoomIsRefused) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost sesame"), "ok 1");
    const std::string address = host.Ask("lobbyaddress");
    ASSERT_NE(address.find('@'), std::string::npos) << address;

    Stranger stranger(servers.CertificateAuthority());
    EXPECT_TRUE(stranger.OfferIsRefused(address)) << "the room's password stands between the lobby and the game";
    EXPECT_EQ(host.Ask("slots"), "1 Host");
}

TEST_F(LobbySessions, TheServerKilledMidGameEndsTheClientsSessionAndTheHostPlaysOn) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    ASSERT_NO_FATAL_FAILURE(HostsOpenRoom(host));
    SessionProcess client;
    ASSERT_NO_FATAL_FAILURE(JoinsOpenRoom(client));
    ASSERT_EQ(host.Ask("waitslots 1 Host,2 Ann"), "1 Host,2 Ann");

    servers.KillChat();
    EXPECT_EQ(client.Ask("waitclosed"), "closed");
    EXPECT_EQ(client.Ask("backend"), "down");
    EXPECT_EQ(host.Ask("waitslots 1 Host"), "1 Host");
    EXPECT_EQ(host.Ask("open"), "open");
}

TEST_F(LobbySessions, AServerThatStopsAnsweringHoldsTheClosingNoLongerThanItsTimeOut) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
    servers.PauseChat();
    // The provider's own wait, and a margin for the rest of the closing.
    EXPECT_EQ(host.Ask("close", DPProviderJingle::CLOSE_WAIT_MS + 2000), "ok");
    EXPECT_EQ(host.Ask("open"), "closed");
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
    EXPECT_EQ(client.Ask("lobbygone Game 25000"), "gone");
}

}  // namespace
