// A lobby of the test's own on loopback: a chat server with anonymous logins and a conference service, and a STUN and
// TURN relay, started from the Debian packages with a certificate authority that the fixture makes. Call it after
// EnterOwnNetwork, so that the ports are the test's alone. It writes the lobby's options for the processes that the
// test starts after it.
#pragma once

#include <sys/types.h>

#include <string>

// What the chat server allows.
struct LobbyChat {
    // Without it, the chat server offers no TLS.
    bool encrypted = true;
    // Only the server's administrators may make rooms: a player's room is refused, and so is its configuration.
    bool roomsForAdminsOnly = false;
    // Logins without an account. Without them the server signs on its accounts only, offering PLAIN among others.
    bool anonymous = true;
    // PLAIN is offered on a stream without TLS too.
    bool plainInTheClear = false;
};

class LobbyServers {
public:
    static constexpr const char* DOMAIN = "lobby.test";

    explicit LobbyServers(LobbyChat chat = {});
    ~LobbyServers();
    LobbyServers(const LobbyServers&) = delete;
    LobbyServers& operator=(const LobbyServers&) = delete;

    // Both servers answer.
    bool Ready() const { return m_ready; }
    // Why they do not, for the test's skip message.
    const std::string& Problem() const { return m_problem; }
    // What the game's scripts do with the session list that the lobby fills: its length, and the dropping of rooms
    // that the lobby has not listed for a while.
    static void DefineSessionScripts();
    // The chat server dies at once, as a crash would end it.
    void KillChat();
    // The chat server stops answering, its connections still open, as a server that hangs.
    void PauseChat();
    const std::string& CertificateAuthority() const { return m_authority; }
    // An authority of its own, which signed nothing of the servers'; empty when it cannot be made.
    std::string UnrelatedAuthority() const;
    // Cuts every path between the players but through the relay: UDP and TCP on loopback pass only to and from the
    // relay's port and among its relayed ports, and the chat server's port.
    static bool BlockDirectPaths();

private:
    bool MakeCertificates();
    bool StartChat(const LobbyChat& chat);
    bool StartRelay();

    std::string m_folder;
    std::string m_authority;
    pid_t m_chat = -1;
    pid_t m_relay = -1;
    bool m_ready = false;
    std::string m_problem;
};
