// Two games, each in a process of its own, in one session over the direct provider on the loopback device: what each
// side does to set the session up.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "net/transport/network.h"
#include "net/transport/session_list.h"
#include "support/environment.h"
#include "support/game/test_game.h"
#include "world/game/globals.h"

// Frames until the condition holds, for at most that long: the other process keeps its own time.
inline bool StepUntil(TestGame& game, const std::function<bool()>& condition,
                      std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        game.Step();
    }
    return true;
}

// This game hosts the session "Game" as the player "Host".
inline bool HostOnLoopback() {
    CNetwork& network = Network();
    network.EnumerateServiceProviders();
    if (!network.SelectServiceProvider(0)) return false;
    network.m_sSessionName = "Game";
    network.m_bSessionNameSet = true;
    network.m_sLocalPlayerName = "Host";
    network.m_bPlayerNameSet = true;
    if (!network.InitializeConnectionToServiceProvider(true) || !network.HostNewSession()) return false;
    int error = -1;
    return network.CreatePlayer(error);
}

// This game joins the host at 127.0.0.1 as the player "Client", for as long as StepUntil waits.
inline bool JoinOnLoopback(TestGame& game) {
    CNetwork& network = Network();
    network.EnumerateServiceProviders();
    network.SelectServiceProvider(0);
    session_list::SetText(0, "name", "127.0.0.1");
    session_list::SetText(0, "password", "");
    session_list::SetNumber(0, "port", CNetwork::DIRECTPLAY_PORT_DEFAULT);
    network.m_sLocalPlayerName = "Client";
    network.m_bPlayerNameSet = true;
    network.m_bSessionPasswordSet = true;
    network.SelectSession(0);
    network.InitializeConnectionToServiceProvider(false);
    return StepUntil(game, [&] {
        int error = CNetwork::ERROR_NONE;
        return network.JoinSelectedSession(error) && network.CreatePlayer(error);
    });
}

// The client's side runs in a process of its own, on a network of the test's own; the caller goes on as the host.
inline pid_t ForkClient(int (*client)()) {
    EnterOwnNetwork();
    const pid_t child = fork();
    if (child == 0) _exit(client());
    return child;
}

// How the client's process ended: its exit status, or -1 when it did not exit by itself.
inline int ClientExitStatus(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
