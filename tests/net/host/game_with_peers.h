// A running game in a real session on the in-process provider, with up to two bare session objects of the test's own
// at the other ends: they send what they like, requests and forged messages, and read what the game answers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "../transport/session_fixture.h"
#include "net/transport/dp_provider_pair.h"
#include "net/transport/network.h"
#include "support/game/test_game.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

class GameWithPeers : public testing::Test {
protected:
    ~GameWithPeers() override { Network().CloseSession(true); }

    std::unique_ptr<IDPProvider> End() const { return std::make_unique<DPProviderPair>(hub); }

    // The game hosts as "Host", and a peer joins it under each name, in that order; the game is ready.
    void GameHostsFor(std::span<const char* const> names) {
        CNetwork& network = Network();
        network.m_transport.UseProvider(End(), DP_PROVIDER_ENET);
        network.m_sSessionName = "Game";
        network.m_bSessionNameSet = true;
        network.m_sLocalPlayerName = "Host";
        network.m_bPlayerNameSet = true;
        ASSERT_TRUE(network.InitializeConnectionToServiceProvider(true));
        ASSERT_TRUE(network.HostNewSession());
        int error = -1;
        ASSERT_TRUE(network.CreatePlayer(error));
        ASSERT_LE(names.size(), peers.size());
        for (size_t client = 0; client < names.size(); ++client) {
            TestSession& joining = peers[client];
            joining.StartJoining(End(), network.m_nSession, names[client]);
            joined = client + 1;
            int result = CNetwork::ERROR_CONNECTING;
            ASSERT_TRUE(Pump([&] { return (result = joining.JoinStep()) != CNetwork::ERROR_CONNECTING; }));
            ASSERT_EQ(result, CNetwork::ERROR_NONE);
            ASSERT_TRUE(Pump([&] { return network.FindPlayerIDByName(names[client], false) != 0; }));
        }
        Game().GetMultiplayerSettings().SetPlayerReady(network.m_nLocalPlayerID, true, false);
    }
    void GameHosts() {
        static constexpr const char* PEER[] = {"Peer"};
        GameHostsFor(PEER);
    }

    // The first peer hosts as "Peer", and the game joins it as "Game".
    void PeerHosts() {
        ASSERT_TRUE(peer.Host(End(), "Peer"));
        joined = 1;
        CNetwork& network = Network();
        network.m_transport.UseProvider(End(), DP_PROVIDER_ENET);
        network.m_sLocalPlayerName = "Game";
        network.m_bPlayerNameSet = true;
        network.m_sSessionPassword = "";
        network.m_bSessionPasswordSet = true;
        ASSERT_TRUE(network.SelectSession(peer.network.m_nSession));
        network.InitializeConnectionToServiceProvider(false);
        int result = CNetwork::ERROR_CONNECTING;
        ASSERT_TRUE(Pump([&] {
            int error = CNetwork::ERROR_NONE;
            if (!network.JoinSelectedSession(error)) return (result = error) != CNetwork::ERROR_CONNECTING;
            result = network.CreatePlayer(error) ? CNetwork::ERROR_NONE : error;
            return true;
        }));
        ASSERT_EQ(result, CNetwork::ERROR_NONE);
        ASSERT_TRUE(Pump([&] { return peer.network.FindPlayerIDByName("Game", false) != 0; }));
    }

    // Frames of the game, and the pumps of the peers in the session, until the condition holds.
    bool Pump(const std::function<bool()>& condition, int rounds = 100) {
        for (int round = 0; round < rounds; ++round) {
            if (condition()) return true;
            game.Step();
            PumpPeers();
        }
        return condition();
    }
    // A few frames, for whatever either side sent to arrive and be taken in.
    void Settle() {
        for (int round = 0; round < 4; ++round) {
            PumpPeers();
            game.Step();
        }
        PumpPeers();
    }

    // What the first peer sends the game, and the next message of that type that the game sent it.
    bool PeerSends(uint8_t type, uint8_t subtype, ByteSpan payload) {
        return peer.network.SendSpecificMessage(Network().m_sLocalPlayerName, 0, type, subtype, payload);
    }
    std::optional<Bytes> PeerReceives(uint8_t type, uint8_t subtype) {
        const CString from = Network().m_sLocalPlayerName;
        Pump([&] { return peer.network.PeekSpecificMessage(from, type, subtype); });
        return peer.network.FetchSpecificMessage(from, type, subtype);
    }
    int32_t PeerId() const { return peer.network.m_nLocalPlayerID; }

    TestGame game;
    std::shared_ptr<DPPairHub> hub = std::make_shared<DPPairHub>();
    std::array<TestSession, 2> peers;
    TestSession& peer = peers[0];

private:
    void PumpPeers() {
        for (size_t client = 0; client < joined; ++client) peers[client].network.ThreadLoop();
    }

    size_t joined = 0;
};
