#include "foundation/containers.h"
#include "net/transport/network.h"

int CNetwork::FindPlayerLocationByID(int32_t playerId, bool includeJoining) const {
    const Player* player = FindIf(m_players, [&](const Player& slot) { return slot.id == playerId; });
    const bool counts = player && playerId != 0 && (player->visible || includeJoining);
    return counts ? static_cast<int>(player - m_players.data()) : -1;
}

int32_t CNetwork::FindPlayerIDByName(const CString& name, bool includeJoining) const {
    const Player* player = FindIf(m_players, [&](const Player& slot) { return slot.name == name; });
    return player && !name.IsEmpty() && (player->visible || includeJoining) ? player->id : 0;
}

CString CNetwork::GetPlayerName(int slot) const {
    return IsIndexOf(m_players, slot) ? m_players[slot].name : CString();
}
