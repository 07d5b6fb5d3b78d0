// CTavoshMessage: the players who have left the session.
#include <algorithm>

#include "net/host/host_messages.h"

void CTavoshMessage::AddDroppedPlayer(int32_t playerId) {
    const auto place = std::find(m_droppedPlayerIds.begin(), m_droppedPlayerIds.end(), 0);
    if (place == m_droppedPlayerIds.end()) return;
    *place = playerId;
    m_bDroppedPlayersPending = true;
}
