// CTavoshMessage: taking in one kind of message while the frame loop stands still. A machine that blocks for an answer
// of its own still serves the requests that others may be blocked on, or two machines could wait for each other.
#include <utility>

#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/globals.h"

namespace {

// In the order in which they are served.
constexpr std::pair<uint8_t, uint8_t> SERVED_WHILE_BLOCKED[] = {
    {CTavoshMessage::MSG_TYPE_RESOURCE, CTavoshMessage::MSG_SUBTYPE_RESOURCE_DEMAND},
    {CTavoshMessage::MSG_TYPE_MPSETTINGS, CTavoshMessage::MSG_SUBTYPE_MPSETTINGS_FULLDEMAND},
    {CTavoshMessage::MSG_TYPE_PLAYERCHAR, CTavoshMessage::MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND},
    {CTavoshMessage::MSG_TYPE_PLAYERCHAR, CTavoshMessage::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT},
    {CTavoshMessage::MSG_TYPE_SWAPITEM, CTavoshMessage::MSG_SUBTYPE_SWAPITEM_REQUEST},
    {CTavoshMessage::MSG_TYPE_DIALOG, CTavoshMessage::MSG_SUBTYPE_DIALOG_PERMIT_REQUEST},
    {CTavoshMessage::MSG_TYPE_LEAVEAREALUA, CTavoshMessage::MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REQUEST},
    {CTavoshMessage::MSG_TYPE_LEAVEAREANAME, CTavoshMessage::MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REQUEST},
    {CTavoshMessage::MSG_TYPE_MPSETTINGS, CTavoshMessage::MSG_SUBTYPE_MPSETTINGS_DEMAND_NIGHTMAREMODE},
};

// The first that a player has sent, by slot; empty when none has.
Bytes TakeSpecificMessage(uint8_t type, uint8_t subtype, int32_t& playerSlot) {
    CNetwork& network = Network();
    for (int32_t slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        const CString name = network.GetRawPlayerName(slot);
        if (network.GetRawPlayerID(slot) == 0 || !network.PeekSpecificMessage(name, type, subtype)) continue;
        playerSlot = slot;
        return network.FetchSpecificMessage(name, type, subtype).value_or(Bytes());
    }
    return {};
}

}  // namespace

Bytes CTavoshMessage::PollSpecificMessageType(uint8_t type, uint8_t subtype, int32_t& playerSlot) {
    Network().ThreadLoop();
    return TakeSpecificMessage(type, subtype, playerSlot);
}

void CTavoshMessage::HandleBlockingMessages() {
    m_bInBlockingWait = true;
    Network().ThreadLoop();
    for (const auto& [type, subtype] : SERVED_WHILE_BLOCKED) {
        int32_t slot = -1;
        const Bytes message = TakeSpecificMessage(type, subtype, slot);
        if (!message.empty()) DispatchMessage(slot, message);
    }
    m_bInBlockingWait = false;
}
