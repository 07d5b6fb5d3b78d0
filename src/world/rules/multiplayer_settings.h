// What the host of a session decides and every client mirrors: who may do what, who is ready, and who controls which
// character. Without a session the setters do nothing. A location is a player's slot in the session.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "foundation/string.h"

class CGamePermission {
public:
    enum Permission {
        PURCHASING,
        AREA_TRANSITION,
        DIALOG,
        CHAR_RECORDS,
        PAUSING,
        GROUP_POOL,
        LEADER,
        MODIFY_CHARS,
        TOTAL_PERMISSIONS,
    };

    CGamePermission() { SetAllPermissions(true); }

    // Without a session everything is allowed.
    bool GetSinglePermission(int id) const;
    void SetSinglePermission(int id, bool value);
    void SetAllPermissions(bool value) { m_flags.fill(value); }
    // The flags as GetSinglePermission reads them.
    CGamePermission InForce() const;

    static void Fields(auto& io, auto& self) { io(self.m_flags); }

private:
    std::array<bool, TOTAL_PERMISSIONS> m_flags = {};
};

class CMultiplayerSettings {
public:
    static constexpr int MAX_PLAYERS = 6;
    // What SignalCharacterStatus tells of a slot after a game was loaded.
    static constexpr uint8_t CHARSTATUS_SIGNAL_CREATION_START = 8;
    static constexpr uint8_t CHARSTATUS_SIGNAL_CREATION_CANCEL = 9;
    static constexpr uint8_t CHARSTATUS_SIGNAL_CREATION_COMPLETE = 10;
    static constexpr uint8_t CHARSTATUS_SIGNAL_IMPORTED = 11;
    static constexpr uint8_t CHARSTATUS_SIGNAL_DELETED = 12;
    static constexpr int MAX_CHARACTERS = 6;
    static constexpr int DEFAULT_LOCATION = -1;

    enum CharacterStatus : uint8_t { CHARSTATUS_NO_CHARACTER, CHARSTATUS_CHARACTER, CHARSTATUS_CREATING_CHARACTER };
    enum CharacterSignal : uint8_t {
        SIGNAL_CREATION_START = 8,
        SIGNAL_CREATION_CANCEL,
        SIGNAL_CREATION_COMPLETE,
        SIGNAL_IMPORTED,
        SIGNAL_DELETED,
    };
    // What an imported character keeps.
    enum Import : uint8_t { IMPORT_STATISTICS = 1, IMPORT_EXPERIENCE = 2, IMPORT_ITEMS = 4, IMPORT_ALL = 7 };

    CMultiplayerSettings();
    void InitializeSettings() { *this = {}; }

    // ---- Permissions. An empty location has the default ones.

    bool GetPermission(int location, int id) const;
    void SetPermission(int location, int id, bool value, bool broadcast);
    void ResetPermissionsForPlayer(int location, bool broadcast);

    // ---- Players and characters

    bool GetPlayerReady(int32_t playerId) const;
    bool GetPlayerReady(int16_t location) const;
    void SetPlayerReady(int32_t playerId, bool ready, bool broadcast);

    // The controller's location, or -1. The host takes over the character of a player who has gone.
    int GetCharacterControlledByPlayer(int slot);
    // With `release`, the character's latest state is first fetched from its former controller.
    void SetCharacterControlledByPlayer(int slot, int location, bool broadcast, bool release);
    bool GetCharacterReady(int slot) const;
    void SetCharacterReady(int slot, bool ready, bool broadcast);
    // The host's word, on a client: stored as it stands, and not asked for again.
    void StoreCharacterReady(int slot, bool ready);
    uint8_t GetCharacterStatus(int slot) const;
    void SignalCharacterStatus(int slot, uint8_t signal, bool force, bool broadcast);

    // One player controls everybody while a saved game loads.
    void SetServerOnLoadGame(int32_t playerId);
    void ResetServerOnLoadGame();
    void OnDropPlayer(int32_t playerId);

    // ---- Options

    void SetImportingCharacterOption(uint8_t option);
    void SetRestrictStoreOption(bool restricted);
    void SetListenToJoinOption(bool listen, bool broadcast);
    void SetAllowReformPartyOption(bool allow, bool broadcast);
    void SetArbitrationLockStatus(bool locked);
    void SetArbitrationLockAllowInput(bool allow);
    void SetCharacterCreationLocation(const CString& area, CPoint point);

    // ---- The block that the host sends

    static uint32_t GetDataSize();
    Bytes Marshal();
    // Takes the whole message, with its header. One that is too short changes nothing.
    bool Unmarshal(ByteSpan message);

    // Player ids, by character slot.
    std::array<int32_t, MAX_CHARACTERS> m_controllers = {};
    bool m_bResetSlots = false;  // the clients are to empty every slot; goes out with the next block only

    uint8_t m_nImportingOption = IMPORT_ALL;
    bool m_bRestrictStore = false;
    bool m_bListenToJoin = true;
    bool m_bAllowReformParty = true;
    bool m_bArbitrationLocked = false;
    bool m_bArbitrationAllowsInput = true;

    CPoint m_ptCreation;
    CString m_sCreationArea;
    CString m_sSavedGameName;
    CString m_sGameType;

    // What the screens keep here for themselves.
    bool m_bDialogRequested = false;
    int32_t m_nDialogPlayerId = 0;
    int32_t m_nDialogState = 0;
    bool m_bStoreInUse = false;
    int32_t m_nStorePlayerId = 0;
    bool m_bConnecting = false;

private:
    struct Block;

    // The index of that location's permissions.
    static size_t SetAt(int location);
    void ApplyPlayers(const Block& block);
    void ApplyCharacters(const Block& block);
    void EmptySlot(int slot, CharacterStatus status);
    void TakeOverScreens(int32_t playerId);

    static constexpr size_t DEFAULT_SET = MAX_PLAYERS;
    std::array<CGamePermission, MAX_PLAYERS + 1> m_permissions;
    std::array<int32_t, MAX_PLAYERS> m_readyPlayers = {};  // ids; 0 is a free place
    std::array<int32_t, MAX_CHARACTERS> m_savedControllers = {};
    std::array<bool, MAX_CHARACTERS> m_characterReady = {};
    std::array<uint8_t, MAX_CHARACTERS> m_characterStatus = {};
};
