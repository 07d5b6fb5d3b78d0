// The world screen's action bar. The game object holds the one there is.
#pragma once

#include <cstdint>

class CZorButtonArray {
public:
    static constexpr int32_t NO_BUTTON = 100;

    static constexpr int32_t STATE_NONE = 0;

    void UpdateState();
    void SetState(int32_t state);
    void ResetState();

    int32_t m_nState = STATE_NONE;
    int32_t m_nPreviousState = STATE_NONE;
    int32_t m_nSelectedButton = NO_BUTTON;
};
