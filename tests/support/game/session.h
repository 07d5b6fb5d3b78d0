// Makes the running game believe that it is in a session of three: the host 11, and the clients 22 and 33.
#pragma once

#include "net/transport/network.h"
#include "world/game/globals.h"

inline void PretendSession(int localSlot) {
    CNetwork& network = Network();
    network.m_players = {{{11, "Host", true}, {22, "Ann", true}, {33, "Bob", true}}};
    network.m_bSessionOpen = true;
    network.m_bIsHost = localSlot == 0;
    network.m_nHostPlayerSlot = 0;
    network.m_nLocalPlayerSlot = localSlot;
    network.m_nLocalPlayerID = network.m_players[localSlot].m_nPlayerID;
}
