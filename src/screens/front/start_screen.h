// The title screen, with its pages for single play and for a session.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CScreenStart : public CTavoshEngine {
public:
    static constexpr int32_t STATE_TITLE = 0;
    static constexpr int32_t STATE_SINGLE_PLAYER = 1;

    // The page that the screen opens on.
    int32_t m_nEngineState = STATE_TITLE;
};
