// CTavoshMessage: the multiplayer settings. A client's setter asks the host, whose setter changes the value and sends
// the whole record to everybody; a client may ask for the record, or for the nightmare flags, at any time. Who may ask
// for what is the catalogue's to decide: these handlers only apply.
#include <optional>

#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/front/multiplayer_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using M = CTavoshMessage;

// The requests' payloads, each read and written by its one field list.
struct PermissionChange {
    int32_t playerId = 0;  // 0: the default set
    int32_t permission = 0;
    uint8_t value = 0;

    static void Fields(auto& io, auto& self) { io(self.playerId, self.permission, self.value); }
};

struct PlayerReady {
    int32_t playerId = 0;
    uint8_t ready = 0;

    static void Fields(auto& io, auto& self) { io(self.playerId, self.ready); }
};

struct CharacterControl {
    int32_t slot = 0;
    int32_t playerId = 0;  // 0: nobody
    uint8_t broadcast = 0;
    uint8_t release = 0;  // the character's state is first fetched from its former controller

    static void Fields(auto& io, auto& self) { io(self.slot, self.playerId, self.broadcast, self.release); }
};

struct CharacterReady {
    int32_t slot = 0;
    uint8_t ready = 0;

    static void Fields(auto& io, auto& self) { io(self.slot, self.ready); }
};

struct GoreRequirement {
    uint32_t gore = 0;
    uint32_t goreAllowed = 0;

    static void Fields(auto& io, auto& self) { io(self.gore, self.goreAllowed); }
};

struct SlotStatus {
    int16_t slot = 0;
    uint8_t status = 0;

    static void Fields(auto& io, auto& self) { io(self.slot, self.status); }
};

// The bits of the nightmare settings.
constexpr uint8_t NIGHTMARE_MODE = 0x1;
constexpr uint8_t STORY_MODE = 0x2;
constexpr uint8_t NIGHTMARE_BONUS_GOLD = 0x4;
constexpr uint8_t NIGHTMARE_BONUS_XP = 0x8;

template <class Payload>
Payload Read(ByteSpan packet) {
    Payload payload;
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    reader(payload);
    return payload;
}

// The first payload byte; none when the packet ends before it.
std::optional<uint8_t> FirstByte(ByteSpan packet) {
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const auto byte = reader.Read<uint8_t>();
    return reader.Ok() ? std::optional(byte) : std::nullopt;
}

bool ToHost(uint8_t subtype, ByteSpan payload) {
    const CString host = Network().GetHostPlayerName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, M::MSG_TYPE_MPSETTINGS, subtype, payload);
}

// To one player, or to everybody; either way those still joining too, since a player is told as it joins: sent to
// visible players only, what a joining player is told would be lost.
bool FromHost(const CString& player, uint8_t subtype, ByteSpan payload) {
    if (!IsSessionHost()) return false;
    const uint32_t flags = (player.IsEmpty() ? CNetwork::SEND_ALL_PLAYERS : 0) | CNetwork::SEND_GUARANTEED |
                           CNetwork::SEND_JOINING_PLAYERS;
    return Network().SendSpecificMessage(player, flags, M::MSG_TYPE_MPSETTINGS, subtype, payload);
}

bool ToAll(uint8_t subtype, ByteSpan payload) {
    if (!IsSessionHost()) return false;
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                         M::MSG_TYPE_MPSETTINGS, subtype, payload);
}

// The visible player of that name; 0 for an empty or unknown one.
int32_t PlayerIdOf(const CString& name) { return name.IsEmpty() ? 0 : Network().FindPlayerIDByName(name, false); }

// The slot of a player id; none for 0, even when a free slot has id 0.
int LocationOf(int32_t playerId) {
    return playerId == 0 ? CMultiplayerSettings::DEFAULT_LOCATION : Network().FindPlayerLocationByID(playerId, false);
}

CMultiplayerSettings& Settings() { return Game().GetMultiplayerSettings(); }

