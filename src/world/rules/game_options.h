// The player's options, as the game uses them.
#pragma once

#include <cstdint>

class CGameOptions {
public:
    // One option as the menus show it: a slider's step or a toggle's state.
    int32_t GetOption(int32_t id, int32_t category);
    void SetOption(int32_t id, int32_t value, int32_t category);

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
