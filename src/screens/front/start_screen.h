// The title screen, with its pages for single play and for a session.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"
#include "foundation/string.h"

class CScreenStart : public CTavoshEngine {
public:
    static constexpr int32_t STATE_TITLE = 0;
    static constexpr int32_t STATE_SINGLE_PLAYER = 1;

    // The credits roll the next time the screen is shown.
    void ReadyEndCredits();

    // The page that the screen opens on.
    int32_t m_nEngineState = STATE_TITLE;

    // ---- Continuing the last saved game of this kind of game

    // Its key in "Game Options", by campaign, or else by the engine mode and the flavour of the game.
    static CString GetContinueSaveGameName();
    bool HasGameToContinue() const;
    // Whether the load succeeded; false with nothing done when no save is remembered.
    bool OnContinueGame();
    void ClearSaveGameName();
};
