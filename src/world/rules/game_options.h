// The player's options, as the game uses them.
#pragma once

class CGameOptions {
public:
    bool m_bTerrainHugging = false;
};