// Once the host has locked the settings for a change of characters, every client goes to the lobby with it; the
// screens that lead there by themselves stay.
void FollowIntoLobby() {
    CTavoshMivrel& app = *g_pTavoshMivrel;
    if (app.IsActive(Screen::Load) || app.IsActive(Screen::CreateChar) || app.IsActive(Screen::Connection)) return;
    CScreenMultiPlayer* lobby = app.GetEngineMultiPlayer();
    if (!lobby) return;
    const auto startLobby = [&] {
        lobby->m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
        lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_ARBITRATION);
    };
    if (!app.IsActive(Screen::MultiPlayer)) {
        Game().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
        startLobby();
        app.SelectEngine(lobby);
    } else if (lobby->m_nEngineState != CScreenMultiPlayer::STATE_ARBITRATION) {
        startLobby();
    }
}

}  // namespace

// ---- A client's requests

bool CTavoshMessage::SendPermissionToServer(const CString& player, int32_t permission, bool value) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_PERMISSION,
                  EncodeFields(PermissionChange{PlayerIdOf(player), permission, uint8_t{value}}));
}

bool CTavoshMessage::SendPlayerReadyToServer(int32_t playerId, bool ready) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_PLAYER_READY, EncodeFields(PlayerReady{playerId, uint8_t{ready}}));
}

bool CTavoshMessage::SendCharacterControlToServer(const CString& player, int32_t slot, bool broadcast, bool release) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_CHAR_CONTROL,
                  EncodeFields(CharacterControl{slot, PlayerIdOf(player), uint8_t{broadcast}, uint8_t{release}}));
}

bool CTavoshMessage::SendCharacterReadyToServer(int32_t slot, bool ready) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_CHAR_READY, EncodeFields(CharacterReady{slot, uint8_t{ready}}));
}

bool CTavoshMessage::SendGoreRequirementToServer(uint32_t gore, uint32_t goreAllowed) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_GORE_LEVEL, EncodeFields(GoreRequirement{gore, goreAllowed}));
}

bool CTavoshMessage::SendImportingOptionToServer(uint8_t option) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_IMPORTING, EncodeFields(option));
}

bool CTavoshMessage::SendRestrictStoreOptionToServer(bool restricted) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_RESTRICT_STORE, EncodeFields(uint8_t{restricted}));
}

bool CTavoshMessage::SendJoinRequestOptionToServer(bool listen) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_LISTEN_JOIN, EncodeFields(uint8_t{listen}));
}

bool CTavoshMessage::SendCharacterSlotStatusToServer(int16_t slot, uint8_t signal) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_SLOT_STATUS, EncodeFields(SlotStatus{slot, signal}));
}

bool CTavoshMessage::SendArbitrationLockRequestToServer(uint8_t locked) {
    return ToHost(MSG_SUBTYPE_MPSETTINGS_LOCK_REQUEST, EncodeFields(locked));
}

bool CTavoshMessage::DemandFullSettingsFromServer(bool wait) {
    CNetwork& network = Network();
    const CString host = network.GetHostPlayerName();
    if (!ToHost(MSG_SUBTYPE_MPSETTINGS_FULLDEMAND, {})) return false;
    if (!wait) return true;
    if (!WaitForReply(host, MSG_TYPE_MPSETTINGS, MSG_SUBTYPE_MPSETTINGS_FULLSET)) return false;
    const Bytes reply =
        network.FetchSpecificMessage(host, MSG_TYPE_MPSETTINGS, MSG_SUBTYPE_MPSETTINGS_FULLSET).value_or(Bytes());
    // Only what is still the host's record, to a machine that is still its client.
    return IsSessionClient() && network.GetHostPlayerName() == host &&
           OnSettingsFullSet(network.m_nHostPlayerSlot, reply);
}

