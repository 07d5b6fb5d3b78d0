// The lobby provider: sessions are chat rooms of an online lobby, and every client reaches the host through a tunnel.
#pragma once

#include "net/transport/dp_provider.h"

class DPProviderJingle : public IDPProvider {
public:
    DPProviderJingle();
    ~DPProviderJingle() override;

    void Connect(int session, const char* name) override;
    bool IsConnected() const override;
    bool Listen(int session, const char* name) override;
    bool Pump(DP_Event& event) override;
    void Close() override;
    void RequestSessionDetails(int session) override;
    void AllowJoin(bool allow) override;
    void SetVersion(const char* version) override;
    bool IsBackendConnected() const override;
};
