// Only the host changes the time: clients ask it for a jump, and follow what it announces.
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/globals.h"

bool CTavoshMessage::TimeChangeToServer(uint32_t ticks) {
    const CString host = Network().GetHostName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    ByteWriter payload;
    payload(ticks);
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_TIME_SYNCH, MSG_SUBTYPE_TIME_CHANGE,
                                         payload.Take());
}

bool CTavoshMessage::TimeSynchBroadcast(uint32_t time, bool jump) {
    if (!IsSessionHost()) return false;
    ByteWriter payload;
    payload(time, uint8_t{jump});
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                         MSG_TYPE_TIME_SYNCH, MSG_SUBTYPE_TIME_SYNCH_BROADCAST, payload.Take());
}
