// The lobby of a session: its players, their characters and their permissions.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CImportGame;

class CScreenMultiPlayer : public CTavoshEngine {
public:
    enum EngineState : int32_t {
        STATE_UNUSED = 0,
        STATE_ARBITRATION = 1,  // before the game starts, or while its characters are changed
        STATE_IN_GAME = 2,
    };

    // Whoever calls it sets m_nEngineState to the same.
    void StartMultiPlayer(EngineState state);
    void Logout();
    // The session's players and their characters, as the screen shows them.
    void SetMultiplayerScreenInformation();
    void ClearChatMessages() override;
    // The party of a saved game takes the slots.
    void ImportFromSave(const CImportGame& importGame);

    EngineState m_nEngineState = STATE_UNUSED;
    // Set by the screens that hand the player back to the lobby from making a character.
    bool m_bReturnToLobby = false;
    // While the screen loads the game's areas, the other players are not asked to load them too.
    bool m_bStartingGame = false;
};
