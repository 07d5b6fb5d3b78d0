// Session objects of the test's own, with hooks that write down what the application hears, joined through the
// in-process provider.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/transport/dp_provider_pair.h"
#include "net/transport/network.h"
#include "net/transport/session_list.h"
#include "support/environment.h"

// Typed messages of type 'I' are the ones that must not be lost.
constexpr uint8_t IMPORTANT_TYPE = 'I';
constexpr uint8_t PLAIN_TYPE = 'P';

struct RecordingHooks : NetworkHooks {
    std::vector<std::string> heard;

    bool MessageCallback(const uint8_t* data, uint32_t size) override {
        return size >= 3 && data[0] == 0xFF && data[1] == IMPORTANT_TYPE;
    }
    void OnMultiplayerSessionOpen(CString&, CString& kickText, CString&) override {
        kickText = "kick";
        heard.push_back("open");
    }
    void OnMultiplayerSessionClose() override { heard.push_back("close"); }
    void OnMultiplayerPlayerJoin(int32_t id, const CString& name) override {
        heard.push_back("join " + std::to_string(id) + " " + std::string(name.View()));
    }
    void OnMultiplayerPlayerLeave(int32_t id, const CString& name) override {
        heard.push_back("leave " + std::to_string(id) + " " + std::string(name.View()));
    }
};

struct TestSession {
    RecordingHooks hooks;
    CNetwork network{hooks};

    // "id name" of every occupied slot, by id: each side puts its own player in the first slot.
    std::vector<std::string> Slots() const {
        std::vector<std::string> slots;
        for (const CNetwork::Player& player : network.m_players) {
            if (player.m_nPlayerID != 0)
                slots.push_back(std::to_string(player.m_nPlayerID) + " " + std::string(player.m_sPlayerName.View()));
        }
        std::ranges::sort(slots);
        return slots;
    }

    // Without a provider, through the one chosen already.
    bool Host(std::unique_ptr<IDPProvider> provider, const char* name, const char* password = "") {
        if (provider) network.m_transport.UseProvider(std::move(provider), DP_PROVIDER_ENET);
        network.m_sSessionName = "Game";
        network.m_bSessionNameSet = true;
        network.m_sSessionPassword = password;
        network.m_bSessionPasswordSet = *password != '\0';
        network.m_sLocalPlayerName = name;
        network.m_bPlayerNameSet = true;
        if (!network.InitializeConnectionToServiceProvider(true) || !network.HostNewSession()) return false;
        int error = -1;
        return network.CreatePlayer(error);
    }

    // Starts joining the session at that index; JoinStep carries it on.
    void StartJoining(std::unique_ptr<IDPProvider> provider, int session, const char* name, const char* password = "") {
        if (provider) network.m_transport.UseProvider(std::move(provider), DP_PROVIDER_ENET);
        network.m_sLocalPlayerName = name;
        network.m_bPlayerNameSet = true;
        network.m_sSessionPassword = password;
        network.m_bSessionPasswordSet = true;
        network.SelectSession(session);
        network.InitializeConnectionToServiceProvider(false);
    }

    // ERROR_CONNECTING while it goes on; ERROR_NONE once joined and the player is created.
    int JoinStep() {
        int error = CNetwork::ERROR_NONE;
        if (!network.JoinSelectedSession(error)) return error;
        if (!network.CreatePlayer(error)) return error == CNetwork::ERROR_NONE ? CNetwork::ERROR_GENERIC : error;
        return CNetwork::ERROR_NONE;
    }

    bool Send(const char* to, uint8_t type, std::string_view text) {
        return network.SendSpecificMessage(to, 0, type, 't', AsBytes(text));
    }

    // "sender:text" of every message waiting, in the order fetched; the system's notices come from "system".
    std::vector<std::string> Fetch() {
        std::vector<std::string> fetched;
        int from = 0;
        int to = 0;
        while (std::optional<Bytes> message = network.FetchMessage(from, to)) {
            const std::string_view text = AsText(*message);
            const std::string sender = from == -1 ? "system" : std::string(network.GetRawPlayerName(from).View());
            fetched.push_back(sender + ":" + std::string(text.substr(std::min<size_t>(3, text.size()))));
        }
        return fetched;
    }
};

// Pumps every session until the condition holds; false if it does not within that many rounds.
inline bool PumpUntil(const std::vector<TestSession*>& sessions, const std::function<bool()>& condition,
                      int rounds = 200) {
    for (int round = 0; round < rounds; ++round) {
        if (condition()) return true;
        for (TestSession* session : sessions) session->network.ThreadLoop();
    }
    return condition();
}
