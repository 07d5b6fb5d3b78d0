#include "world/rules/multiplayer_settings.h"

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/rules/host_authority.h"

namespace {

using Host = CTavoshMessage;

int32_t HostPlayerId() { return Network().GetPlayerID(Network().m_nHostPlayerSlot); }

void Broadcast(bool wanted = true) {
    if (wanted && IsSessionHost()) HostMessages().SendFullSettingsToClients();
}

bool IsSlot(int slot) { return slot >= 0 && slot < CMultiplayerSettings::MAX_CHARACTERS; }

}  // namespace

// ---- Permissions

bool CGamePermission::GetSinglePermission(int id) const {
    if (Game().m_campaign.m_hostRuleFlag) return id != CHAR_RECORDS;
    return !InSession() || (IsIndexOf(m_flags, id) && m_flags[id]);
}

void CGamePermission::SetSinglePermission(int id, bool value) {
    if (IsIndexOf(m_flags, id)) m_flags[id] = value;
}

CGamePermission CGamePermission::InForce() const {
    CGamePermission inForce;
    for (int id = 0; id < TOTAL_PERMISSIONS; ++id) inForce.m_flags[id] = GetSinglePermission(id);
    return inForce;
}

CMultiplayerSettings::CMultiplayerSettings() {
    for (CGamePermission& set : std::span(m_permissions).subspan(1)) {
        set.SetAllPermissions(false);
        set.SetSinglePermission(CGamePermission::MODIFY_CHARS, true);
    }
    if (IsSessionHost()) m_controllers.fill(LocalPlayerId());
}

size_t CMultiplayerSettings::SetAt(int location) {
    return Network().GetPlayerID(location) != 0 ? static_cast<size_t>(location) : DEFAULT_SET;
}

bool CMultiplayerSettings::GetPermission(int location, int id) const {
    return m_permissions[SetAt(location)].GetSinglePermission(id);
}

void CMultiplayerSettings::SetPermission(int location, int id, bool value, bool broadcast) {
    if (!HostDecides(&Host::SendPermissionToServer, Network().GetPlayerName(location), id, value)) return;

    // The host cannot take a permission from itself.
    if (SetAt(location) != DEFAULT_SET && Network().GetPlayerID(location) == LocalPlayerId()) {
        value = true;
        Game().GetLocalPermissions().SetSinglePermission(id, true);
    }
    CGamePermission& set = m_permissions[SetAt(location)];
    set.SetSinglePermission(id, value);
    if (value && id == CGamePermission::LEADER) set.SetAllPermissions(true);
    if (value && id == CGamePermission::PURCHASING) set.SetSinglePermission(CGamePermission::DIALOG, true);
    Broadcast(broadcast);
}

void CMultiplayerSettings::ResetPermissionsForPlayer(int location, bool broadcast) {
    if (!IsSessionHost() || location < 0 || location >= MAX_PLAYERS) return;
    m_permissions[location] = m_permissions[DEFAULT_SET].InForce();
    Broadcast(broadcast);
}

// ---- Players and characters

bool CMultiplayerSettings::GetPlayerReady(int32_t playerId) const {
    return playerId != 0 && Contains(m_readyPlayers, playerId);
}

bool CMultiplayerSettings::GetPlayerReady(int16_t location) const {
    return GetPlayerReady(Network().GetPlayerID(location));
}

void CMultiplayerSettings::SetPlayerReady(int32_t playerId, bool ready, bool broadcast) {
    if (!HostDecides(&Host::SendPlayerReadyToServer, playerId, ready)) return;
    const auto before = m_readyPlayers;
    if (!ready) {
        std::replace(m_readyPlayers.begin(), m_readyPlayers.end(), playerId, 0);
    } else if (!GetPlayerReady(playerId)) {
        if (int32_t* place = FindIf(m_readyPlayers, [](int32_t id) { return id == 0; })) *place = playerId;
    }
    Broadcast(broadcast && m_readyPlayers != before);
}

