// The settings as the host sends them.
#include "foundation/log.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"

namespace {

template <size_t ROOM>
struct CountedText {
    uint8_t length = 0;
    FixedString<ROOM> text;

    CountedText() = default;
    CountedText(const CString& whole) : text(whole) { length = static_cast<uint8_t>(text.View().size()); }
    CString Counted() const { return text.View().substr(0, length); }

    static void Fields(auto& io, auto& self) { io(self.length, self.text); }
};

struct PlayerRecord {
    int32_t id = 0;
    CGamePermission permissions;
    int32_t readyId = 0;
    int32_t removeId = 0;

    static void Fields(auto& io, auto& self) { io(self.id, self.permissions, self.readyId, self.removeId); }
};

// The host's gore holds for all, but a client that allows less says so.
void ApplyGore(uint32_t hostGore, uint32_t hostAllowed) {
    const uint32_t gore = std::exchange(Options().m_gore, hostGore);
    const uint32_t allowed = std::exchange(Options().m_goreAllowed, 0);
    if (hostAllowed > allowed) {
        HostMessages().SendGoreRequirementToServer(hostGore, allowed);
    } else if (hostGore > gore) {
        HostMessages().SendGoreRequirementToServer(gore, allowed);
    }
}

}  // namespace

struct CMultiplayerSettings::Block {
    CMultiplayerSettings settings;  // only what Fields names
    std::array<PlayerRecord, MAX_PLAYERS> players = {};
    int32_t difficulty = 0;
    uint32_t gore = 0;
    uint32_t goreAllowed = 0;
    CountedText<8> creationArea = {};
    CountedText<30> savedGameName = {};
    CountedText<10> gameType = {};

    static void Fields(auto& io, auto& self) {
        auto& s = self.settings;
        io(s.m_bArbitrationLocked, s.m_bArbitrationAllowsInput, s.m_permissions[DEFAULT_SET], self.players);
        io(s.m_bResetSlots, s.m_characterReady, s.m_characterStatus, s.m_controllers);
        io(s.m_nImportingOption, s.m_bRestrictStore, s.m_bListenToJoin, s.m_bAllowReformParty, s.m_ptCreation);
        io(self.difficulty, self.gore, self.goreAllowed, self.creationArea, self.savedGameName, self.gameType);
    }
};

uint32_t CMultiplayerSettings::GetDataSize() { return WireSize<Block>(); }

Bytes CMultiplayerSettings::Marshal() {
    Block block{.settings = *this,
                .difficulty = Options().GetDifficultyValue(),
                .gore = Options().m_gore,
                .goreAllowed = Options().m_goreAllowed,
                .creationArea = m_sCreationArea,
                .savedGameName = m_sSavedGameName,
                .gameType = m_sGameType};
    block.settings.m_permissions[DEFAULT_SET] = m_permissions[DEFAULT_SET].InForce();
    for (int location = 0; location < MAX_PLAYERS; ++location) {
        block.players[location] = {Network().GetPlayerID(location), m_permissions[location].InForce(),
                                   m_readyPlayers[location]};
    }
    m_bResetSlots = false;
    return EncodeFields(block);
}

bool CMultiplayerSettings::Unmarshal(ByteSpan message) {
    Block block;
    if (!ByteReader(message)(Padding{CNetwork::SPEC_MSG_HEADER_LENGTH}, block)) {
        Log("The host's settings are cut short: %zu bytes", message.size());
        return false;
    }
    const CMultiplayerSettings& host = block.settings;
    m_bArbitrationLocked = host.m_bArbitrationLocked;
    m_bArbitrationAllowsInput = host.m_bArbitrationAllowsInput;
    ApplyPlayers(block);
    ApplyCharacters(block);

    m_nImportingOption = host.m_nImportingOption;
    m_bRestrictStore = host.m_bRestrictStore;
    m_bListenToJoin = host.m_bListenToJoin;
    m_bAllowReformParty = host.m_bAllowReformParty;
    m_ptCreation = host.m_ptCreation;
    Options().SetDifficulty(block.difficulty, true);
    ApplyGore(block.gore, block.goreAllowed);

    m_sCreationArea = block.creationArea.Counted();
    m_sSavedGameName = block.savedGameName.Counted();
    m_sGameType = block.gameType.text.View();
    return true;
}

void CMultiplayerSettings::ApplyPlayers(const Block& block) {
    m_permissions.fill(block.settings.m_permissions[DEFAULT_SET]);
    for (int index = 0; index < MAX_PLAYERS; ++index) {
        const PlayerRecord& player = block.players[index];
        // Each machine numbers the players in its own way.
        if (const int location = Network().FindPlayerLocationByID(player.id, false); location != -1) {
            m_permissions[location] = player.permissions;
            if (player.id == LocalPlayerId()) Game().GetLocalPermissions() = player.permissions;
        }
        m_readyPlayers[index] = player.readyId;
        if (player.removeId != 0) Network().KickPlayer(player.removeId, true);
    }
}

void CMultiplayerSettings::ApplyCharacters(const Block& block) {
    const CMultiplayerSettings& host = block.settings;
    if (host.m_bResetSlots) {
        for (int slot = 0; slot < MAX_CHARACTERS; ++slot) Game().ClearCharacterSlot(slot);
        m_characterStatus = {};
    }
    m_bResetSlots = false;
    m_characterReady = host.m_characterReady;

    for (int16_t slot = 0; slot < MAX_CHARACTERS; ++slot) {
        const bool had = m_characterStatus[slot] == CHARSTATUS_CHARACTER;
        const bool has = host.m_characterStatus[slot] == CHARSTATUS_CHARACTER;
        if (has && !had && (m_bArbitrationLocked || !m_bConnecting)) {
            HostMessages().DemandCharacterSlot(slot, false, static_cast<int16_t>(Network().m_nHostPlayerSlot));
        }
        if (had && !has) Game().ClearCharacterSlot(slot);
        m_characterStatus[slot] = host.m_characterStatus[slot];
    }
    m_controllers = host.m_controllers;
}
