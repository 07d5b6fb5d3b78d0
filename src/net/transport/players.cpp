// CNetwork: the six player slots, kept in step with the transport's players.
#include "foundation/containers.h"
#include "net/transport/network.h"

bool CNetwork::CreatePlayer(int& error) {
    if (!m_bSessionOpen || !m_bPlayerNameSet) {
        m_bPlayerCreated = false;
        return false;
    }
    // Every other player knows the name as the transport keeps it, and messages are routed by name: kept whole here,
    // the local slot would carry a name that no other side knows.
    if (m_sLocalPlayerName.View().size() > DPWrapper::NAME_LENGTH) {
        m_sLocalPlayerName = CString(m_sLocalPlayerName.View().substr(0, DPWrapper::NAME_LENGTH));
    }
    const bool nameTaken = !m_sLocalPlayerName.IsEmpty() && std::ranges::any_of(m_players, [&](const Player& player) {
        return player.m_nPlayerID != 0 && player.m_sPlayerName == m_sLocalPlayerName;
    });
    if (nameTaken) {
        m_bPlayerCreated = false;
        error = ERROR_PLAYEREXISTS;
        return false;
    }
    const int result = m_transport.CreatePlayer(&m_nLocalPlayerID, m_sLocalPlayerName.c_str(), nullptr, nullptr,
                                                m_bIsHost ? DP_Player::HOST_FLAG : 0);
    if (result != DPWrapper::RESULT_OK) {
        const bool noConnection = result == DPWrapper::RESULT_NO_CONNECTION || result == DPWrapper::RESULT_JOIN_ERROR;
        error = noConnection ? ERROR_CANNOTCONNECT : ERROR_CANNOTCREATEPLAYER;
        m_bPlayerCreated = false;
        return false;
    }
    m_bPlayerCreated = true;
    AddPlayerToList(m_nLocalPlayerID, m_sLocalPlayerName, m_bIsHost, true);
    error = ERROR_NONE;
    return true;
}

bool CNetwork::AddPlayerToList(int32_t id, const CString& name, bool host, bool visible) {
    // Id 0 marks an empty slot: a player listed under it would be counted, and never be found again.
    if (id == 0) return false;
    int empty = -1;
    for (int slot = 0; slot < MAX_PLAYERS; ++slot) {
        Player& player = m_players[slot];
        if (player.m_nPlayerID == 0) {
            if (empty == -1) empty = slot;
            continue;
        }
        if (player.m_nPlayerID == id) {
            player.m_bPlayerSeen = true;
            if (host) m_nHostPlayerSlot = slot;
            return false;
        }
        if (player.m_nPlayerID == m_nLocalPlayerID) m_nLocalPlayerSlot = slot;
    }
    if (empty == -1) return false;

    m_players[empty] = {id, name, visible, true};
    if (host) m_nHostPlayerSlot = empty;
    if (id == m_nLocalPlayerID) m_nLocalPlayerSlot = empty;
    ++m_nPlayerSlots;
    m_window[empty].Initialize(empty);
    m_hooks.OnMultiplayerPlayerJoin(id, name);
    return true;
}

void CNetwork::EmptySlot(int slot) {
    m_window[slot].FlushOutgoing(*this);
    m_window[slot].ShutDown(*this);
    m_players[slot] = {};
}

void CNetwork::EnumeratePlayers(int mode) {
    if (!m_bSessionOpen) return;
    if (mode == 0) {
        for (int slot = MAX_PLAYERS - 1; slot >= 0; --slot) EmptySlot(slot);
        m_nPlayerSlots = 0;
    }
    // Players who have left go first, so that a newcomer given the same id is not taken for them.
    for (const int32_t id : m_transport.TakeDepartures()) RemovePlayerFromList(id, false);
    if (!m_bSessionOpen) return;

    for (Player& player : m_players) player.m_bPlayerSeen = false;
    m_transport.EnumPlayers([this](int32_t id, int index, const char* name, uint32_t flags) {
        return CNetworkEnumPlayersCallback(id, index, name, flags);
    });
    if (mode != 1) return;
    for (int slot = 0; slot < MAX_PLAYERS && m_bSessionOpen; ++slot) {
        if (m_players[slot].m_nPlayerID != 0 && !m_players[slot].m_bPlayerSeen)
            RemovePlayerFromList(m_players[slot].m_nPlayerID, false);
    }
}

bool CNetwork::CNetworkEnumPlayersCallback(int32_t id, int, const char* name, uint32_t flags) {
    AddPlayerToList(id, name, (flags & DP_Player::HOST_FLAG) != 0, true);
    return true;
}

