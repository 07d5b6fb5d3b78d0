// One saved game as the load and save screens list it: its names, how far it got, and its pictures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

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

    // Engine mode 3 shows who the protagonist was and which faction the party had joined.
    static constexpr std::array<const char*, 5> FACTION_VARIABLES = {"Join_Forgemen", "Join_Savourers", "Join_Ashmen",
                                                                     "Join_Anarchists", "Join_Riotmen"};
    uint8_t m_alignment = 0;  // the protagonist's
    uint8_t m_class = 0;
    std::array<int32_t, FACTION_VARIABLES.size()> m_factions{};  // each variable's value in the saved game, or 0
    // Of FACTION_VARIABLES.
    int32_t GetFactionValue(std::string_view variable) const;

    // Each owns its pixels; a missing picture is null. Scripts hold them by handle, which dies with them.
    std::shared_ptr<CResBitmap> m_screenshot;
    std::array<std::shared_ptr<CResBitmap>, MAX_PARTY_SIZE> m_portraits;
};
