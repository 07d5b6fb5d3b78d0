// The multiplayer session: its players, and the sending of messages to them. Without a session it is only asked whether
// there is one.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/bytes.h"
#include "foundation/string.h"

class CNetwork {
public:
    static constexpr int MAX_PLAYERS = 6;

    static constexpr uint32_t SEND_ALL_PLAYERS = 0x100;
    static constexpr uint32_t SEND_GUARANTEED = 0x200;
    static constexpr uint32_t SEND_JOINING_PLAYERS = 0x800;

    // A typed message begins with a mark, its type letter and its subtype. Any other is a line of chat.
    static constexpr uint8_t SPEC_MSG_FLAG_ENABLED = 0xFF;
    static constexpr size_t SPEC_MSG_FLAG = 0;
    static constexpr size_t SPEC_MSG_TYPE = 1;
    static constexpr size_t SPEC_MSG_SUBTYPE = 2;
    static constexpr size_t SPEC_MSG_HEADER_LENGTH = 3;

    struct Player {
        int32_t id = 0;  // 0: the slot is empty
        CString name;
        bool visible = false;  // has finished joining
    };

    // The slot of that player, or -1.
    int FindPlayerLocationByID(int32_t playerId, bool includeJoining) const;
    // 0 when nobody has that name.
    int32_t FindPlayerIDByName(const CString& name, bool includeJoining) const;
    // Empty for an empty slot, or no slot at all.
    CString GetPlayerName(int slot) const;
    CString GetHostName() const { return GetPlayerName(m_nHostPlayerSlot); }
    // 0 for an empty slot, or no slot at all.
    int32_t GetPlayerID(int slot) const { return slot >= 0 && slot < MAX_PLAYERS ? m_players[slot].id : 0; }

    void SetJoinEnabled(bool enabled) { m_bJoinEnabled = enabled; }
    // Whether sessions may be hosted and joined directly, and through the lobby.
    void SetApplicationOptions(bool direct, bool lobby);
    void KickPlayer(int32_t playerId, bool notify);
    void SetInSessionOptions();
    // Unless `silent`, the application hears of it first.
    void CloseSession(bool silent);
    // Lets the players who have joined since the last call be seen by the others; true when there was one.
    bool MakePlayersVisible();

    // Sends what is queued and takes in what has come. Call it every frame, and while waiting for an answer.
    void ThreadLoop();

    bool SendSpecificMessage(const CString& playerName, uint32_t flags, uint8_t type, uint8_t subtype,
                             ByteSpan payload);

    // Copies of the program meet only in sessions of their own application, as the start screen gives it.
    std::array<uint8_t, 16> m_applicationGuid = {};
    bool m_bApplicationGuidSet = false;
    int32_t m_nMaxPlayers = MAX_PLAYERS;
    bool m_bMaxPlayersSet = false;

    bool m_bSessionOpen = false;
    bool m_bIsHost = false;
    bool m_bJoinEnabled = false;

    int32_t m_nLocalPlayerID = 0;
    CString m_sLocalPlayerName;
    int32_t m_nLocalPlayerSlot = -1;
    int32_t m_nHostPlayerSlot = -1;
    std::array<Player, MAX_PLAYERS> m_players;
};
