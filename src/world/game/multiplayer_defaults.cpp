// CZorGame: what a new session begins with, as the host last left it in the "Multiplayer" options, and where the
// characters made during an arbitration come into the world.
#include "foundation/options.h"
#include "net/host/host_messages.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* SECTION = "Multiplayer";
constexpr const char* DEFAULT_PERMISSIONS = "Default Permissions";  // a bit for each permission, by its id
constexpr const char* IMPORT_CHARACTERS = "Import Characters";
constexpr const char* RESTRICT_STORES = "Restrict Stores";
constexpr const char* LISTEN_TO_JOIN = "Listen To Join Requests";
constexpr const char* ALLOW_REFORM_PARTY = "Allow Party Reform";

// What a fresh session grants a player who has no place of its own.
constexpr int32_t FRESH_PERMISSIONS = 1 << CGamePermission::MODIFY_CHARS;

int32_t Read(const char* key, int32_t fallback) { return TQGetPrivateProfileInt(SECTION, key, fallback); }

}  // namespace

void CZorGame::LoadMultiPlayerPermissions() {
    // What a client holds comes from the host's block.
    if (!IsSessionHost()) return;
    CMultiplayerSettings& settings = *m_multiplayerSettings;
    const int32_t permissions = Read(DEFAULT_PERMISSIONS, FRESH_PERMISSIONS);
    for (int id = 0; id < CGamePermission::TOTAL_PERMISSIONS; ++id) {
        settings.SetPermission(CMultiplayerSettings::DEFAULT_LOCATION, id, (permissions >> id) & 1, false);
    }
    const int32_t import = Read(IMPORT_CHARACTERS, CMultiplayerSettings::IMPORT_ALL);
    settings.SetImportingCharacterOption(import >= 0 && import <= CMultiplayerSettings::IMPORT_ALL
                                             ? static_cast<uint8_t>(import)
                                             : uint8_t{CMultiplayerSettings::IMPORT_ALL});
    settings.SetRestrictStoreOption(Read(RESTRICT_STORES, 0) != 0);
    settings.SetListenToJoinOption(Read(LISTEN_TO_JOIN, 1) != 0, false);
    settings.SetAllowReformPartyOption(Read(ALLOW_REFORM_PARTY, 1) != 0, false);
    HostMessages().SendFullSettingsToClients();
}

void CZorGame::SaveMultiPlayerPermissions() {
    if (!IsSessionHost()) return;
    const CMultiplayerSettings& settings = *m_multiplayerSettings;
    int32_t permissions = 0;
    for (int id = 0; id < CGamePermission::TOTAL_PERMISSIONS; ++id) {
        if (settings.GetPermission(CMultiplayerSettings::DEFAULT_LOCATION, id)) permissions |= 1 << id;
    }
    TQWritePrivateProfileInt(SECTION, DEFAULT_PERMISSIONS, permissions);
    TQWritePrivateProfileInt(SECTION, IMPORT_CHARACTERS, settings.m_nImportingOption);
    TQWritePrivateProfileInt(SECTION, RESTRICT_STORES, settings.m_bRestrictStore);
    TQWritePrivateProfileInt(SECTION, LISTEN_TO_JOIN, settings.m_bListenToJoin);
    TQWritePrivateProfileInt(SECTION, ALLOW_REFORM_PARTY, settings.m_bAllowReformParty);
}

void CZorGame::MultiplayerSetCharacterCreationLocation() {
    if (!IsSessionHost()) return;
    // New characters join the party where it stands; a party still to be made begins where the table says.
    const CGameSprite* first = m_party.members.empty() ? nullptr : FindObject<CGameSprite>(m_party.members.front());
    if (first && first->GetArea()) {
        m_multiplayerSettings->SetCharacterCreationLocation(first->GetArea()->m_resRef.GetResRefStr(), first->GetPos());
        return;
    }
    const StartArea start = m_rules->GetStartAreaMP();
    m_multiplayerSettings->SetCharacterCreationLocation(start.area.GetResRefStr(), start.position);
}