bool CTavoshMessage::DemandSettingsNightmareMode(bool wait) {
    CNetwork& network = Network();
    const CString host = network.GetHostPlayerName();
    if (!ToHost(MSG_SUBTYPE_MPSETTINGS_DEMAND_NIGHTMAREMODE, {})) return false;
    if (!wait) return true;
    if (!WaitForReply(host, MSG_TYPE_MPSETTINGS, MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE)) return false;
    const Bytes reply =
        network.FetchSpecificMessage(host, MSG_TYPE_MPSETTINGS, MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE).value_or(Bytes());
    return reply.size() > CNetwork::SPEC_MSG_HEADER_LENGTH && OnSettingsNightmareMode(network.m_nHostPlayerSlot, reply);
}

// ---- The host's announcements

bool CTavoshMessage::SendFullSettingsToClients(const CString& player) {
    if (!IsSessionHost()) return false;
    return FromHost(player, MSG_SUBTYPE_MPSETTINGS_FULLSET, Settings().Marshal());
}

bool CTavoshMessage::SendSettingsNightmareMode(const CString& player) {
    if (!IsSessionHost()) return false;
    const CGameOptions& options = Options();
    const uint8_t bits = (options.m_bNightmareMode ? NIGHTMARE_MODE : 0) | (options.m_bStoryMode ? STORY_MODE : 0) |
                         (options.m_bNightmareBonusGold ? NIGHTMARE_BONUS_GOLD : 0) |
                         (options.m_bNightmareBonusXP ? NIGHTMARE_BONUS_XP : 0);
    return FromHost(player, MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE, EncodeFields(bits));
}

bool CTavoshMessage::SendArbitrationLockStatus(bool locked) {
    return ToAll(MSG_SUBTYPE_MPSETTINGS_LOCK_STATUS, EncodeFields(uint8_t{locked}));
}

bool CTavoshMessage::SendArbitrationLockAllowInput(bool allow) {
    return ToAll(MSG_SUBTYPE_MPSETTINGS_LOCK_ALLOW_INPUT, EncodeFields(uint8_t{allow}));
}

// ---- On the host

bool CTavoshMessage::OnSettingsFullDemanded(int32_t playerSlot) {
    return SendFullSettingsToClients(Network().GetRawPlayerName(playerSlot));
}

bool CTavoshMessage::OnDemandSettingsNightmareMode(int32_t playerSlot) {
    return SendSettingsNightmareMode(Network().GetRawPlayerName(playerSlot));
}

// From the host, a client takes its own permission at once; the settings' copy follows with the next record, since a
// client's setter would only ask the host again.
bool CTavoshMessage::OnSettingsPermissionSet(int32_t, ByteSpan packet) {
    const auto change = Read<PermissionChange>(packet);
    if (change.playerId == LocalPlayerId()) {
        Game().GetLocalPermissions().SetSinglePermission(change.permission, change.value != 0);
    }
    if (IsSessionHost())
        Settings().SetPermission(LocationOf(change.playerId), change.permission, change.value != 0, true);
    return true;
}

bool CTavoshMessage::OnSettingsPlayerReadySet(int32_t, ByteSpan packet) {
    const auto ready = Read<PlayerReady>(packet);
    Settings().SetPlayerReady(ready.playerId, ready.ready != 0, true);
    return true;
}

bool CTavoshMessage::OnSettingsCharacterControlSet(int32_t, ByteSpan packet) {
    const auto control = Read<CharacterControl>(packet);
    CMultiplayerSettings& settings = Settings();
    if (IsSessionClient()) {
        if (IsIndexOf(settings.m_controllers, control.slot)) settings.m_controllers[control.slot] = control.playerId;
        return true;
    }
    settings.SetCharacterControlledByPlayer(control.slot, LocationOf(control.playerId), control.broadcast != 0,
                                            control.release != 0);
    SendFullSettingsToClients();
    return true;
}

bool CTavoshMessage::OnSettingsCharacterReadySet(int32_t, ByteSpan packet) {
    const auto ready = Read<CharacterReady>(packet);
    CMultiplayerSettings& settings = Settings();
    // The setter would ask the host again.
    if (IsSessionClient()) {
        settings.StoreCharacterReady(ready.slot, ready.ready != 0);
        return true;
    }
    settings.SetCharacterReady(ready.slot, ready.ready != 0, true);
    SendFullSettingsToClients();
    return true;
}

