// CMessageHandler: routing, and the local queue.
#include "net/messages/message_handler.h"

#include "app/tavosh_mivrel.h"
#include "net/messages/message_kinds.h"
#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/game_object.h"

namespace {

bool Transmit(const CMessage& message, ByteSpan body, const CString& playerName, uint32_t flags) {
    return Network().SendSpecificMessage(playerName, CNetwork::SEND_GUARANTEED | flags, message.GetMsgType(),
                                         message.GetMsgSubType(), body);
}

// The slot of the player who acts for an object's owner, or -1.
int FindAddressee(int32_t ownerId) {
    const CNetwork& network = Network();
    const int slot = network.FindPlayerLocationByID(ownerId, false);
    // While an area loads, its objects have its id for an owner.
    if (slot >= 0 || Game().FindAreaID(ownerId)) return slot;
    // The host stands in for a player who has left.
    return network.FindPlayerLocationByID(network.GetPlayerID(network.m_nHostPlayerSlot), false);
}

}  // namespace

CMessageHandler& Messages() { return *g_pTavoshMivrel->GetMessageHandler(); }

void PostMessage(std::unique_ptr<CMessage> message, bool localOnly) {
    // Without a game there is no world to change.
    if (HasGameObject()) Messages().AddMessage(std::move(message), localOnly);
}

CMessageHandler::Result CMessageHandler::AddMessage(std::unique_ptr<CMessage> message, bool localOnly) {
    if (m_nHushes > 0) return NOT_ROUTED;
    const CMessage::CommType commType = message->GetCommType();
    const bool runHere = commType != CMessage::BROADCAST_OTHERS && commType != CMessage::BROADCAST_FORCED_OTHERS;
    const bool forced = commType == CMessage::BROADCAST_FORCED || commType == CMessage::BROADCAST_FORCED_OTHERS;

    if (commType < CMessage::SEND || commType > CMessage::PASS_THROUGH) return NOT_ROUTED;
    // Even at once, what is only for the others still goes to them and is not run here: run here it would be done a
    // second time on this machine, and the other machines would never hear of it.
    if (m_bImmediate && runHere) {
        message->Run();
        return NOT_ROUTED;
    }
    if (localOnly || commType == CMessage::PASS_THROUGH) {
        return runHere ? Queue(std::move(message), KEPT_LOCAL) : KEPT_LOCAL;
    }
    return commType == CMessage::SEND ? Send(std::move(message)) : Broadcast(std::move(message), runHere, forced);
}

void CMessageHandler::RunImmediately(std::unique_ptr<CMessage> message) {
    const bool wasImmediate = std::exchange(m_bImmediate, true);
    AddMessage(std::move(message));
    m_bImmediate = wasImmediate;
}

CMessageHandler::Result CMessageHandler::Queue(std::unique_ptr<CMessage> message, Result result) {
    m_queue.push_back(std::move(message));
    return result;
}

CMessageHandler::Result CMessageHandler::Send(std::unique_ptr<CMessage> message) {
    const CGameObject* target = FindObject(message->m_targetId);
    if (!target) return NOT_ROUTED;
    if (target->IsControlledHere()) return Queue(std::move(message), ROUTED);

    const Bytes body = message->MarshalMessage();
    if (body.empty()) return ROUTED;
    const int slot = FindAddressee(target->GetRemoteId().playerId);
    if (slot < 0) return NOT_ROUTED;

    const CNetwork::Player& addressee = Network().m_players[slot];
    const bool sent = Transmit(*message, body, addressee.m_sPlayerName, 0);
    // A host that stands in for the owner cannot send to itself.
    return !sent && addressee.m_nPlayerID == LocalPlayerId() ? Queue(std::move(message), ROUTED) : ROUTED;
}

CMessageHandler::Result CMessageHandler::Broadcast(std::unique_ptr<CMessage> message, bool runHere, bool forced) {
    if (InSession()) {
        const CGameObject* target = FindObject(message->m_targetId);
        if (forced || (target && target->IsControlledHere())) {
            const Bytes body = message->MarshalMessage();
            if (!body.empty()) Transmit(*message, body, {}, CNetwork::SEND_ALL_PLAYERS);
        }
    }
    return runHere ? Queue(std::move(message), ROUTED) : ROUTED;
}

bool CMessageHandler::ImportantMessage(ByteSpan packet) {
    const MessageKind* kind = FindMessageKind(packet);
    return kind && kind->redirect;
}

void CMessageHandler::AsynchronousUpdate() {
    while (!m_queue.empty()) {
        // Off the queue first: its run may add to the queue, or clear it.
        const std::unique_ptr<CMessage> message = std::move(m_queue.front());
        m_queue.pop_front();
        message->Run();
    }
    DispatchReceivedPackets();
}
