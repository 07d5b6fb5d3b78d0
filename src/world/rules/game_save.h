// The input mode: which kinds of input the world takes at the moment, as a set of bits.
#pragma once

#include <cstdint>

class CGameSave {
public:
    static constexpr uint32_t MODE_NORMAL = 0xFFFFFFFF;
    static constexpr uint32_t MODE_FROZEN = 0;
    static constexpr uint32_t MODE_DIALOG_WATCHING = 0x182;
    static constexpr uint32_t MODE_DIALOG_ANSWERING = 0x502;
    static constexpr uint32_t MODE_PICK_PARTY = 0x802;
    static constexpr uint32_t MODE_DEATH = 0x1000;
    static constexpr uint32_t MODE_CUTSCENE = 0x1016E;
    static constexpr uint32_t MODE_CUTSCENE_LIGHT = 0x3016E;

    static constexpr uint32_t INPUT_AREA_CURSOR = 0x4000;

    // Hides and shows the interface, the cursor and the zoom as the modes require.
    void SetInputMode(uint32_t mode);

    bool Takes(uint32_t input) const { return (m_mode & input) != 0; }
    bool InDialog() const { return m_mode == MODE_DIALOG_WATCHING || m_mode == MODE_DIALOG_ANSWERING; }
    bool InCutScene() const { return m_mode == MODE_CUTSCENE || m_mode == MODE_CUTSCENE_LIGHT; }

    uint32_t m_mode = MODE_NORMAL;
};
