// The round trip of a message that the host echoes, through a lobby tunnel. Its counterpart over the direct provider on
// loopback is TransportEchoRoundTrip, in the same run. The lobby is real: a chat server and a relay of the benchmark's
// own, on a loopback of its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "foundation/lua.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/transport/network.h"
#include "net/transport/session_list.h"
#include "support/environment.h"
#include "support/lobby_servers.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t ECHO_TYPE = 'E';
constexpr int PROVIDER_LOBBY = 1;
constexpr const char* VERSION = "vantgard-bench-1";

struct QuietHooks : NetworkHooks {};

// Pumps the players until the condition holds; false when it did not within ten seconds.
template <class Condition>
bool PumpUntil(std::initializer_list<CNetwork*> players, Condition condition, int seconds = 10) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        for (CNetwork* player : players) player->ThreadLoop();
    }
    return true;
}

// A host and one player, both in this process, meeting in the lobby.
struct Pair {
    QuietHooks hostHooks;
    QuietHooks annHooks;
    CNetwork host{hostHooks};
    CNetwork ann{annHooks};
    bool ready = false;

    Pair() {
        for (CNetwork* player : {&host, &ann}) {
            player->EnumerateServiceProviders();
            player->SelectServiceProvider(PROVIDER_LOBBY);
            player->m_sVersionText = VERSION;
        }
        host.m_sLocalPlayerName = "Host";
        ann.m_sLocalPlayerName = "Ann";
        host.m_bPlayerNameSet = ann.m_bPlayerNameSet = true;
        host.m_sSessionName = "Bench";
        host.m_bSessionNameSet = true;
        if (!PumpUntil({&host, &ann}, [&] {
                return host.CheckForServiceProviderConnection() && ann.CheckForServiceProviderConnection();
            })) {
            return;
        }
        int error = 0;
        if (!host.InitializeConnectionToServiceProvider(true) || !host.HostNewSession() || !host.CreatePlayer(error)) {
            return;
        }
        const std::optional<int> session = FindRoom();
        if (!session) return;
        ann.SelectSession(*session);
        ann.InitializeConnectionToServiceProvider(false);
        error = CNetwork::ERROR_CONNECTING;
        if (!PumpUntil(
                {&host, &ann}, [&] { return ann.JoinSelectedSession(error) || error != CNetwork::ERROR_CONNECTING; },
                30) ||
            !ann.m_bSessionOpen || !ann.CreatePlayer(error)) {
            return;
        }
        ready = PumpUntil({&host, &ann}, [&] { return host.m_nPlayerSlots == 2 && ann.m_nPlayerSlots == 2; });
    }

    // The host's room, once the lobby lists it to the player.
    std::optional<int> FindRoom() {
        ann.InitializeConnectionToServiceProvider(false);
        int found = 0;
        PumpUntil({&host, &ann}, [&] {
            for (int index = 1; index <= session_list::Length(); ++index) {
                if (session_list::Number(index, "type") == DP_PROVIDER_JINGLE &&
                    session_list::Text(index, "name") == CString("Bench")) {
                    found = index;
                }
            }
            return found != 0;
        });
        if (found == 0) return std::nullopt;
        session_list::SetText(found, "password", "");
        return found;
    }

    void Echo(const Bytes& payload) {
        int from = 0;
        int to = 0;
        ann.SendSpecificMessage("Host", 0, ECHO_TYPE, 0, payload);
        for (bool answered = false; !answered;) {
            ann.ThreadLoop();
            host.ThreadLoop();
            while (std::optional<Bytes> message = host.FetchMessage(from, to)) {
                host.SendMessage("Ann", CNetwork::SEND_GUARANTEED, *message);
            }
            host.ThreadLoop();
            ann.ThreadLoop();
            answered = ann.FetchMessage(from, to).has_value();
        }
    }
};

// The servers and the two players, on a loopback of the run's own, made once for the whole run. The session list lives
// in the process's one Lua state, which the benchmarks after this one make afresh and shut down; the players write
// their farewells to the list when the run ends, so they are given a state again if none is left by then.
struct Lobby {
    struct Scripts {
        ScopedLua lua;
        Scripts() { LobbyServers::DefineSessionScripts(); }
    } scripts;
    LobbyServers servers;
    Pair pair;
    struct StateForTheFarewells {
        ~StateForTheFarewells() {
            if (!g_lua) bootstrapLua();
        }
    } farewells;
};

Lobby* OwnLobby() {
    static const bool entered = EnterOwnNetwork();
    if (!entered) return nullptr;
    static Lobby lobby;
    return &lobby;
}

void LobbyTunnelEchoRoundTrip(benchmark::State& state) {
    Lobby* lobby = OwnLobby();
    if (!lobby) return state.SkipWithError("no network of the benchmark's own");
    if (!lobby->servers.Ready() || !lobby->pair.ready) return state.SkipWithError("the players did not meet");
    const Bytes payload(static_cast<size_t>(state.range(0)), 0x5A);
    for (auto _ : state) lobby->pair.Echo(payload);
}

BENCHMARK(LobbyTunnelEchoRoundTrip)->Arg(32)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