// Whoever asks for less gore lowers it for everybody.
bool CTavoshMessage::OnSettingsGoreRequirement(int32_t, ByteSpan packet) {
    const auto asked = Read<GoreRequirement>(packet);
    CGameOptions& options = Options();
    bool lowered = false;
    if (asked.goreAllowed < options.m_goreAllowed) {
        options.m_goreAllowed = asked.goreAllowed;
        lowered = true;
    }
    if (asked.gore < options.m_gore) {
        options.m_gore = asked.gore;
        lowered = true;
    }
    if (lowered) SendFullSettingsToClients();
    return true;
}

// The three options: a client stores what the host tells it; the host applies a leader's request.
bool CTavoshMessage::OnSettingsImportingOptionSet(int32_t, ByteSpan packet) {
    const std::optional<uint8_t> option = FirstByte(packet);
    if (!option) return false;
    if (IsSessionClient()) {
        Settings().m_nImportingOption = *option;
        return true;
    }
    Settings().SetImportingCharacterOption(*option);
    SendFullSettingsToClients();
    return true;
}

bool CTavoshMessage::OnSettingsRestrictStoreOptionSet(int32_t, ByteSpan packet) {
    const std::optional<uint8_t> restrict = FirstByte(packet);
    if (!restrict) return false;
    if (IsSessionClient()) {
        Settings().m_bRestrictStore = * restrict != 0;
        return true;
    }
    Settings().SetRestrictStoreOption(*restrict != 0);
    SendFullSettingsToClients();
    return true;
}

bool CTavoshMessage::OnSettingsJoinRequestOptionSet(int32_t, ByteSpan packet) {
    const std::optional<uint8_t> listen = FirstByte(packet);
    if (!listen) return false;
    if (IsSessionClient()) {
        Settings().m_bListenToJoin = *listen != 0;
        return true;
    }
    Settings().SetListenToJoinOption(*listen != 0, true);
    SendFullSettingsToClients();
    return true;
}

bool CTavoshMessage::OnSettingsCharacterSlotStatus(int32_t, ByteSpan packet) {
    const auto status = Read<SlotStatus>(packet);
    Settings().SignalCharacterStatus(status.slot, status.status, false, true);
    return true;
}

bool CTavoshMessage::OnSettingsArbitrationLockRequest(int32_t, ByteSpan packet) {
    const std::optional<uint8_t> lock = FirstByte(packet);
    if (!lock) return false;
    Settings().SetArbitrationLockStatus(*lock != 0);
    return true;
}

// ---- On a client

bool CTavoshMessage::OnSettingsFullSet(int32_t, ByteSpan packet) { return Settings().Unmarshal(packet); }

bool CTavoshMessage::OnSettingsArbitrationLockStatus(int32_t, ByteSpan packet) {
    const std::optional<uint8_t> lock = FirstByte(packet);
    if (!lock) return false;
    const bool locked = *lock != 0;
    Settings().SetArbitrationLockStatus(locked);
    if (locked) FollowIntoLobby();
    return true;
}

bool CTavoshMessage::OnSettingsArbitrationLockAllowInput(int32_t, ByteSpan packet) {
    const std::optional<uint8_t> allow = FirstByte(packet);
    if (!allow) return false;
    Settings().SetArbitrationLockAllowInput(*allow != 0);
    return true;
}

// The setters tell the scripts of both modes, here and on every other machine.
bool CTavoshMessage::OnSettingsNightmareMode(int32_t, ByteSpan packet) {
    const std::optional<uint8_t> read = FirstByte(packet);
    if (!read) return false;
    const uint8_t bits = *read;
    CGameOptions& options = Options();
    options.SetStoryMode((bits & STORY_MODE) != 0);
    options.SetNightmareMode((bits & NIGHTMARE_MODE) != 0);
    options.m_bNightmareBonusGold = (bits & NIGHTMARE_BONUS_GOLD) != 0;
    options.m_bNightmareBonusXP = (bits & NIGHTMARE_BONUS_XP) != 0;
    return true;
}
