// The player's options, as the game uses them.
#pragma once

#include <cstdint>

class CGameOptions {
public:
    int32_t m_nDifficultyMultiplier = 0;  // percent
    int32_t m_nMPDifficultyMultiplier = 0;
    bool m_bNightmareMode = false;
    bool m_bTerrainHugging = false;

    // ---- The menus

    // Added to the usual font zoom on a touch interface.
    static int32_t GetTouchFontBonus();

    uint32_t m_toolTips = 15;   // the delay in frames; 99 is never
    int32_t m_nFontZoom = 114;  // percent
    bool m_bUIEditMode = false;
};