int CMultiplayerSettings::GetCharacterControlledByPlayer(int slot) {
    if (!IsSlot(slot)) return -1;
    const int location = Network().FindPlayerLocationByID(m_controllers[slot], false);
    if (location != -1 || Network().m_nHostPlayerSlot == -1) return location;
    m_controllers[slot] = HostPlayerId();
    Broadcast();
    return Network().m_nHostPlayerSlot;
}

void CMultiplayerSettings::SetCharacterControlledByPlayer(int slot, int location, bool broadcast, bool release) {
    if (!IsSlot(slot)) return;
    if (!HostDecides(&Host::SendCharacterControlToServer, Network().GetPlayerName(location), slot, broadcast,
                     release)) {
        return;
    }
    const int32_t playerId = Network().GetPlayerID(location);
    if (playerId == 0 || m_characterStatus[slot] == CHARSTATUS_CREATING_CHARACTER) return;

    if (m_controllers[slot] != playerId && release && m_characterStatus[slot] == CHARSTATUS_CHARACTER) {
        HostMessages().UpdateDemandCharacters(false, static_cast<int16_t>(slot), 0, true);
        HostMessages().BroadcastUpdateCharacterSlot(false, static_cast<int16_t>(slot), false);
    }
    m_controllers[slot] = playerId;
    Broadcast(broadcast);
    if (!m_bArbitrationLocked && Game().m_lifecycle.initialized) {
        HostMessages().ObjectControlSuggestion(playerId, Game().GetCharacterSlot(slot));
    }
}

bool CMultiplayerSettings::GetCharacterReady(int slot) const { return IsSlot(slot) && m_characterReady[slot]; }

void CMultiplayerSettings::SetCharacterReady(int slot, bool ready, bool broadcast) {
    if (!InSession() || !IsSlot(slot)) return;
    m_characterReady[slot] = ready;
    if (HostDecides(&Host::SendCharacterReadyToServer, slot, ready)) Broadcast(broadcast);
}

void CMultiplayerSettings::StoreCharacterReady(int slot, bool ready) {
    if (IsSlot(slot)) m_characterReady[slot] = ready;
}

uint8_t CMultiplayerSettings::GetCharacterStatus(int slot) const {
    return IsSlot(slot) ? m_characterStatus[slot] : uint8_t{CHARSTATUS_NO_CHARACTER};
}

void CMultiplayerSettings::EmptySlot(int slot, CharacterStatus status) {
    m_characterStatus[slot] = status;
    if (m_controllers[slot] != LocalPlayerId()) Game().ClearCharacterSlot(slot);
}

void CMultiplayerSettings::SignalCharacterStatus(int slot, uint8_t signal, bool force, bool broadcast) {
    if (!IsSlot(slot)) return;
    const bool own = m_controllers[slot] == LocalPlayerId();
    if (IsSessionClient() && !own) return;
    if (!HostDecides(&Host::SendCharacterSlotStatusToServer, static_cast<int16_t>(slot), signal)) return;

    m_characterReady[slot] = false;
    switch (signal) {
        case SIGNAL_CREATION_START: EmptySlot(slot, CHARSTATUS_CREATING_CHARACTER); break;
        case SIGNAL_CREATION_CANCEL:
        case SIGNAL_DELETED: EmptySlot(slot, CHARSTATUS_NO_CHARACTER); break;
        case SIGNAL_CREATION_COMPLETE:
        case SIGNAL_IMPORTED:
            if (own || force) {
                m_characterStatus[slot] = CHARSTATUS_CHARACTER;
            } else {
                const int location = Network().FindPlayerLocationByID(m_controllers[slot], false);
                HostMessages().DemandCharacterSlot(static_cast<int16_t>(slot), false, static_cast<int16_t>(location));
            }
            break;
        default: break;
    }
    Broadcast(broadcast);
}

void CMultiplayerSettings::SetServerOnLoadGame(int32_t playerId) {
    if (!InSession()) return;
    m_savedControllers = m_controllers;
    m_controllers.fill(playerId);
}

void CMultiplayerSettings::ResetServerOnLoadGame() {
    if (InSession()) m_controllers = m_savedControllers;
}

