// A provider whose players are all in one process: one end listens, and ends made on the same hub join it. Packets go
// straight into the other end's events, in order and never lost, at the other end's next Pump. It lets two or more
// session objects of one program meet without a network, as tests want.
//
//     auto hub = std::make_shared<DPPairHub>();
//     host.m_transport.UseProvider(std::make_unique<DPProviderPair>(hub), DP_PROVIDER_ENET);
//     client.m_transport.UseProvider(std::make_unique<DPProviderPair>(hub), DP_PROVIDER_ENET);
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/transport/dp_provider.h"

class DPProviderPair;

// Where the joining ends find the listening one.
struct DPPairHub {
    DPProviderPair* host = nullptr;
};

class DPPeerPair : public IDPPeer {
public:
    int Send(std::unique_ptr<DP_Packet> packet, int channel) override;
    DP_Packet* GetFrontPacket() override { return nullptr; }
    uint32_t HasData() const override { return 0; }
    void Disconnect() override;
    int GetAddress(char* buffer, uint32_t size) const override;
    // Each end stands for a machine of its own.
    std::string Origin() const override;

    bool IsConnected() const { return m_twin != nullptr; }

private:
    friend class DPProviderPair;
    // The provider at the other end, and its peer that stands for this end.
    DPProviderPair* m_remote = nullptr;
    DPPeerPair* m_twin = nullptr;
};

class DPProviderPair : public IDPProvider {
public:
    explicit DPProviderPair(std::shared_ptr<DPPairHub> hub) : m_hub(std::move(hub)), m_number(++s_made) {}
    ~DPProviderPair() override;
    DPProviderPair(const DPProviderPair&) = delete;
    DPProviderPair& operator=(const DPProviderPair&) = delete;

    void Connect(int session, const char* name) override;
    bool IsConnected() const override;
    bool Listen(int session, const char* name) override;
    bool Pump(DP_Event& event) override;
    void Close() override;
    void RequestSessionDetails(int) override {}
    void AllowJoin(bool allow) override { m_bAllowJoin = allow; }
    void SetVersion(const char*) override {}
    bool IsBackendConnected() const override { return true; }

private:
    friend class DPPeerPair;
    void Post(DP_Event::Type type, IDPPeer* peer, uint8_t channel = DP_CHANNEL_CONTROL,
              std::unique_ptr<DP_Packet> packet = nullptr);
    DPPeerPair* NewPeer();
    void DropPeers();

    std::shared_ptr<DPPairHub> m_hub;
    std::deque<DP_Event> m_events;
    std::vector<std::unique_ptr<DPPeerPair>> m_peers;
    DPPeerPair* m_server = nullptr;
    bool m_bHosting = false;
    bool m_bAllowJoin = true;
    // Which end this is, among all made.
    uint32_t m_number = 0;
    static inline uint32_t s_made = 0;
};
