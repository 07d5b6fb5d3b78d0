#include "support/game/transport_frames.h"

#include "net/transport/dp_wrapper.h"
#include "net/transport/session_list.h"

namespace {

// What the transport sends is dropped; what it asks of the provider is granted.
struct SilentPeer : IDPPeer {
    int Send(std::unique_ptr<DP_Packet>, int) override { return 0; }
    DP_Packet* GetFrontPacket() override { return nullptr; }
    uint32_t HasData() const override { return 0; }
    void Disconnect() override {}
    int GetAddress(char* buffer, uint32_t size) const override { return size > 0 ? (*buffer = '\0', 0) : -1; }
};

struct SilentProvider : IDPProvider {
    void Connect(int, const char*) override {}
    bool IsConnected() const override { return true; }
    bool Listen(int, const char*) override { return true; }
    bool Pump(DP_Event&) override { return false; }
    void Close() override {}
    void RequestSessionDetails(int) override {}
    void AllowJoin(bool) override {}
    void SetVersion(const char*) override {}
    bool IsBackendConnected() const override { return true; }
};

constexpr int SESSION = 1;

void Frame(ByteWriter& out, uint8_t route, const Bytes& packet) {
    out(route, static_cast<uint16_t>(packet.size()));
    out.WriteBytes(packet);
}

void Feed(DPWrapper& transport, ByteSpan frames, IDPPeer* first, IDPPeer* second) {
    ByteReader reader(frames);
    while (!reader.AtEnd()) {
        const auto route = reader.Read<uint8_t>();
        const auto size = reader.Read<uint16_t>();
        const ByteSpan packet = reader.ReadBytes(size);
        if (!reader.Ok()) return;
        DP_Event event;
        event.type = DP_Event::PACKET;
        event.peer = route & 2 ? second : first;
        event.channel = route & 1;
        event.packet = std::make_unique<DP_Packet>(packet, DP_Packet::GUARANTEED);
        transport.HandleEvent(event);
    }
    int32_t from = 0;
    int32_t to = 0;
    Bytes buffer(64);
    for (;;) {
        auto room = static_cast<uint32_t>(buffer.size());
        const int result = transport.Receive(&from, &to, 0, buffer.data(), &room);
        if (result == DPWrapper::RESULT_EMPTY) break;
        if (result == DPWrapper::RESULT_TOO_SMALL) buffer.resize(room);
    }
}

}  // namespace

Bytes GoodTransportFrames() {
    DP_PlayerRecord join;
    DP_PlayerRecord::Put(join.text, "sesame");
    DP_PlayerRecord name;
    DP_PlayerRecord::Put(name.name, "Ann");
    ByteWriter frames;
    Frame(frames, 1, EncodeFields(uint16_t{DPWrapper::JOIN_REQUEST}, join));
    Frame(frames, 1, EncodeFields(uint16_t{DPWrapper::PLAYER_UPDATE}, name));
    Frame(frames, 3, EncodeFields(uint16_t{DPWrapper::JOIN_REQUEST}, join));
    Frame(frames, 0, EncodeFields(int32_t{2}, int32_t{1}, uint8_t{0xFF}, 'P', uint8_t{0}));
    Frame(frames, 0, EncodeFields(int32_t{2}, int32_t{3}, uint8_t{0xFF}, 'P', uint8_t{1}));
    Frame(frames, 1, EncodeFields(uint16_t{DPWrapper::SESSION_DATA}, Padding{132}, int32_t{2}));
    Frame(frames, 1, EncodeFields(uint16_t{DPWrapper::ACCEPTED}, int32_t{2}));
    Frame(frames, 1, EncodeFields(uint16_t{DPWrapper::PLAYER_DESTROYED}, int32_t{2}));
    return frames.Take();
}

void FeedTransportFrames(ByteSpan frames) {
    session_list::NewEntry(SESSION);
    session_list::SetText(SESSION, "name", "Game");
    session_list::SetText(SESSION, "password", "sesame");
    session_list::SetNumber(SESSION, "flags", 2);
    SilentPeer first, second;

    DPWrapper host;
    host.UseProvider(std::make_unique<SilentProvider>(), DP_PROVIDER_ENET);
    host.Open(SESSION, 2, "Host");
    int32_t id = 0;
    host.CreatePlayer(&id, "Host", nullptr, nullptr, DP_Player::HOST_FLAG);
    Feed(host, frames, &first, &second);

    DPWrapper client;
    client.UseProvider(std::make_unique<SilentProvider>(), DP_PROVIDER_ENET);
    client.Open(SESSION, 1, "Ann");
    DP_Event connect;
    connect.type = DP_Event::CONNECT;
    connect.peer = &first;
    client.HandleEvent(connect);
    Feed(client, frames, &first, &second);
    client.CreatePlayer(&id, "Ann", nullptr, nullptr, 0);
}
