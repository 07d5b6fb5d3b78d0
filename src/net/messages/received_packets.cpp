// CMessageHandler: what the other machines of a session have sent, each to what understands it. Object messages run
// here at once; every other typed message goes to the host-client layer, which judges its sender; the rest is chat.
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "net/messages/message_kinds.h"
#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"
#include "world/objects/game_object.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using M = CTavoshMessage;

// A player who is still joining or choosing a character takes in only what it needs for that.
bool TakenBeforeReady(ByteSpan packet) {
    const uint8_t type = packet[CNetwork::SPEC_MSG_TYPE];
    const uint8_t subtype = packet[CNetwork::SPEC_MSG_SUBTYPE];
    return (type == M::MSG_TYPE_MPSETTINGS && subtype == M::MSG_SUBTYPE_MPSETTINGS_FULLSET) ||
           (type == M::MSG_TYPE_VERSION && subtype == M::MSG_SUBTYPE_VERSION_SERVER) ||
           (type == M::MSG_TYPE_PLAYERCHAR && subtype == M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY);
}

// Such a message tells what became of an object, and is told by the machine that controls it: taken from any sender,
// one player could change the others' creatures on every machine.
bool FromOwnerOnly(const MessageKind& kind) {
    const bool toOthers = kind.commType == CMessage::BROADCAST || kind.commType == CMessage::BROADCAST_OTHERS;
    return toOthers && kind.target != MessageKind::Target::None;
}

void RunObjectMessage(int32_t playerSlot, ByteSpan packet) {
    const MessageKind* kind = FindMessageKind(packet);
    if (!kind) return;
    const ByteSpan body = packet.subspan(CNetwork::SPEC_MSG_HEADER_LENGTH);
    if (FromOwnerOnly(*kind) && !CMessage::NamesNothingOrOwnedBy(body, Network().GetRawPlayerID(playerSlot))) return;
    if (const std::unique_ptr<CMessage> message = CMessage::FromPacket(packet)) message->Run();
}

void Dispatch(int32_t playerSlot, ByteSpan packet) {
    if (packet.empty()) return;
    if (packet[CNetwork::SPEC_MSG_FLAG] != CNetwork::SPEC_MSG_FLAG_ENABLED) {
        HostMessages().OnChatMessage(playerSlot, packet);
        return;
    }
    if (packet.size() < CNetwork::SPEC_MSG_HEADER_LENGTH) return;
    const bool ready = Game().GetMultiplayerSettings().GetPlayerReady(LocalPlayerId());
    if (!ready && !TakenBeforeReady(packet)) return;
    if (packet[CNetwork::SPEC_MSG_TYPE] == M::MSG_TYPE_CMESSAGE) {
        RunObjectMessage(playerSlot, packet);
    } else {
        HostMessages().DispatchMessage(playerSlot, packet);
    }
}

// A permission to talk that the host granted lapses unless a conversation takes it up within a few frames.
void CountDownDialogPermission(CTavoshMessage& host) {
    if (!host.m_bDialogRequestPending || !host.m_bDialogReplyArrived) return;
    if (--host.m_nDialogReplyCountdown < 0) host.CancelDialogRequestToServer();
}

}  // namespace

bool CMessage::NamesNothingOrOwnedBy(ByteSpan body, int32_t playerId) {
    ByteReader reader(body);
    const auto pair = reader.Read<RemoteObjectId>();
    int32_t localId = NO_OBJECT;
    if (!reader.Ok() || pair == RemoteObjectId() ||
        !Game().GetRemoteObjectArray().Find(pair.playerId, pair.objectId, localId))
        return true;
    const CGameObject* object = FindObject(localId);
    return !object || object->GetRemoteId().playerId == playerId;
}

void CMessageHandler::DispatchReceivedPackets() {
    CNetwork& network = Network();
    while (InSession() && network.PeekMessage()) {
        int fromSlot = -1;
        int toSlot = -1;
        const std::optional<Bytes> packet = network.FetchMessage(fromSlot, toSlot);
        if (!packet) break;
        Dispatch(fromSlot, *packet);
    }
    CTavoshMessage& host = HostMessages();
    if (IsSessionHost()) {
        host.PurgeDroppedPlayers();
        host.ObjectControl();
    }
    CountDownDialogPermission(host);
}
