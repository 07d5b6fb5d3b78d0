// CTavoshMessage: one conversation at a time in a session. The host keeps the lock; a client asks for it and polls for
// the answer, gives it back when it is done, and is told to use it or give it back when it holds it idle.
#include "app/tavosh_mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

namespace {

// Frames in which a granted lock that has come must be taken, less one.
constexpr int32_t REPLY_COUNTDOWN = 5;
constexpr uint8_t REFUSED = 0;
constexpr uint8_t GRANTED = 1;

struct DialogRequest {
    bool byPlayer = false;  // a conversation the player began needs the permission to talk

    static void Fields(auto& io, auto& self) { io(self.byPlayer); }
};

struct DialogReply {
    uint8_t status = REFUSED;

    static void Fields(auto& io, auto& self) { io(self.status); }
};

struct DialogCancel {
    uint8_t unused = 1;

    static void Fields(auto& io, auto& self) { io(self.unused); }
};

SessionState& Lock() { return Game().m_session; }

void TakeLock(int32_t playerId) {
    Lock().dialogLockTicks = 0;
    Lock().dialogLocked = true;
    Lock().dialogPlayerId = playerId;
}

void ReleaseLock() {
    Lock().dialogLockTicks = 0;
    Lock().dialogLocked = false;
    Lock().dialogPlayerId = 0;
}

bool WorldPaused() {
    const CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    return world && world->CheckIfPaused();
}

bool InDialogInput() { return Game().m_gameSave.InDialog(); }

}  // namespace

uint8_t CTavoshMessage::SendDialogRequestToServer(bool byPlayer) {
    if (!InSession()) return REFUSED;
    if (IsSessionHost()) {
        if (WorldPaused() || InDialogInput()) {
            m_bDialogRequestPending = false;
            return REFUSED;
        }
        if (Lock().dialogLocked) {
            m_bDialogRequestPending = false;
            return DIALOG_NOT_PERMITTED;
        }
        TakeLock(LocalPlayerId());
        m_bDialogRequestPending = m_bDialogReplyArrived = true;
        m_nDialogReply = GRANTED;
        m_nDialogReplyCountdown = REPLY_COUNTDOWN;
        return GRANTED;
    }

    CNetwork& network = Network();
    const CString host = network.GetHostName();
    if (host.IsEmpty()) {
        m_bDialogRequestPending = false;
        return REFUSED;
    }
    if (m_bDialogRequestPending) {
        uint8_t answer = REFUSED;
        if (m_bDialogReplyArrived) {
            answer = m_nDialogReply;
            m_nDialogReplyCountdown = 0;
        } else if (network.PeekSpecificMessage(host, MSG_TYPE_DIALOG, MSG_SUBTYPE_DIALOG_PERMIT_REPLY)) {
            const std::optional<Bytes> reply =
                network.FetchSpecificMessage(host, MSG_TYPE_DIALOG, MSG_SUBTYPE_DIALOG_PERMIT_REPLY);
            DialogReply fields;
            // The host may have gone meanwhile.
            if (reply && IsSessionClient() && ReadPayload(*reply, fields)) {
                answer = fields.status;
                m_nDialogReply = answer;
                m_nDialogReplyCountdown = REPLY_COUNTDOWN;
            }
        } else {
            return DIALOG_REQUESTPENDING;
        }
        m_bDialogReplyArrived = false;
        m_bDialogRequestPending = false;
        return answer;
    }

    if (!network.SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_DIALOG,
                                     MSG_SUBTYPE_DIALOG_PERMIT_REQUEST, WritePayload(DialogRequest{byPlayer}))) {
        return REFUSED;
    }
    m_bDialogRequestPending = true;
    m_bDialogReplyArrived = false;
    m_nDialogReplyCountdown = 0;
    return DIALOG_REQUESTPENDING;
}

bool CTavoshMessage::OnDialogRequestToServer(int32_t playerSlot, ByteSpan packet) {
    DialogRequest request;
    if (!ReadPayload(packet, request)) return false;
    uint8_t answer =
        !WorldPaused() && !m_bInBlockingWait && !InDialogInput() && !Lock().dialogLocked ? GRANTED : REFUSED;
    if (request.byPlayer && !Game().GetMultiplayerSettings().GetPermission(playerSlot, CGamePermission::DIALOG))
        answer = DIALOG_NOT_PERMITTED;
    CNetwork& network = Network();
    if (answer == GRANTED) TakeLock(network.GetRawPlayerID(playerSlot));
    return network.SendSpecificMessage(network.GetRawPlayerName(playerSlot), CNetwork::SEND_GUARANTEED, MSG_TYPE_DIALOG,
                                       MSG_SUBTYPE_DIALOG_PERMIT_REPLY, WritePayload(DialogReply{answer}));
}

bool CTavoshMessage::OnDialogReplyFromServer(ByteSpan packet) {
    DialogReply reply;
    if (!ReadPayload(packet, reply)) return false;
    m_bDialogReplyArrived = true;
    m_nDialogReplyCountdown = REPLY_COUNTDOWN;
    m_nDialogReply = reply.status;
    return true;
}

bool CTavoshMessage::CancelDialogRequestToServer() {
    if (!InSession()) return false;
    if (IsSessionHost()) {
        if (Lock().dialogPlayerId == LocalPlayerId()) ReleaseLock();
    } else {
        // Given up here even when the host cannot be told: a host that is gone holds nothing for this client.
        Network().SendSpecificMessage(Network().GetHostName(), CNetwork::SEND_GUARANTEED, MSG_TYPE_DIALOG,
                                      MSG_SUBTYPE_DIALOG_CANCEL_REQUEST, WritePayload(DialogCancel{}));
    }
    m_bDialogRequestPending = false;
    m_nDialogReply = 0;
    m_bDialogReplyArrived = false;
    m_nDialogReplyCountdown = 0;
    return true;
}

bool CTavoshMessage::OnCancelDialogRequestToServer(int32_t playerSlot, ByteSpan) {
    if (!Lock().dialogLocked || Lock().dialogPlayerId != Network().GetRawPlayerID(playerSlot)) return false;
    ReleaseLock();
    return true;
}

bool CTavoshMessage::DialogRequestKillOrUse() {
    if (!IsSessionHost() || !Lock().dialogLocked) return false;
    const int32_t holder = Lock().dialogPlayerId;
    CNetwork& network = Network();
    if (holder == LocalPlayerId()) {
        // The host's own grant that no conversation took up: the word to use it or give it back would go to the host
        // itself, which the session does not send, and the lock would be held for good.
        if (!InDialogInput()) CancelDialogRequestToServer();
        return true;
    }
    const int slot = network.FindPlayerLocationByID(holder, false);
    if (slot == -1) {
        // Its holder has left: nobody else would ever give it back.
        ReleaseLock();
        return true;
    }
    return network.SendSpecificMessage(network.GetPlayerName(slot), CNetwork::SEND_GUARANTEED, MSG_TYPE_DIALOG,
                                       MSG_SUBTYPE_DIALOG_KILL_OR_USE, {});
}

bool CTavoshMessage::OnDialogRequestKillOrUse(int32_t, ByteSpan) {
    // A client already in its conversation keeps the lock.
    if (InDialogInput()) return false;
    return CancelDialogRequestToServer();
}
