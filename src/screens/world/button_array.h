// The world screen's action bar. The game object holds the one there is.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CZorButtonArray {
public:
    static constexpr int32_t NO_BUTTON = 100;

    static constexpr int32_t STATE_NONE = 0;
    static constexpr int32_t STATE_GROUP = 109;

    void UpdateState();
    // Fetches the selected character's buttons anew.
    void UpdateButtons();
    void SetState(int32_t state);
    void ResetState();
    // A button's face, false when it has none, and then what lies over it.
    bool PreRenderButton(CPoint position, const CRect& clip, bool pressed, int index);
    void PostRenderButton(CPoint position, const CRect& clip, bool pressed, int index);

    int32_t m_nState = STATE_NONE;
    int32_t m_nPreviousState = STATE_NONE;
    int32_t m_nSelectedButton = NO_BUTTON;
};
