// CTavoshMessage: resting. A client asks; the host rests the whole party, or keeps the rest in the world screen while
// the world is busy, and announces it; every client then rests as the host did.
#include "app/tavosh_mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// As the game's rest takes them; the host picks the dream.
struct RestRequest {
    int32_t hitPoints = 0;
    bool atInn = false;
    bool announce = false;
    int32_t price = 0;

    static void Fields(auto& io, auto& self) { io(self.hitPoints, self.atInn, self.announce, self.price); }
};

struct RestAnnouncement {
    uint8_t dream = 0;
    RestRequest rest;

    static void Fields(auto& io, auto& self) { io(self.dream, self.rest); }
};

}  // namespace

bool CTavoshMessage::SendRestRequestToServer(int32_t hitPoints, bool atInn, bool announce, int32_t price) {
    const CString host = Network().GetHostName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_RESTING, MSG_SUBTYPE_RESTING_REQUEST,
                                         WritePayload(RestRequest{hitPoints, atInn, announce, price}));
}

bool CTavoshMessage::RestAnnounceStatus(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price) {
    if (!IsSessionHost()) return false;
    const RestAnnouncement announcement = {dream, {hitPoints, atInn, announce, price}};
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_RESTING,
                                         MSG_SUBTYPE_RESTING_ANNOUNCE, WritePayload(announcement));
}

bool CTavoshMessage::OnRestRequest(int32_t, ByteSpan packet) {
    RestRequest rest;
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    if (!ReadPayload(packet, rest) || !world) return false;
    if (world->IsWorldBusy()) {
        world->SetPendingRest(rest.hitPoints, rest.atInn, rest.announce, rest.price);
    } else {
        world->StartRestMultiplayerHost(rest.hitPoints, rest.atInn, rest.announce, rest.price);
    }
    return true;
}

bool CTavoshMessage::OnRestAnnounceStatus(int32_t, ByteSpan packet) {
    RestAnnouncement announcement;
    if (!ReadPayload(packet, announcement)) return false;
    const ApplyingScope applying(m_applying.m_bApplyingRest);
    const RestRequest& rest = announcement.rest;
    Game().RestParty(announcement.dream, rest.hitPoints, rest.atInn, rest.announce, rest.price);
    return true;
}