void CMultiplayerSettings::OnDropPlayer(int32_t playerId) {
    std::replace(m_readyPlayers.begin(), m_readyPlayers.end(), playerId, 0);
    for (int slot = 0; slot < MAX_CHARACTERS; ++slot) {
        if (m_controllers[slot] != playerId) continue;
        m_controllers[slot] = HostPlayerId();
        if (m_characterStatus[slot] == CHARSTATUS_CREATING_CHARACTER || Game().GetCharacterSlot(slot) == NO_OBJECT) {
            m_characterStatus[slot] = CHARSTATUS_NO_CHARACTER;
        }
    }
    if (IsSessionHost()) TakeOverScreens(playerId);
}

// The others would wait for ever on whatever the player was doing for them all.
void CMultiplayerSettings::TakeOverScreens(int32_t playerId) {
    CGameSave& input = Game().m_gameSave;
    // The game's lock says who leads the talk that runs: a talk whose leader has gone would hold every machine in it.
    SessionState& talk = Game().m_session;
    const bool ledTheTalk = talk.dialogLocked && talk.dialogPlayerId == playerId;
    const bool askedForTalk = m_bDialogRequested && m_nDialogPlayerId == playerId;
    if (ledTheTalk) {
        talk.dialogPlayerId = HostPlayerId();
        talk.dialogLockTicks = 0;
    }
    if (askedForTalk) m_nDialogPlayerId = HostPlayerId();
    if (ledTheTalk || askedForTalk) {
        m_nDialogState = 0;
        if (input.m_mode == CGameSave::MODE_DIALOG_WATCHING) WorldScreen().m_conversation.m_bInControlOfDialog = true;
    }
    if (m_bStoreInUse && m_nStorePlayerId == playerId && g_pTavoshMivrel->IsActive(Screen::Store)) {
        m_nStorePlayerId = HostPlayerId();
        WorldScreen().m_panels.m_bStoreLocalCustomer = true;
        g_pTavoshMivrel->GetActiveEngine()->OnLeaderDropped(playerId);
        input.SetInputMode(CGameSave::MODE_NORMAL);
    }
    if (g_pTavoshMivrel->IsActive(Screen::WorldMap)) g_pTavoshMivrel->GetActiveEngine()->OnLeaderDropped(playerId);
}

// ---- Options

void CMultiplayerSettings::SetImportingCharacterOption(uint8_t option) {
    if (!HostDecides(&Host::SendImportingOptionToServer, option)) return;
    m_nImportingOption = option;
    Broadcast();
}

void CMultiplayerSettings::SetRestrictStoreOption(bool restricted) {
    if (!HostDecides(&Host::SendRestrictStoreOptionToServer, restricted)) return;
    m_bRestrictStore = restricted;
    Broadcast();
}

void CMultiplayerSettings::SetListenToJoinOption(bool listen, bool broadcast) {
    if (!HostDecides(&Host::SendJoinRequestOptionToServer, listen)) return;
    m_bListenToJoin = listen;
    Network().SetJoinEnabled(listen);
    Network().SetInSessionOptions();
    Broadcast(broadcast);
}

// There is no message with which a client could ask for it.
void CMultiplayerSettings::SetAllowReformPartyOption(bool allow, bool broadcast) {
    if (!IsSessionHost()) return;
    m_bAllowReformParty = allow;
    Broadcast(broadcast);
}

void CMultiplayerSettings::SetArbitrationLockStatus(bool locked) {
    if (!InSession()) return;
    m_bArbitrationLocked = locked;
    LuaSetGlobal("multiplayerFromInGame", !locked);
    if (IsSessionHost()) HostMessages().SendArbitrationLockStatus(locked);
}

void CMultiplayerSettings::SetArbitrationLockAllowInput(bool allow) {
    if (!InSession()) return;
    m_bArbitrationAllowsInput = allow;
    if (IsSessionHost()) HostMessages().SendArbitrationLockAllowInput(allow);
}

void CMultiplayerSettings::SetCharacterCreationLocation(const CString& area, CPoint point) {
    if (!IsSessionHost()) return;
    m_sCreationArea = area;
    m_ptCreation = point;
    Broadcast();
}
