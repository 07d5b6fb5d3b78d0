// The session transport over the direct provider on loopback: the round trip of a message that the host echoes,
// against the same echo over bare ENet, and what a frame of the transport costs with six players sending.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <vector>

#include "net/transport/network.h"
#include "net/transport/session_list.h"
#include "support/environment.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t ECHO_TYPE = 'E';

struct QuietHooks : NetworkHooks {};

// One player's session object, on the direct provider.
struct Player {
    QuietHooks hooks;
    CNetwork network{hooks};

    explicit Player(const char* name) {
        network.EnumerateServiceProviders();
        network.SelectServiceProvider(0);
        network.m_sLocalPlayerName = name;
        network.m_bPlayerNameSet = true;
    }

    bool Host() {
        network.m_sSessionName = "Bench";
        network.m_bSessionNameSet = true;
        int error = 0;
        return network.InitializeConnectionToServiceProvider(true) && network.HostNewSession() &&
               network.CreatePlayer(error);
    }

    // All the players of one process share the session list, as a lobby's would: the typed address is entry 0.
    bool Join(const std::vector<Player*>& everyone) {
        session_list::SetText(0, "name", "127.0.0.1");
        session_list::SetText(0, "password", "");
        network.SelectSession(0);
        network.InitializeConnectionToServiceProvider(false);
        int error = CNetwork::ERROR_CONNECTING;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!network.JoinSelectedSession(error) && error == CNetwork::ERROR_CONNECTING) {
            if (Clock::now() > deadline) return false;
            for (Player* player : everyone) player->network.ThreadLoop();
        }
        return network.m_bSessionOpen && network.CreatePlayer(error);
    }
};

// Pumps everyone until every player lists `count` players.
bool Settle(const std::vector<Player*>& everyone, int count) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        bool settled = true;
        for (Player* player : everyone) settled = settled && player->network.m_nPlayerSlots == count;
        if (settled) return true;
        if (Clock::now() > deadline) return false;
        for (Player* player : everyone) player->network.ThreadLoop();
    }
}

void TransportEchoRoundTrip(benchmark::State& state) {
    ScopedLua lua;
    Player host("Host");
    Player ann("Ann");
    if (!host.Host() || !ann.Join({&host, &ann}) || !Settle({&host, &ann}, 2)) {
        return state.SkipWithError("no session on loopback");
    }
    const Bytes payload(static_cast<size_t>(state.range(0)), 0x5A);
    int from = 0;
    int to = 0;
    for (auto _ : state) {
        ann.network.SendSpecificMessage("Host", 0, ECHO_TYPE, 0, payload);
        for (bool answered = false; !answered;) {
            ann.network.ThreadLoop();
            host.network.ThreadLoop();
            while (std::optional<Bytes> message = host.network.FetchMessage(from, to)) {
                host.network.SendMessage("Ann", CNetwork::SEND_GUARANTEED, *message);
            }
            host.network.ThreadLoop();
            ann.network.ThreadLoop();
            answered = ann.network.FetchMessage(from, to).has_value();
        }
    }
}
BENCHMARK(TransportEchoRoundTrip)->Arg(32)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The same echo between two bare ENet hosts, reliable on channel 0, as the floor that the transport stands on.
void BareEnetEchoRoundTrip(benchmark::State& state) {
    enet_initialize();
    ENetAddress address = {ENET_HOST_ANY, 47631};
    ENetHost* server = enet_host_create(&address, 1, 2, 0, 0);
    ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
    enet_address_set_host(&address, "127.0.0.1");
    ENetPeer* toServer = server && client ? enet_host_connect(client, &address, 2, 0) : nullptr;
    ENetEvent event;
    bool connected = false;
    for (const auto deadline = Clock::now() + std::chrono::seconds(5);
         toServer && !connected && Clock::now() < deadline;) {
        enet_host_service(server, &event, 0);
        if (enet_host_service(client, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
    }
    if (!connected) {
        state.SkipWithError("no ENet connection on loopback");
    } else {
        const Bytes payload(static_cast<size_t>(state.range(0)) + 8, 0x5A);
        for (auto _ : state) {
            enet_peer_send(toServer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
            enet_host_flush(client);
            for (bool answered = false; !answered;) {
                while (enet_host_service(server, &event, 0) > 0) {
                    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                    enet_peer_send(event.peer, 0, event.packet);  // the same packet goes back
                    enet_host_flush(server);
                }
                while (enet_host_service(client, &event, 0) > 0) {
                    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                    enet_packet_destroy(event.packet);
                    answered = true;
                }
            }
        }
    }
    if (client) enet_host_destroy(client);
    if (server) enet_host_destroy(server);
    enet_deinitialize();
}
BENCHMARK(BareEnetEchoRoundTrip)->Arg(32)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Six players, each sending ten typed messages to everyone a frame; the time is the host's pump alone, which takes in
// the clients' messages, relays them and sends its own.
void HostFrameWithSixPlayersSending(benchmark::State& state) {
    ScopedLua lua;
    std::vector<std::unique_ptr<Player>> players;
    players.push_back(std::make_unique<Player>("Host"));
    std::vector<Player*> everyone = {players[0].get()};
    if (!players[0]->Host()) return state.SkipWithError("no session on loopback");
    for (const char* name : {"Ann", "Bob", "Cid", "Dan", "Eve"}) {
        players.push_back(std::make_unique<Player>(name));
        everyone.push_back(players.back().get());
        if (!players.back()->Join(everyone)) return state.SkipWithError("a player could not join");
    }
    if (!Settle(everyone, 6)) return state.SkipWithError("the players did not settle");
    for (Player* player : everyone) player->network.MakePlayersVisible();

    const Bytes payload(48, 0x5A);
    int from = 0;
    int to = 0;
    for (auto _ : state) {
        for (Player* player : everyone) {
            for (int message = 0; message < 10; ++message) {
                player->network.SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS, 'C', 1, payload);
            }
        }
        for (size_t index = 1; index < everyone.size(); ++index) everyone[index]->network.ThreadLoop();
        const auto start = Clock::now();
        everyone[0]->network.ThreadLoop();
        while (everyone[0]->network.FetchMessage(from, to)) {
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        for (size_t index = 1; index < everyone.size(); ++index) {
            everyone[index]->network.ThreadLoop();
            while (everyone[index]->network.FetchMessage(from, to)) {
            }
        }
    }
}
BENCHMARK(HostFrameWithSixPlayersSending)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
