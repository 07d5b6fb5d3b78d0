// The title screen, from which a game is begun, continued or loaded.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CScreenStart : public CTavoshEngine {
public:
    // The credits roll the next time the screen is shown.
    void ReadyEndCredits();

    int32_t m_nEngineState = 0;
};