bool CNetwork::RemovePlayerFromList(int32_t id, bool silent) {
    const int slot = FindPlayerLocationByID(id, true);
    if (slot == -1) return false;
    if (slot == m_nHostPlayerSlot) {
        if (!silent) {
            m_hooks.OnMultiplayerSessionToClose();
            if (!m_bSessionOpen) return true;
        }
        OnCloseSession();
        return true;
    }
    const Player leaving = m_players[slot];
    m_hooks.OnMultiplayerPlayerLeave(id, leaving.m_sPlayerName);
    m_window[slot].ShutDown(*this);
    m_players[slot] = {};
    --m_nPlayerSlots;
    // The local slot names only an occupied slot: left, fetched messages would name the next player there as theirs.
    if (slot == m_nLocalPlayerSlot) m_nLocalPlayerSlot = -1;
    return true;
}

bool CNetwork::KickPlayer(int32_t id, bool silent) {
    const int slot = FindPlayerLocationByID(id, true);
    const CString name = slot == -1 ? CString() : m_players[slot].m_sPlayerName;
    if (!RemovePlayerFromList(id, silent)) return false;

    // The notice reads like a line of chat: the name and the text, each after a byte of its length. Each is cut to
    // what its byte can count: a longer one would wrap its byte, and the reader would find a few letters and a tail of
    // stray bytes.
    const auto counted = [](std::string_view text) { return text.substr(0, UINT8_MAX); };
    ByteWriter notice;
    for (const std::string_view text : {counted(name.View()), counted(m_sKickText.View())}) {
        notice(static_cast<uint8_t>(text.size()));
        notice.WriteText(text);
    }
    m_systemWindow.AddToIncomingQueue(SYSTEM_SENDER, m_nLocalPlayerID, notice.Take());

    m_transport.DestroyPlayer(id);
    return true;
}

bool CNetwork::MakePlayersVisible() {
    bool marked = false;
    for (Player& player : m_players) {
        if (player.m_nPlayerID == 0 || player.m_bPlayerVisible) continue;
        player.m_bPlayerVisible = true;
        marked = true;
        m_hooks.OnMultiplayerPlayerVisible(player.m_nPlayerID);
    }
    return marked;
}

// ---- Lookups

int32_t CNetwork::GetPlayerID(int slot) const {
    const Player* player = ElementAt(m_players, slot);
    return player && player->m_bPlayerVisible ? player->m_nPlayerID : 0;
}

int32_t CNetwork::GetRawPlayerID(int slot) const {
    const Player* player = ElementAt(m_players, slot);
    return player ? player->m_nPlayerID : 0;
}

CString CNetwork::GetPlayerName(int slot) const {
    const Player* player = ElementAt(m_players, slot);
    return player && player->m_bPlayerVisible ? player->m_sPlayerName : CString();
}

CString CNetwork::GetRawPlayerName(int slot) const {
    const Player* player = ElementAt(m_players, slot);
    return player ? player->m_sPlayerName : CString();
}

CString CNetwork::GetHostPlayerName() const { return GetRawPlayerName(m_nHostPlayerSlot); }

int CNetwork::FindPlayerNumberByName(const CString& name) const {
    const Player* player = FindIf(m_players, [&](const Player& slot) { return slot.m_sPlayerName == name; });
    return player ? static_cast<int>(player - m_players.data()) : -1;
}

int32_t CNetwork::FindPlayerIDByName(const CString& name, bool includeJoining) const {
    if (name.IsEmpty()) return 0;
    const Player* player = FindIf(m_players, [&](const Player& slot) { return slot.m_sPlayerName == name; });
    return player && (player->m_bPlayerVisible || includeJoining) ? player->m_nPlayerID : 0;
}

int CNetwork::FindPlayerLocationByID(int32_t playerId, bool includeJoining) const {
    if (playerId == 0) return -1;
    const Player* player = FindIf(m_players, [&](const Player& slot) {
        return slot.m_nPlayerID == playerId && (slot.m_bPlayerVisible || includeJoining);
    });
    return player ? static_cast<int>(player - m_players.data()) : -1;
}

int CNetwork::FindPlayerLocationByName(const CString& name, bool includeJoining) const {
    if (name.IsEmpty()) return -1;
    const Player* player = FindIf(m_players, [&](const Player& slot) {
        return slot.m_sPlayerName == name && (slot.m_bPlayerVisible || includeJoining);
    });
    return player ? static_cast<int>(player - m_players.data()) : -1;
}
