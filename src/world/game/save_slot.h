// One saved game as the load and save screens list it: its names, how far it got, and its pictures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/string.h"
#include "world/game/game_state.h"

class CResBitmap;

struct CSaveGameSlot {
    CString m_fileName;       // the slot folder's name, or its whole path when a party is imported from it
    CString m_slotName;       // the folder's name
    CString m_displayName;    // without the number in front
    CString m_path;           // of the folder
    uint32_t m_gameTime = 0;  // in ticks
    int32_t m_chapter = 0;
    CResRef m_areaName;
    // Each owns its pixels; a missing picture is null. Scripts hold them by handle, which dies with them.
    std::shared_ptr<CResBitmap> m_screenshot;
    std::array<std::shared_ptr<CResBitmap>, MAX_PARTY_SIZE> m_portraits;
};
