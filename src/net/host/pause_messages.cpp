// CTavoshMessage: the pause in a session. A client asks; the host decides, toggles its own and announces the new state,
// which every client then takes.
#include "app/tavosh_mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

namespace {

struct PauseRequest {
    bool acceptOrders = false;  // the toggle's first argument
    bool paused = false;        // the state asked for

    static void Fields(auto& io, auto& self) { io(self.acceptOrders, self.paused); }
};

struct PauseAnnouncement {
    bool hardPaused = false;
    bool paused = false;
    int32_t playerId = 0;  // who paused
    bool acceptOrders = false;
    bool force = false;  // the toggle runs even when the client is in that state already
    bool lockForClients = false;

    static void Fields(auto& io, auto& self) {
        io(self.hardPaused, self.paused, self.playerId, self.acceptOrders, self.force, self.lockForClients);
    }
};

}  // namespace

bool CTavoshMessage::SendPauseRequestToServer(bool acceptOrders, bool pause) {
    const CString host = Network().GetHostName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_PAUSING,
                                         MSG_SUBTYPE_PAUSING_PERMIT_REQUEST,
                                         WritePayload(PauseRequest{acceptOrders, pause}));
}

bool CTavoshMessage::OnPauseRequestToServer(int32_t playerSlot, ByteSpan packet) {
    PauseRequest request;
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    if (!ReadPayload(packet, request) || !world) return false;
    const CZorGame& game = Game();
    const bool granted = game.GetMultiplayerSettings().GetPermission(playerSlot, CGamePermission::PAUSING) &&
                         !game.m_gameSave.InDialog() && !game.m_session.dialogLocked &&
                         !(world->CheckIfPaused() && world->GetHardPaused());
    // A refused request, or one for the state the game is in, is not answered.
    if (!granted || request.paused == world->CheckIfPaused()) return false;
    return world->TogglePauseGame(request.acceptOrders, true, Network().GetRawPlayerID(playerSlot), true, false);
}

bool CTavoshMessage::PauseAnnounceStatus(bool hardPaused, bool paused, int32_t playerId, bool acceptOrders, bool toggle,
                                         bool lock) {
    if (!IsSessionHost()) return false;
    const PauseAnnouncement announcement = {hardPaused, paused, playerId, acceptOrders, toggle, lock};
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_PAUSING,
                                         MSG_SUBTYPE_PAUSING_ANNOUNCE, WritePayload(announcement));
}

bool CTavoshMessage::OnPauseAnnounceStatus(int32_t, ByteSpan packet) {
    PauseAnnouncement announcement;
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    if (!ReadPayload(packet, announcement) || !world) return false;
    world->m_pause.m_bHardPaused = announcement.hardPaused;
    world->m_pause.m_bPauseLockedByHost = announcement.lockForClients;
    if (announcement.paused == world->CheckIfPaused()) {
        if (!announcement.force) return true;
        // So that the toggle ends on the state announced.
        world->m_pause.m_bPaused = !world->m_pause.m_bPaused;
    }
    world->TogglePauseGame(announcement.acceptOrders, false, announcement.playerId, true, announcement.lockForClients);
    return true;
}
